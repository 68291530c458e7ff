/*
 * Builds the "General" tab and keeps its three grids in step with the database. A loader reads the
 * rows, hands them to the grid and then sets the navigator's row count; the navigator's
 * moveComplete handler takes the caption and current number from there. Keys that are not shown
 * stay in vectors indexed by grid row, so a grid and its vector must be replaced together. An
 * edited cell goes the other way, through writeBackEdits() to the write method of its list.
 */
#include "reference/reference_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "db/combo_entries.h"
#include "db/grid_rows.h"
#include "platform/bound_grid.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"

using platform::BoundColumn;
using platform::BoundGrid;
using platform::DataCombo;
using platform::RecordNavigator;

namespace {

// Sizes are in twips, 1440 to the inch. With a margin of 60 on each side the window comes to 60 +
// 15015 + 60 = 15135 by 9135.
constexpr int tabLeft = 60;
constexpr int tabTop = 60;
constexpr int tabWidth = 15015;
constexpr int tabHeight = 9015;

// The "General" tab: three blocks side by side, each a list with its navigator
// and Delete button beneath and an entry frame at the bottom.
constexpr int listTop = 60;
constexpr int listHeight = 6975;
constexpr int navigatorTop = listTop + listHeight + 30;
constexpr int navigatorHeight = 330;
constexpr int deleteWidth = 735;
constexpr int frameTop = navigatorTop + navigatorHeight + 45;
constexpr int frameHeight = 1095;
constexpr int blockGap = 120;
// The boxes of an entry frame stand right of labels wide enough for
// "Fishing Method" and "State/Province".
constexpr int boxLeft = 1680;

constexpr int areaLeft = 120;
constexpr int areaWidth = 4935;
// A block starts where the one before it ends plus the gap: ports at 120 + 4935 + 120 = 5175,
// methods at 5175 + 4575 + 120 = 9870. The last one ends at 14805, which has to stay inside
// tabWidth.
constexpr int portLeft = areaLeft + areaWidth + blockGap;
constexpr int portWidth = 4575;
constexpr int methodLeft = portLeft + portWidth + blockGap;
constexpr int methodWidth = 4935;

} // namespace

Form2::Form2(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("General Information"));
    setFixedSize(platform::twipsSize(tabLeft + tabWidth + 60, tabTop + tabHeight + 60));

    SSTab2 = control<QTabWidget>("SSTab2", tabLeft, tabTop, tabWidth, tabHeight);
    auto* general = new QWidget;
    auto* species = new QWidget;
    auto* vessels = new QWidget;
    SSTab2->addTab(general, QStringLiteral("General"));
    SSTab2->addTab(species, QStringLiteral("Target Species"));
    SSTab2->addTab(vessels, QStringLiteral("Fishing Vessel"));
    SSTab2->setCurrentIndex(0);

    createGeneralTab(general);
    createSpeciesTab(species);
    createVesselTab(vessels);
    connectSpeciesTab();
    connectVesselTab();
}

