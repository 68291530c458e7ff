// The "Target Species" tab: the species list with its navigator, the entry of
// one species and the import preview.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/bound_grid.h"
#include "platform/flex_grid.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"

using platform::RecordNavigator;

namespace {

constexpr int listLeft = 120;
constexpr int listTop = 60;
constexpr int listWidth = 7200;
constexpr int listHeight = 7680;
// 120 + 7200 + 180 = 7500, so the side frames start 180 to the right of the list.
constexpr int sideLeft = listLeft + listWidth + 180;
constexpr int sideWidth = 7320;

} // namespace

void Form2::createSpeciesTab(QWidget* page)
{
    DataGrid4 = control<platform::BoundGrid>("DataGrid4", listLeft, listTop, listWidth, listHeight, page);
    DataGrid4->setCaption(QStringLiteral("Target Species"));
    // These positions are shared: the query in LoadSpeciesGrid returns its columns in this order,
    // and writeSpeciesCell maps columns 1 to 4 to field names by it. A change here needs the same
    // change there.
    DataGrid4->setColumns({
        {QStringLiteral("No."), 300, Qt::AlignLeft, false},
        {QStringLiteral("Family"), 1400, Qt::AlignLeft, true},
        {QStringLiteral("Genus"), 1500, Qt::AlignLeft, true},
        {QStringLiteral("Specie"), 1500, Qt::AlignLeft, true},
        {QStringLiteral("Common name"), 2000, Qt::AlignLeft, true},
    });
    // Hidden but filled: Adodc5_MoveComplete and writeSpeciesCell read the species number from
    // column 0.
    DataGrid4->view()->setColumnHidden(0, true);
    Adodc5 = control<RecordNavigator>("Adodc5", listLeft, listTop + listHeight + 30, listWidth - 795, 330, page);
    DataGrid4->tieTo(Adodc5);
    Command17 =
        control<QPushButton>("Command17", listLeft + listWidth - 735, listTop + listHeight + 30, 735, 330, page);
    Command17->setText(QStringLiteral("Delete"));
    // Adodc5_MoveComplete turns it on once the navigator stands on a row, so that a delete has a
    // current species.
    Command17->setEnabled(false);

    Frame5 = control<QGroupBox>("Frame5", sideLeft, listTop, sideWidth, 2160, page);
    struct Entry {
        const char* label;
        const char* caption;
        const char* box;
        QLabel** labelMember;
        QLineEdit** boxMember;
    };
    // The loop stores each new widget through the address of its member, so one line here makes
    // both a label and its box.
    const Entry entries[] = {
        {"Label25", "Family", "Text14", &Label25, &Text14},
        {"Label26", "Genus", "Text7", &Label26, &Text7},
        {"Label27", "Species", "Text9", &Label27, &Text9},
        {"Label28", "Common name", "Text8", &Label28, &Text8},
    };
    // The tops run 240, 675, 1110, 1545, so the Add button, at 1545, lines up with the common
    // name.
    int top = 240;
    for (const Entry& entry : entries) {
        *entry.labelMember = control<QLabel>(entry.label, 240, top, 1440, 315, Frame5);
        (*entry.labelMember)->setText(QString::fromLatin1(entry.caption));
        *entry.boxMember = control<QLineEdit>(entry.box, 1740, top, 3900, 315, Frame5);
        top += 435;
    }
    Command8 = control<QPushButton>("Command8", 5880, 1545, 1200, 375, Frame5);
    Command8->setText(QStringLiteral("Add"));

    Frame8 = control<QGroupBox>("Frame8", sideLeft, 2340, sideWidth, 5730, page);
    Frame8->setTitle(QStringLiteral("IMPORT"));
    Text5 = control<QLineEdit>("Text5", 240, 300, 5520, 315, Frame8);
    Text5->setEnabled(false);
    Command7 = control<QPushButton>("Command7", 5880, 285, 1200, 345, Frame8);
    Command7->setText(QStringLiteral("Import"));
    MSHFlexGrid5 = control<platform::FlexGrid>("MSHFlexGrid5", 240, 780, 6840, 4260, Frame8);
    MSHFlexGrid5->setCols(4);
    // One row of headings and one empty body row, the same shape ClearSpeciesImport returns to.
    MSHFlexGrid5->setRows(2);
    const struct {
        const char* name;
        const char* caption;
        int left;
        QPushButton** member;
    } buttons[] = {
        {"Command12", "SAVE", 3240, &Command12},
        {"Command9", "DELETE", 4500, &Command9},
        {"Command1", "CLEAR", 5760, &Command1},
    };
    // The left edges lie 1260 apart, which is the width of 1200 and a gap of 60.
    for (const auto& button : buttons) {
        *button.member = control<QPushButton>(button.name, button.left, 5160, 1200, 375, Frame8);
        (*button.member)->setText(QString::fromLatin1(button.caption));
        (*button.member)->setEnabled(false);
    }
}

void Form2::connectSpeciesTab()
{
    connectSpeciesActions();
    handle(Adodc5, &RecordNavigator::moveComplete, &Form2::Adodc5_MoveComplete);
    writeBackEdits(DataGrid4, &Form2::writeSpeciesCell);
}

void Form2::LoadSpeciesGrid()
{
    DataGrid4->finishEdits(); // a correction still open is stored before the list is read
    platform::CellTable rows = connection_.queryCells(
        QStringLiteral("SELECT fish.fishno, fish.family, fish.genus, fish.fishname, fish.common_name "
                       "FROM fish where fishno <> 0 order by fish.fishno"));
    // Taken before the move, after which rows has no dependable count.
    const int count = rows.rowCount();
    DataGrid4->setRows(std::move(rows));
    // Comes after setRows, so that a move of the navigator finds the new cells:
    // Adodc5_MoveComplete reads the caption and the species number from DataGrid4.
    Adodc5->setRowCount(count);
}

void Form2::Adodc5_MoveComplete()
{
    // Off a row only the delete button changes. curSpeciesNo keeps the last species, and the
    // disabled button keeps Command17_Click from using it.
    if (!Adodc5->onRow()) {
        Command17->setEnabled(false);
        return;
    }
    const int row = Adodc5->position();
    Adodc5->setCaption(DataGrid4->text(row, 2) + QLatin1Char(' ') + DataGrid4->text(row, 3));
    Command17->setEnabled(true);
    curSpeciesNo = DataGrid4->text(row, 0);
}

void Form2::writeSpeciesCell(int row, int column, const QVariant& value)
{
    // Indexed by grid column. Entry 0 is null because the key is not edited, and the range check
    // keeps that entry and positions past 4 from being used. Column 3 gives "update fish set
    // fishname = ? where fishno = ?".
    static const char* const fields[] = {nullptr, "family", "genus", "fishname", "common_name"};
    if (column < 1 || column > 4)
        return;
    // The column name comes from the fixed list above, never from input.
    connection_.execute(QStringLiteral("update fish set %1 = ? where fishno = ?").arg(QLatin1String(fields[column])),
                        {value, DataGrid4->value(row, 0)});
}
