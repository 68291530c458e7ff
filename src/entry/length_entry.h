#pragma once

#include "db/connection.h"
#include "entry/length_records.h"
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class OperationPicker;

namespace platform {
class DataCombo;
class FlexGrid;
} // namespace platform

// The length frequency of one species of an operation, entered class by class:
// START INPUT>> picks the class that holds the lower limit, each Enter stores the
// number of fish of the class and moves on to the next, and SAVE writes the sample.
class Form4 : public platform::Form {
    Q_OBJECT

public:
    explicit Form4(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void DataCombo1_Click();
    void Text3_Change();
    void Command4_Click();
    void Text4_KeyPress();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

private:
    void createControls();

    // The picker's hooks.
    void LoadSampleSpeciesCombo();
    void ResetSampleGrids();

    void InitLengthEntryGrid();
    void BuildClassTable();
    void CommitFrequencyRow(double frequency);
    void HighlightCurrentRow();

    // The grid's header and one empty row, without a marked row.
    void resetGrid();
    void setClassRow(int row, double lower, double upper, double mid);
    // Locks what the entry rests on (species, interval, the picker's search) from
    // START INPUT>> until CLEAR or SAVE, and gives each its state back afterwards.
    void lockEntry();
    void unlockEntry();

    db::Connection connection_{QStringLiteral("Form4")};
    entry::LengthRecords records_{connection_};

    OperationPicker* picker_ = nullptr;
    QTabWidget* SSTab2 = nullptr;
    platform::FlexGrid* MSHFlexGrid2 = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;

    // The class whose frequency is typed next; kept from one entry to the next.
    double curLower = 0;
    double curUpper = 0;
    double curMid = 0;

    // The entry in progress: what it was started for.
    bool entering_ = false;
    qint16 entryOptid_ = 0;
    qint16 entrySpid_ = 0;
    bool replacesStored_ = false;
    bool text3WasEnabled_ = true;
    int highlightedRow_ = -1;
};