void Form2::createGeneralTab(QWidget* page)
{
    // One block: the list, its navigator with the Delete button beside it, and
    // the entry frame with two labelled boxes and an add button.
    struct Block {
        BoundGrid* grid;
        RecordNavigator* navigator;
        QPushButton* remove;
        QGroupBox* frame;
    };
    // The navigator and the Delete button share one row: for a width of 4935 the navigator takes
    // 4935 - 735 - 60 = 4140, which leaves a gap of 60 before the button.
    const auto block = [this, page](int left, int width, const char* grid, const char* navigator, const char* remove,
                                    const char* frame) {
        Block made;
        made.grid = control<BoundGrid>(grid, left, listTop, width, listHeight, page);
        made.navigator =
            control<RecordNavigator>(navigator, left, navigatorTop, width - deleteWidth - 60, navigatorHeight, page);
        made.remove =
            control<QPushButton>(remove, left + width - deleteWidth, navigatorTop, deleteWidth, navigatorHeight, page);
        made.remove->setText(QStringLiteral("Delete"));
        made.remove->setEnabled(false);
        made.frame = control<QGroupBox>(frame, left, frameTop, width, frameHeight, page);
        made.grid->tieTo(made.navigator);
        return made;
    };
    const auto label = [this](const char* name, const QString& caption, int row, QWidget* frame) {
        auto* made = control<QLabel>(name, 120, 180 + row * 405, boxLeft - 180, 315, frame);
        made->setText(caption);
        return made;
    };
    // A box gets what the label, the button and two gaps of 120 leave over: 4935 - 1680 - 735 -
    // 240 = 2280. It then ends at 3960, and the button starts at 4935 - 735 - 120 = 4080.
    const auto boxWidth = [](int frameWidth) { return frameWidth - boxLeft - deleteWidth - 240; };
    const auto addButton = [this](const char* name, const QString& caption, int frameWidth, QWidget* frame) {
        auto* made = control<QPushButton>(name, frameWidth - deleteWidth - 120, 390, deleteWidth, 330, frame);
        made->setText(caption);
        return made;
    };

    const Block areas = block(areaLeft, areaWidth, "DataGrid1", "Adodc2", "Command5", "Frame1");
    DataGrid1 = areas.grid;
    Adodc2 = areas.navigator;
    Command5 = areas.remove;
    Frame1 = areas.frame;
    DataGrid1->setCaption(QStringLiteral("Fishing Area"));
    // The last flag is true just for the columns that the grid's write method stores. The area
    // name has false because writeAreaCell() uses it as the key of its update.
    DataGrid1->setColumns({
        {QStringLiteral("Area"), 1500, Qt::AlignLeft, false},
        {QStringLiteral("Description"), 2900, Qt::AlignLeft, true},
    });
    Label18 = label("Label18", QStringLiteral("Area Name"), 0, Frame1);
    Text4 = control<QLineEdit>("Text4", boxLeft, 180, boxWidth(areaWidth), 315, Frame1);
    Label1 = label("Label1", QStringLiteral("Description"), 1, Frame1);
    Text15 = control<QLineEdit>("Text15", boxLeft, 585, boxWidth(areaWidth), 315, Frame1);
    Command10 = addButton("Command10", QStringLiteral("Add"), areaWidth, Frame1);

    const Block ports = block(portLeft, portWidth, "DataGrid3", "Adodc4", "Command15", "Frame3");
    DataGrid3 = ports.grid;
    Adodc4 = ports.navigator;
    Command15 = ports.remove;
    Frame3 = ports.frame;
    DataGrid3->setColumns({
        {QStringLiteral("State/Province"), 2000, Qt::AlignLeft, false},
        {QStringLiteral("Sampling Port"), 2300, Qt::AlignLeft, true},
    });
    Label17 = label("Label17", QStringLiteral("State/Province"), 0, Frame3);
    DataCombo6 = control<DataCombo>("DataCombo6", boxLeft, 180, boxWidth(portWidth), 315, Frame3);
    DataCombo6->setTypingAllowed(true);
    Label7 = label("Label7", QStringLiteral("Sampling port"), 1, Frame3);
    Text11 = control<QLineEdit>("Text11", boxLeft, 585, boxWidth(portWidth), 315, Frame3);
    Command3 = addButton("Command3", QStringLiteral("ADD"), portWidth, Frame3);

    const Block methods = block(methodLeft, methodWidth, "DataGrid2", "Adodc3", "Command19", "Frame2");
    DataGrid2 = methods.grid;
    Adodc3 = methods.navigator;
    Command19 = methods.remove;
    Frame2 = methods.frame;
    DataGrid2->setCaption(QStringLiteral("Fishing Gear and Method"));
    DataGrid2->setColumns({
        {QStringLiteral("No."), 500, Qt::AlignLeft, false},
        {QStringLiteral("Fishing gear"), 2000, Qt::AlignLeft, true},
        {QStringLiteral("Method"), 2000, Qt::AlignLeft, true},
    });
    Label2 = label("Label2", QStringLiteral("Fishing gear"), 0, Frame2);
    DataCombo1 = control<DataCombo>("DataCombo1", boxLeft, 180, boxWidth(methodWidth), 315, Frame2);
    DataCombo1->setTypingAllowed(true);
    Label3 = label("Label3", QStringLiteral("Fishing Method"), 1, Frame2);
    Text6 = control<QLineEdit>("Text6", boxLeft, 585, boxWidth(methodWidth), 315, Frame2);
    Command6 = addButton("Command6", QStringLiteral("Add"), methodWidth, Frame2);

    // Connected before Form_Load() fills the lists, so the first move after a load already sets
    // the caption, the current number and the Delete button.
    handle(Adodc2, &RecordNavigator::moveComplete, &Form2::Adodc2_MoveComplete);
    handle(Adodc3, &RecordNavigator::moveComplete, &Form2::Adodc3_MoveComplete);
    handle(Adodc4, &RecordNavigator::moveComplete, &Form2::Adodc4_MoveComplete);
    handle(Command10, &QPushButton::clicked, &Form2::Command10_Click);
    handle(Command5, &QPushButton::clicked, &Form2::Command5_Click);
    handle(Command6, &QPushButton::clicked, &Form2::Command6_Click);
    handle(Command19, &QPushButton::clicked, &Form2::Command19_Click);
    handle(Command3, &QPushButton::clicked, &Form2::Command3_Click);
    handle(Command15, &QPushButton::clicked, &Form2::Command15_Click);

    writeBackEdits(DataGrid1, &Form2::writeAreaCell);
    writeBackEdits(DataGrid3, &Form2::writePortCell);
    writeBackEdits(DataGrid2, &Form2::writeMethodCell);
}

