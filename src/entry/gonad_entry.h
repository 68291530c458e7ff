#pragma once

#include "db/connection.h"
#include "entry/gonad_records.h"
#include "platform/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class DataCombo;
class FlexGrid;
} // namespace platform

class OperationPicker;

// The gonad maturity entry of one species of one operation: fish typed one by
// one or read from a comma-separated file gather in the entry grid, and SAVE
// stores them together with the species' sampling weight.
class Form3 : public platform::Form {
    Q_OBJECT

public:
    explicit Form3(QWidget* parent = nullptr);

    void Form_Load() override;

    // The operation picker's hooks.
    void LoadSampleSpeciesCombo();
    void ResetSampleGrids();

    // Reads the file whose path Text2 holds into the entry grid. The whole file
    // is read first: a file that fails leaves the grid as it was.
    void ReadGonadFile();

private slots:
    void DataCombo1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command2_Click();
    void Command1_Click();
    void MSHFlexGrid1_DblClick();
    void MSHFlexGrid1_LeaveCell();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createGonadPanel(QWidget* panel);

    void EnableGonadEntry();
    void DisableGonadEntry();
    void InitGonadEntryGrid();
    void RecomputeSamplingWeight();

    int fishCount() const;
    gonad::Fish fishAt(int row) const;
    // Replaces the grid's fish by these, numbered from 1, in one pass.
    void showFish(const std::vector<gonad::Fish>& fish);
    // Locks the picker's search while the grid holds fish not yet saved.
    void followFishWithLock();
    void resetAfterSave();

    db::Connection connection_{QStringLiteral("Form3")};

    double samplingWeight_ = 0; // kg, unrounded: Text1 shows it as "#0.00"
    OperationPicker* picker_ = nullptr;
    QTabWidget* SSTab2 = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* tl = nullptr;
    QLineEdit* bl = nullptr;
    QLineEdit* fl = nullptr;
    QLineEdit* sl = nullptr;
    QLineEdit* bw = nullptr;
    QComboBox* sex = nullptr;
    platform::DataCombo* stage = nullptr;
    QLineEdit* gw = nullptr;
    QPushButton* Command6 = nullptr;
    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;
};
