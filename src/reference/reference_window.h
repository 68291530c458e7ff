#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "db/connection.h"
#include "platform/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace platform {
class BoundGrid;
class CsvReader;
class DataCombo;
struct ComboEntry;
class FlexGrid;
class RecordNavigator;
} // namespace platform

// The reference lists that operations point to: fishing areas, sampling ports
// with their states, gear with their methods, species and vessels. Each list is
// a grid tied to its navigator; the navigator's caption and the window's
// current numbers name what the Delete buttons remove.
//
// The class is spread over one source file per part of the window:
//   reference_window.cpp   controls of the "General" tab, opening, closing, the
//                          three lists of that tab and their corrections in place
//   areas_and_methods.cpp  adding and removing areas, gears and methods
//   states_and_ports.cpp   adding and removing sampling ports and their states
//   fish_tab.cpp           the "Target Species" tab
//   vessel_tab.cpp         the "Fishing Vessel" tab
//   fish_actions.cpp       adding and removing species, the species import
//   vessel_actions.cpp     adding and removing vessels, the vessel import
class Form2 : public platform::Form {
    Q_OBJECT

public:
    explicit Form2(QWidget* parent = nullptr);

    void Form_Load() override;

    // Each rebuilds its list from a fresh read; a list's navigator then stands on
    // its first row and reports the move.
    void LoadAreaGrid();
    void LoadPortGrid();
    void LoadMethodGrid();
    void LoadStateCombo();
    void LoadMethodGearCombo();
    void LoadSpeciesGrid();
    void LoadVesselGrid();
    void LoadVesselGearCombo();
    void InitVesselImportGrid(platform::FlexGrid* grid);

    qint16 currentMethodId() const { return curMethodId; }
    qint16 currentPortId() const { return curPortId; }
    QString currentSpeciesNo() const { return curSpeciesNo; }

private slots:
    void Adodc2_MoveComplete();
    void Adodc3_MoveComplete();
    void Adodc4_MoveComplete();
    void Adodc5_MoveComplete();
    void Adodc1_MoveComplete();

    void Command10_Click();
    void Command5_Click();
    void Command6_Click();
    void Command19_Click();
    void Command3_Click();
    void Command15_Click();

    // "Target Species" (fish_actions.cpp).
    void Command8_Click();
    void Command17_Click();
    void Command7_Click();
    void Text5_Change();
    void MSHFlexGrid5_Click();
    void MSHFlexGrid5_LeaveCell();
    void Command9_Click();
    void Command12_Click();
    void Command1_Click();

    // "Fishing Vessel" (vessel_actions.cpp).
    void Command4_Click();
    void Command21_Click();
    void Command22_Click();
    void Text1_Change();
    void MSHFlexGrid8_Click();
    void MSHFlexGrid8_LeaveCell();
    void Command24_Click();
    void Command23_Click();
    void Command2_Click();

protected:
    void Form_Unload() override;

private:
    void createGeneralTab(QWidget* page);
    void createSpeciesTab(QWidget* page);
    void createVesselTab(QWidget* page);
    // The handlers of the species and vessel tabs are connected here, beside the
    // tabs' own code.
    void connectSpeciesTab();
    void connectVesselTab();
    void connectSpeciesActions();
    void connectVesselActions();

    // Species and their import.
    void InsertSpecies(const QString& speciesName, const QString& genus, const QString& family,
                       const QString& commonName);
    void InitSpeciesImportGrid();
    void ClearSpeciesImport();

    // Vessels and their import.
    bool addvessel(const QVariantList& values);
    void ClearVesselFields();
    void ClearVesselImport();
    // The rows below a preview's header.
    static std::vector<QStringList> previewRows(const platform::FlexGrid* grid);
    // The file a path box names, for its preview; none when the box is empty or
    // the file is refused, the user told why.
    std::optional<platform::CsvReader> openImportFile(QLineEdit* pathBox);

    // Areas, gears and methods.
    void AddFishingArea(const QString& description, const QString& name);
    void AddNewGear(const QString& gearName);
    void AddFishingMethod(const QString& methodName, qint16 gearid);