void Form2::Form_Load()
{
    // The connection has to be open before the first loader, since the loaders read through it.
    connection_.open();
    LoadPortGrid();
    LoadSpeciesGrid();
    LoadMethodGrid();
    LoadAreaGrid();
    LoadVesselGrid();
    LoadStateCombo();
    InitVesselImportGrid(MSHFlexGrid8);
    LoadMethodGearCombo();
    LoadVesselGearCombo();
}

void Form2::Form_Unload()
{
    // Corrections committed in a row the user never left are stored, as before a reload.
    for (BoundGrid* grid : {DataGrid1, DataGrid3, DataGrid2, DataGrid4, DataGrid5})
        grid->finishEdits();
}

void Form2::LoadAreaGrid()
{
    DataGrid1->finishEdits(); // a correction still open is stored before the list is read
    const db::Rows rows = connection_.query(QStringLiteral("select * from fishing_area order by aname"));
    DataGrid1->setRows(db::gridRows(rows, {QStringLiteral("aname"), QStringLiteral("describ")}));
    // Set after the rows, because the move this reports makes Adodc2_MoveComplete() read its
    // caption from the grid. LoadPortGrid() and LoadMethodGrid() keep the same order.
    Adodc2->setRowCount(rows.count());
}

void Form2::LoadPortGrid()
{
    DataGrid3->finishEdits(); // a correction still open is stored before the list is read
    platform::CellTable rows = connection_.queryCells(
        QStringLiteral("SELECT state.statename, samplingport.samplingname, samplingport.samplingid FROM samplingport "
                       "INNER JOIN state ON samplingport.stateid = state.stateid ORDER BY samplingport.samplingid"));
    // samplingid is selected last so that it can be split off here: the grid shows two columns,
    // and portIds_[row] keeps the key of the port in the same row. An open edit must be finished
    // before this, as writePortCell() looks up its key by row in the old vector.
    portIds_ = rows.takeLastColumn();
    DataGrid3->setRows(std::move(rows));
    Adodc4->setRowCount(static_cast<int>(portIds_.size()));
}

void Form2::LoadMethodGrid()
{
    DataGrid2->finishEdits(); // a correction still open is stored before the list is read
    // The columns come in grid order, with gearid behind them for methodGearIds_. The method
    // number is visible in column 0 and needs no vector of its own. The inner join leaves out a
    // method whose gear is not stored.
    platform::CellTable rows = connection_.queryCells(QStringLiteral(
        "SELECT Fishing_method.methodid, Fishing_gear.guname, Fishing_method.methodname, Fishing_gear.gearid "
        "FROM Fishing_gear INNER JOIN Fishing_method ON Fishing_gear.gearid = Fishing_method.gearid "
        "ORDER BY Fishing_method.methodid"));
    methodGearIds_ = rows.takeLastColumn();
    DataGrid2->setRows(std::move(rows));
    Adodc3->setRowCount(static_cast<int>(methodGearIds_.size()));
}

void Form2::LoadStateCombo()
{
    DataCombo6->setEntries(db::comboEntries(connection_.query(QStringLiteral("select * from state order by statename")),
                                            QStringLiteral("statename"), QStringLiteral("stateid")));
}

void Form2::LoadMethodGearCombo()
{
    DataCombo1->setEntries(gearEntries());
}

// Areas are known by name here, so the caption alone marks the current one. With no current row it
// is left as it was.
void Form2::Adodc2_MoveComplete()
{
    const bool any = Adodc2->count() > 0;
    Command5->setEnabled(any);
    Adodc2->setEnabled(any);
    if (Adodc2->onRow())
        Adodc2->setCaption(DataGrid1->text(Adodc2->position(), 0));
}

