#pragma once

#include <QString>
#include <QVariant>

#include <vector>

#include "db/connection.h"
#include "entry/composition_records.h"
#include "platform/form.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class OperationPicker;

namespace platform {
class BoundGrid;
class DataCombo;
class FlexGrid;
class RecordNavigator;
} // namespace platform

// The species composition of one fishing operation: its single species, the
// entry of a new sampling group, the saved sampling groups and the summary. The
// operation is the one the picker on the left shows in Label5.
class Form10 : public platform::Form {
    Q_OBJECT

public:
    explicit Form10(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command5_Click();
    void Adodc1_MoveComplete();
    void Adodc2_MoveComplete();

private:
    void createControls();

    // The picker's hooks.
    void RefreshSampleLists();
    void ResetSampleGrids();

    void LoadSingleSpeciesList();
    void LoadGroupList();
    void LoadSingleSpeciesCombo();
    void LoadGroupSpeciesCombo();
    void FormatSingleSpeciesColumn();
    void FormatGroupColumn(bool withGroup);
    void InitGroupEntryGrid();
    void ResetGroupEntry();
    void ShowSummary();
    // A refusal of SAVE or Add that the user cannot fix in the boxes.
    void refuse(const QString& sentence);

    db::Connection connection_{QStringLiteral("Form10")};
    // Why a group's species cannot be raised: an estimate too large for a number;
    // empty when they can.
    QString estimateTooLarge(double total, double sum,
                             const std::vector<CompositionRecords::GroupSpecies>& species) const;

    CompositionRecords records_{connection_};

    // The rows behind the two navigators, read with them.
    struct SingleSpecies {
        QString species;
        qint16 spid;
    };
    std::vector<SingleSpecies> singleSpecies_;
    struct Group {
        QString groupname;
        qint16 groupid;
        double totalsampling;
    };
    std::vector<Group> groups_;

    OperationPicker* picker_ = nullptr;

    QGroupBox* Frame1 = nullptr;
    platform::BoundGrid* DataGrid2 = nullptr;
    platform::RecordNavigator* Adodc2 = nullptr;
    QPushButton* Command5 = nullptr;
    platform::FlexGrid* MSHFlexGrid2 = nullptr;

    QGroupBox* Frame6 = nullptr;
    platform::BoundGrid* DataGrid1 = nullptr;
    platform::RecordNavigator* Adodc1 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Label2 = nullptr;
    platform::DataCombo* DataCombo4 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text17 = nullptr;
    QPushButton* Command3 = nullptr;

    QGroupBox* Frame2 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLabel* Label30 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label31 = nullptr;
    QLineEdit* Text6 = nullptr;
    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    QLabel* Label29 = nullptr;
    platform::DataCombo* DataCombo3 = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
};
