// The "Fishing Vessel" tab: the entry of one vessel, the vessel list with its
// navigator and the import preview, all in one frame.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/bound_grid.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"

using platform::RecordNavigator;

namespace {

// The entry fields stand in three columns of label and box.
constexpr int fieldColumnLeft[] = {180, 5040, 9900};
// A label and its box take 1740 + 2820 = 4560 while the columns start 4860 apart, so 300 stays
// free between them. A wider label or box eats into that gap.
constexpr int fieldLabelWidth = 1740;
constexpr int fieldBoxWidth = 2820;
constexpr int fieldTop = 300;
constexpr int fieldPitch = 390;
constexpr int fieldHeight = 315;

constexpr int frameWidth = 14880;
// Each position builds on the one above it, so a change to the field rows moves everything below.
// The list starts at 300 + 4 * 390 + 60 = 1920, the navigator at 5370 and the import part at 5790;
// a fifth row of fields needs the 4 raised.
constexpr int listTop = fieldTop + 4 * fieldPitch + 60;
constexpr int listHeight = 3420;
constexpr int navigatorTop = listTop + listHeight + 30;
constexpr int importTop = navigatorTop + 420;

} // namespace

void Form2::createVesselTab(QWidget* page)
{
    Frame7 = control<QGroupBox>("Frame7", 60, 60, frameWidth, 8460, page);
    Frame7->setTitle(QStringLiteral("FISHING VESSEL"));

    // Stores the new label in the member behind the pointer and returns the place to its right, so
    // that combo boxes can share the raster of the line edits. Column 1, row 2 puts the label at
    // 5040, 1080 and the box at 6780, 1080.
    const auto field = [this](int column, int row, const char* labelName, const char* caption, QLabel** label) {
        *label = control<QLabel>(labelName, fieldColumnLeft[column], fieldTop + row * fieldPitch, fieldLabelWidth,
                                 fieldHeight, Frame7);
        (*label)->setText(QString::fromLatin1(caption));
        return QRect(fieldColumnLeft[column] + fieldLabelWidth, fieldTop + row * fieldPitch, fieldBoxWidth,
                     fieldHeight);
    };
    const auto box = [this, &field](int column, int row, const char* labelName, const char* caption, QLabel** label,
                                    const char* boxName) {
        const QRect place = field(column, row, labelName, caption, label);
        return control<QLineEdit>(boxName, place.x(), place.y(), place.width(), place.height(), Frame7);
    };

    Text13 = box(0, 0, "Label9", "Vessel name", &Label9, "Text13");
    Text13->setMaxLength(30);
    Text12 = box(0, 1, "Label29", "Vessel register id", &Label29, "Text12");
    Text12->setMaxLength(20);
    Text28 = box(0, 2, "Label38", "Size(GRT)", &Label38, "Text28");
    const QRect engine = field(0, 3, "Label52", "Engine type", &Label52);
    Combo1 = control<QComboBox>("Combo1", engine.x(), engine.y(), engine.width(), engine.height(), Frame7);
    Combo1->setEditable(true);
    // Text typed and confirmed with Enter stays in the entry and is not added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->addItems({QStringLiteral("In Board"), QStringLiteral("Out Board")});
    // Adding items to an empty combo box selects the first one; -1 leaves the entry blank until
    // the user chooses.
    Combo1->setCurrentIndex(-1);
    // An editable combo box completes typed text from its items by default; without the completer
    // the entry keeps just what was typed.
    Combo1->setCompleter(nullptr);

    Text24 = box(1, 0, "Label42", "Engine Power (hp)", &Label42, "Text24");
    const QRect gear = field(1, 1, "Label43", "Type of Gear", &Label43);
    combotype = control<platform::DataCombo>("combotype", gear.x(), gear.y(), gear.width(), gear.height(), Frame7);
    Text29 = box(1, 2, "Label45", "Net length", &Label45, "Text29");
    Text25 = box(1, 3, "Label41", "Vessel Length(m)", &Label41, "Text25");

    Text26 = box(2, 0, "Label40", "State/Province", &Label40, "Text26");
    Text30 = box(2, 1, "Label46", "Net width", &Label46, "Text30");
    Text31 = box(2, 2, "Label44", "Mesh size", &Label44, "Text31");
    Command4 = control<QPushButton>("Command4", fieldColumnLeft[2] + fieldLabelWidth, fieldTop + 3 * fieldPitch - 30,
                                    1200, 375, Frame7);
    Command4->setText(QStringLiteral("Add"));
    // Size, engine power and vessel length start at zero; they are also the three values that
    // writeVesselCell stores as numbers.
    for (QLineEdit* number : {Text28, Text24, Text25})
        number->setText(QStringLiteral("0"));

    DataGrid5 = control<platform::BoundGrid>("DataGrid5", 180, listTop, frameWidth - 360, listHeight, Frame7);
    // The order must match the SELECT in LoadVesselGrid and the field table in writeVesselCell,
    // because both work by column number: 0 is the name, 7 the gear, 10 the mesh size.
    DataGrid5->setColumns({
        {QStringLiteral("Vessel name"), 1500, Qt::AlignLeft, false},
        {QStringLiteral("Register id"), 1000, Qt::AlignLeft, true},
        {QStringLiteral("Engine type"), 1100, Qt::AlignLeft, true},
        {QStringLiteral("Engine power"), 1300, Qt::AlignLeft, true},
        {QStringLiteral("Vessel length"), 1300, Qt::AlignLeft, true},
        {QStringLiteral("State/Province"), 1300, Qt::AlignLeft, true},
        {QStringLiteral("Size(GRT)"), 1300, Qt::AlignLeft, true, true},
        {QStringLiteral("Type of gear"), 1200, Qt::AlignLeft, true},
        {QStringLiteral("Net length(m.)"), 1300, Qt::AlignLeft, true},
        {QStringLiteral("Net width(m.)"), 1300, Qt::AlignLeft, true},
        {QStringLiteral("Mesh size(cm.)"), 1300, Qt::AlignLeft, true},
    });
    Adodc1 = control<RecordNavigator>("Adodc1", 180, navigatorTop, 6000, 330, Frame7);
    // The navigator has to exist before it is tied to the grid; LoadVesselGrid later gives both
    // the same number of rows.
    DataGrid5->tieTo(Adodc1);
    Command21 = control<QPushButton>("Command21", 6240, navigatorTop, 735, 330, Frame7);
    Command21->setText(QStringLiteral("Delete"));
    // Stays off until the navigator first stands on a row, when Adodc1_MoveComplete enables it.
    Command21->setEnabled(false);

    Text1 = control<QLineEdit>("Text1", 180, importTop, 9000, 315, Frame7);
    Text1->setEnabled(false);
    Command22 = control<QPushButton>("Command22", 9300, importTop - 15, 1200, 345, Frame7);
    Command22->setText(QStringLiteral("Import"));
    // The preview starts at 5790 + 420 = 6210 and fills the space down to 8340, which is 2130 high
    // and ends just above the frame's lower edge at 8460.
    const int previewTop = importTop + 420;
    MSHFlexGrid8 = control<platform::FlexGrid>("MSHFlexGrid8", 180, previewTop, 12960, 8340 - previewTop, Frame7);
    MSHFlexGrid8->setRows(2);
    // Each line carries the address of the member to fill, so one loop can create and place all
    // the buttons; they land 480 apart, at 6210, 6690 and 7170.
    const struct {
        const char* name;
        const char* caption;
        bool enabled;
        QPushButton** member;
    } buttons[] = {
        {"Command23", "Save", true, &Command23},
        {"Command24", "Delete", false, &Command24},
        {"Command2", "Clear", true, &Command2},
    };
    int top = previewTop;
    for (const auto& button : buttons) {
        *button.member = control<QPushButton>(button.name, 13320, top, 1200, 375, Frame7);
        (*button.member)->setText(QString::fromLatin1(button.caption));
        (*button.member)->setEnabled(button.enabled);
        top += 480;
    }
}