void Form2::Adodc3_MoveComplete()
{
    const bool any = Adodc3->count() > 0;
    Command19->setEnabled(any);
    Adodc3->setEnabled(any);
    if (!Adodc3->onRow())
        return;
    Adodc3->setCaption(DataGrid2->text(Adodc3->position(), 2));
    // Column 0 holds the method number. It is kept in 16 bits, so stored numbers must not pass
    // 32767.
    curMethodId = static_cast<qint16>(DataGrid2->value(Adodc3->position(), 0).toInt());
}

void Form2::Adodc4_MoveComplete()
{
    const bool any = Adodc4->count() > 0;
    Command15->setEnabled(any);
    Adodc4->setEnabled(any);
    // Returning here leaves curPortId at its old value, so the number alone does not prove that a
    // port is current; Command15_Click() looks at the caption first.
    if (!Adodc4->onRow())
        return;
    const int row = Adodc4->position();
    Adodc4->setCaption(DataGrid3->text(row, 1));
    // The row's own port: a correction in place can give two ports of one state
    // the same name, so the names do not tell them apart.
    curPortId = static_cast<qint16>(portIds_.at(static_cast<size_t>(row)).toInt());
}

// Ties a grid's rowEdited signal to one of the write methods, passed as a member pointer. The
// lambda outlives this call, so it holds grid and write by value. If columns 1 and 2 of a method
// row were both edited and column 1 fails, column 2 is still written.
void Form2::writeBackEdits(BoundGrid* grid, CellWriter write)
{
    connect(grid, &BoundGrid::rowEdited, this, [this, grid, write](int row, const QVector<int>& columns) {
        // Each cell is written on its own; one that cannot be written is
        // reported and shows its stored value again.
        for (const int column : columns)
            if (!platform::guarded([&] { (this->*write)(row, column, grid->value(row, column)); }))
                grid->revertEdit(row, column);
    });
}

// The name in column 0 is the key and is not open to editing, so it still matches the stored row.
// A change in another column than the description is ignored.
void Form2::writeAreaCell(int row, int column, const QVariant& value)
{
    if (column == 1)
        connection_.execute(QStringLiteral("update fishing_area set describ = ? where aname = ?"),
                            {value, DataGrid1->value(row, 0)});
}

void Form2::writePortCell(int row, int column, const QVariant& value)
{
    if (column == 1)
        connection_.execute(QStringLiteral("update samplingport set samplingname = ? where samplingid = ?"),
                            {value, portIds_.at(static_cast<size_t>(row))});
}

// The two editable columns belong to different tables. Column 2 is the method's own name, stored
// by method number; column 1 is the name of a gear that several methods can share, so it goes to
// renameGear() with the gear's key.
void Form2::writeMethodCell(int row, int column, const QVariant& value)
{
    if (column == 2) {
        connection_.execute(QStringLiteral("update Fishing_method set methodname = ? where methodid = ?"),
                            {value, DataGrid2->value(row, 0)});
        return;
    }
    if (column != 1)
        return;
    renameGear(methodGearIds_.at(static_cast<size_t>(row)), value);
}

// The update comes first: if it throws, no other row has been touched and writeBackEdits() reverts
// the edited cell. The grids are then patched in place: with methodGearIds_ holding 3, 5, 3 and
// gearid 3, rows 0 and 2 get the new name. gearid can refer to an element of methodGearIds_, so
// nothing in here may reload that vector.
void Form2::renameGear(const QVariant& gearid, const QVariant& name)
{
    connection_.execute(QStringLiteral("update Fishing_gear set guname = ? where gearid = ?"), {name, gearid});
    // Every method and vessel of the gear shows its new name.
    for (size_t row = 0; row < methodGearIds_.size(); ++row)
        if (methodGearIds_[row] == gearid)
            DataGrid2->setValue(static_cast<int>(row), 1, name);
    // vesselGearIds_ must line up row by row with DataGrid5 for this to reach the right vessels.
    for (size_t row = 0; row < vesselGearIds_.size(); ++row)
        if (vesselGearIds_[row] == gearid)
            DataGrid5->setValue(static_cast<int>(row), vesselGearColumn, name);
}

std::vector<platform::ComboEntry> Form2::gearEntries() const
{
    return db::comboEntries(connection_.query(QStringLiteral("select * from fishing_gear order by guname")),
                            QStringLiteral("guname"), QStringLiteral("gearid"));
}

// True when the query returns at least one row. No column is read, so a caller need only select a
// constant with limit 1.
bool Form2::exists(const QString& sql, const QVariantList& params) const
{
    return !connection_.query(sql, params).isEmpty();
}