    // States and sampling ports.
    qint16 AddNewState(const QString& stateName);
    void AddSamplingPort(const QString& portName, qint16 stateid);
    void DeleteSamplingPort(qint16 portid);
    void DeleteUnusedStates();

    // Corrections typed into the lists, written to the row behind them when the
    // row is left.
    using CellWriter = void (Form2::*)(int row, int column, const QVariant& value);
    void writeBackEdits(platform::BoundGrid* grid, CellWriter write);
    void writeAreaCell(int row, int column, const QVariant& value);
    void writePortCell(int row, int column, const QVariant& value);
    void writeMethodCell(int row, int column, const QVariant& value);
    void writeSpeciesCell(int row, int column, const QVariant& value);
    void writeVesselCell(int row, int column, const QVariant& value);
    void renameGear(const QVariant& gearid, const QVariant& name);

    bool exists(const QString& sql, const QVariantList& params) const;
    // The stored gears by name, for the gear lists of the method and vessel entries.
    std::vector<platform::ComboEntry> gearEntries() const;

    db::Connection connection_{QStringLiteral("Form2")};

    qint16 curMethodId = 0;
    qint16 curPortId = 0;
    QString curSpeciesNo;
    // The keys behind the rows of lists whose statements show no key column.
    std::vector<QVariant> portIds_;
    std::vector<QVariant> methodGearIds_;
    std::vector<QVariant> vesselRowIds_;
    std::vector<QVariant> vesselGearIds_;
    static constexpr int vesselGearColumn = 7;

    QTabWidget* SSTab2 = nullptr;

    // "General": fishing areas.
    platform::BoundGrid* DataGrid1 = nullptr;
    platform::RecordNavigator* Adodc2 = nullptr;
    QPushButton* Command5 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* Label18 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text15 = nullptr;
    QPushButton* Command10 = nullptr;

    // "General": sampling ports.
    platform::BoundGrid* DataGrid3 = nullptr;
    platform::RecordNavigator* Adodc4 = nullptr;
    QPushButton* Command15 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label17 = nullptr;
    platform::DataCombo* DataCombo6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* Text11 = nullptr;
    QPushButton* Command3 = nullptr;

    // "General": gear and methods.
    platform::BoundGrid* DataGrid2 = nullptr;
    platform::RecordNavigator* Adodc3 = nullptr;
    QPushButton* Command19 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label2 = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* Command6 = nullptr;

    // "Target Species".
    platform::BoundGrid* DataGrid4 = nullptr;
    platform::RecordNavigator* Adodc5 = nullptr;
    QPushButton* Command17 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLabel* Label25 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLabel* Label26 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLabel* Label27 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLabel* Label28 = nullptr;
    QLineEdit* Text8 = nullptr;
    QPushButton* Command8 = nullptr;
    QGroupBox* Frame8 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command7 = nullptr;
    platform::FlexGrid* MSHFlexGrid5 = nullptr;
    QPushButton* Command12 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command1 = nullptr;

    // "Fishing Vessel".
    QGroupBox* Frame7 = nullptr;
    QLabel* Label9 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLabel* Label29 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label38 = nullptr;
    QLineEdit* Text28 = nullptr;
    QLabel* Label52 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label42 = nullptr;
    QLineEdit* Text24 = nullptr;
    QLabel* Label43 = nullptr;
    platform::DataCombo* combotype = nullptr;
    QLabel* Label45 = nullptr;
    QLineEdit* Text29 = nullptr;
    QLabel* Label41 = nullptr;
    QLineEdit* Text25 = nullptr;
    QLabel* Label40 = nullptr;
    QLineEdit* Text26 = nullptr;
    QLabel* Label46 = nullptr;
    QLineEdit* Text30 = nullptr;
    QLabel* Label44 = nullptr;
    QLineEdit* Text31 = nullptr;
    QPushButton* Command4 = nullptr;
    platform::BoundGrid* DataGrid5 = nullptr;
    platform::RecordNavigator* Adodc1 = nullptr;
    QPushButton* Command21 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command22 = nullptr;
    platform::FlexGrid* MSHFlexGrid8 = nullptr;
    QPushButton* Command23 = nullptr;
    QPushButton* Command24 = nullptr;
    QPushButton* Command2 = nullptr;
};