// Run this after createVesselTab, since it hooks up the navigator and grid pointers that are set
// there.
void Form2::connectVesselTab()
{
    connectVesselActions();
    handle(Adodc1, &RecordNavigator::moveComplete, &Form2::Adodc1_MoveComplete);
    writeBackEdits(DataGrid5, &Form2::writeVesselCell);
}

// Reads the vessels into the grid and keeps two hidden keys for each line, its gear id and its row
// id. Both key lists run parallel to the grid's rows, so they must be replaced together with them.
void Form2::LoadVesselGrid()
{
    DataGrid5->finishEdits(); // a correction still open is stored before the list is read
    // The inner join leaves out a vessel whose gear has no entry in Fishing_gear. The two keys
    // stand last so that they can be taken off before the table is shown.
    platform::CellTable table = connection_.queryCells(QStringLiteral(
        "SELECT vesselname, vesselid, enginetype, enginepower, vessellength, flagstate, vesselsize, guname, "
        "netlength, netwidth, meshsize, vessel.rowid AS vesselrow, vessel.gear FROM vessel inner join Fishing_gear "
        "on vessel.gear = Fishing_gear.gearid order by vesselid"));
    // The columns come off from the right, so the gear id is taken first and the row id second;
    // swapped, edits would go to the wrong records. Of the 13 columns read, the 11 shown ones
    // remain.
    vesselGearIds_ = table.takeLastColumn();
    vesselRowIds_ = table.takeLastColumn();
    DataGrid5->setRows(std::move(table));
    // Counted from the row ids, because the table has been moved into the grid by now.
    Adodc1->setRowCount(static_cast<int>(vesselRowIds_.size()));
}

void Form2::Adodc1_MoveComplete()
{
    // Without a current row the position is no valid line number for the grid.
    if (!Adodc1->onRow())
        return;
    Adodc1->setCaption(DataGrid5->text(Adodc1->position(), 0));
    Command21->setEnabled(true);
}

// Stores one corrected cell of the list in the database. The row number leads to the record
// through the key lists filled by LoadVesselGrid.
void Form2::writeVesselCell(int row, int column, const QVariant& value)
{
    // The gear name comes from the gear table and not from the vessel, so a correction here goes
    // to the gear with this line's gear id.
    if (column == vesselGearColumn) {
        renameGear(vesselGearIds_.at(static_cast<size_t>(row)), value);
        return;
    }
    // The vessel columns of the list's columns; the name is the list's key.
    static const char* const fields[] = {nullptr,        "vesselid",  "enginetype", "enginepower",
                                         "vessellength", "flagstate", "vesselsize", nullptr,
                                         "netlength",    "netwidth",  "meshsize"};
    // Refuses the name and gear columns, which hold nullptr, and numbers outside the table. The
    // check comes before the field name is used to build the statement.
    if (column < 1 || column >= static_cast<int>(std::size(fields)) || !fields[column])
        return;
    // Engine power, vessel length and size are converted to numbers; the other columns keep the
    // value as it was entered. The converted value also goes back to the grid, so list and
    // database agree.
    const bool number = column == 3 || column == 4 || column == 6;
    const QVariant stored = number ? QVariant(platform::toNumber(value.toString())) : value;
    // The vessel row read for this line of the list (vessel names need not be unique).
    connection_.execute(QStringLiteral("update vessel set %1 = ? where rowid = ?").arg(QLatin1String(fields[column])),
                        {stored, vesselRowIds_.at(static_cast<size_t>(row))});
    // The size column shows its number in two decimals itself, as when the list is read.
    DataGrid5->setValue(row, column, stored);
}

void Form2::LoadVesselGearCombo()
{
    combotype->setEntries(gearEntries());
}

// Sets up the headings and widths of an import grid in the same column order as the vessel list.
// Row 0 holds the headings.
void Form2::InitVesselImportGrid(platform::FlexGrid* grid)
{
    struct Column {
        const char* header;
        int width;
        Qt::Alignment headerAlignment;
    };
    const Column columns[] = {
        {"Vessel name", 2000, Qt::AlignHCenter}, {"Vessel id", 1500, Qt::AlignHCenter},
        {"Engine type", 1100, Qt::AlignRight},   {"Engine power", 1300, Qt::AlignRight},
        {"Vessel length", 1300, Qt::AlignRight}, {"State/Province", 1300, Qt::AlignHCenter},
        {"Size(GRT)", 1000, Qt::AlignRight},     {"Type of gear", 1300, Qt::AlignRight},
        {"Net length", 1000, Qt::AlignHCenter},  {"Net width", 1000, Qt::AlignRight},
        {"Mesh size", 1000, Qt::AlignRight},
    };
    // The column count comes from the table above, so a column added there needs no other change
    // here. It is set first because the loop runs up to cols().
    grid->setCols(static_cast<int>(std::size(columns)));
    for (int col = 0; col < grid->cols(); ++col) {
        const Column& column = columns[col];
        grid->setTextMatrix(0, col, QString::fromLatin1(column.header));
        grid->setColWidth(col, column.width);
        // The column itself is centred throughout, while the heading takes its own alignment from
        // the table.
        grid->setColAlignment(col, Qt::AlignHCenter);
        grid->setHeaderAlignment(col, column.headerAlignment);
    }
}
