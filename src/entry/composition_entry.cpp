/*
 * Runs the window in which the species weights of one fishing operation are entered, listed and
 * deleted. The picker supplies the operation and calls back to reload or blank the lists. Handlers
 * that change the database do so through records_ and then reload, so the lists show stored data;
 * singleSpecies_ and groups_ turn a navigator's position into a key. A new group lives only in the
 * controls, with its running sum in Text6, until SAVE writes it. Form_Load must come first, since
 * it opens the connection.
 */
#include "entry/composition_entry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "db/combo_entries.h"
#include "entry/operation_picker.h"
#include "platform/bound_grid.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"

using platform::amount;
using platform::BoundColumn;
using platform::generalNumber;
using platform::Prompter;

namespace {

const QString ERROR = QStringLiteral("ERROR");
const QString ERROR_ = QStringLiteral("ERROR!");

// The group grid's caption while no group is shown.
const QString groupGridCaption = QStringLiteral("Total catch in weight of sampling group");

const QColor grey(0xc0, 0xc0, 0xc0);
const QColor red(0xff, 0x00, 0x00);
const QColor lightYellow(0xff, 0xff, 0xc0);

void colourBoundGrid(platform::BoundGrid* grid)
{
    // QColor::name gives the #rrggbb form that style sheets read, here #c0c0c0 and #ff0000.
    grid->view()->setStyleSheet(
        QStringLiteral("QTableView { background-color: %1; color: %2; }").arg(grey.name(), red.name()));
}

void colourRedButton(QPushButton* button)
{
    // Without its own disabled rule the button would stay full red when there is no row to delete,
    // because a plain QPushButton rule covers the disabled state too.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: #ff0000; color: white; font-weight: bold; }"
                                         "QPushButton:disabled { background-color: #e8a0a0; color: #f4f4f4; }"));
}

} // namespace

// Only builds the controls; nothing is read from the database until Form_Load.
Form10::Form10(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(QStringLiteral("Species Composition"));
    createControls();
}

void Form10::createControls()
{
    setFixedSize(platform::twipsSize(15255, 9255));

    OperationPickerHost host = OperationPickerHost::form10();
    // The hooks are set before the host is moved into the picker. They capture this, and the
    // picker is created with this form as its parent.
    host.RefreshSampleLists = [this] { RefreshSampleLists(); };
    host.ResetSampleGrids = [this] { ResetSampleGrids(); };
    picker_ = new OperationPicker(std::move(host), connection_, this);

    // A child's position counts from its parent's corner: DataGrid1 at 120 inside Frame6, itself
    // at 6240 inside Frame1, starts 6360 from the left of Frame1.
    const auto frame = [this](const char* name, int left, int top, int width, int height, QWidget* parent) {
        auto* box = control<QGroupBox>(name, left, top, width, height, parent);
        box->setTitle(QString());
        return box;
    };
    const auto label = [this](const char* name, const char* text, int left, int top, int width, QWidget* parent) {
        auto* caption = control<QLabel>(name, left, top, width, 315, parent);
        caption->setText(QString::fromLatin1(text));
        return caption;
    };
    const auto button = [this](const char* name, const char* text, int left, int top, int width, int height,
                               QWidget* parent) {
        auto* push = control<QPushButton>(name, left, top, width, height, parent);
        push->setText(QString::fromLatin1(text));
        return push;
    };

    Frame1 = frame("Frame1", 4560, 0, 10575, 9135, this);

    DataGrid2 = control<platform::BoundGrid>("DataGrid2", 120, 240, 6015, 4575, Frame1);
    DataGrid2->setCaption(groupGridCaption);
    colourBoundGrid(DataGrid2);
    Adodc2 = control<platform::RecordNavigator>("Adodc2", 120, 4800, 5415, 330, Frame1);
    Command5 = button("Command5", "X", 5520, 4800, 615, 375, Frame1);
    colourRedButton(Command5);
    // Starts disabled; Adodc2_MoveComplete enables it once the navigator stands on a group.
    Command5->setEnabled(false);
    MSHFlexGrid2 = control<platform::FlexGrid>("MSHFlexGrid2", 120, 5160, 6015, 3855, Frame1);
    MSHFlexGrid2->setCols(3);
    MSHFlexGrid2->setRows(2);
    MSHFlexGrid2->setBackColor(grey);
    MSHFlexGrid2->setForeColor(red);
    MSHFlexGrid2->setHeaderBackColor(lightYellow);

    Frame6 = frame("Frame6", 6240, 120, 4215, 4095, Frame1);
    DataGrid1 = control<platform::BoundGrid>("DataGrid1", 120, 240, 3975, 2535, Frame6);
    DataGrid1->setCaption(QStringLiteral("Total catch in weight of single species"));
    colourBoundGrid(DataGrid1);
    Adodc1 = control<platform::RecordNavigator>("Adodc1", 120, 2760, 3495, 330, Frame6);
    Command2 = button("Command2", "X", 3600, 2760, 495, 330, Frame6);
    colourRedButton(Command2);
    Command2->setEnabled(false);
    Label2 = label("Label2", " Species", 120, 3240, 945, Frame6);
    DataCombo4 = control<platform::DataCombo>("DataCombo4", 1080, 3240, 3015, 315, Frame6);
    Label7 = label("Label7", " Weight", 120, 3600, 945, Frame6);
    Text17 = control<QLineEdit>("Text17", 1080, 3600, 1935, 315, Frame6);
    Command3 = button("Command3", "Add", 3000, 3600, 1095, 375, Frame6);

    Frame2 = frame("Frame2", 6240, 4200, 4215, 4815, Frame1);
    const QString white = QStringLiteral("QLineEdit { background-color: white; }");
    Label25 = label("Label25", " Group", 120, 240, 2010, Frame2);
    Text9 = control<QLineEdit>("Text9", 2160, 240, 1935, 315, Frame2);
    Text9->setStyleSheet(white);
    Label30 = label("Label30", " Total weight ", 120, 600, 2010, Frame2);
    Text12 = control<QLineEdit>("Text12", 2160, 600, 1935, 315, Frame2);
    Text12->setStyleSheet(white);
    Label31 = label("Label31", " Total Sampling weight", 120, 960, 2010, Frame2);
    Text6 = control<QLineEdit>("Text6", 2160, 960, 1935, 315, Frame2);
    Text6->setStyleSheet(QStringLiteral("QLineEdit { background-color: #e0e0e0; }"));
    // Disabled for typing because it holds the running sum of the pending weights: Command4_Click
    // writes it and reads it back for the next species.
    Text6->setEnabled(false);
    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 240, 1320, 3705, 2175, Frame2);
    MSHFlexGrid1->setCols(3);
    // One heading row and one blank row. The last row is kept blank for the next species, so the
    // filled rows are 1 to rows() - 2.
    MSHFlexGrid1->setRows(2);
    MSHFlexGrid1->setHeaderBackColor(lightYellow);
    Label29 = label("Label29", " Species", 120, 3600, 825, Frame2);
    DataCombo3 = control<platform::DataCombo>("DataCombo3", 960, 3600, 2895, 315, Frame2);
    Label26 = label("Label26", " Weight", 120, 3960, 825, Frame2);
    Text2 = control<QLineEdit>("Text2", 960, 3960, 2895, 315, Frame2);
    Command4 = button("Command4", "ADD", 1080, 4320, 735, 375, Frame2);
    Command6 = button("Command6", "SAVE", 1920, 4320, 735, 375, Frame2);
    // SAVE and CLEAR stay off until Command4_Click has put a first species in the grid.
    Command6->setEnabled(false);
    Command7 = button("Command7", "CLEAR", 2760, 4320, 735, 375, Frame2);
    Command7->setEnabled(false);

    // Only DataGrid1 is tied to its navigator, because both show the same rows. Adodc2 steps
    // through groups while DataGrid2 shows the species inside one group, so Adodc2_MoveComplete
    // fills that grid instead.
    DataGrid1->tieTo(Adodc1);

    handle(Command3, &QPushButton::clicked, &Form10::Command3_Click);
    handle(Command2, &QPushButton::clicked, &Form10::Command2_Click);
    handle(Command4, &QPushButton::clicked, &Form10::Command4_Click);
    handle(Command6, &QPushButton::clicked, &Form10::Command6_Click);
    handle(Command7, &QPushButton::clicked, &Form10::Command7_Click);
    handle(Command5, &QPushButton::clicked, &Form10::Command5_Click);
    handle(Adodc1, &platform::RecordNavigator::moveComplete, &Form10::Adodc1_MoveComplete);
    handle(Adodc2, &platform::RecordNavigator::moveComplete, &Form10::Adodc2_MoveComplete);
}

// The connection is opened first because the steps after it read through it. The two species lists
// do not depend on an operation and are read only here.
void Form10::Form_Load()
{
    connection_.open(db::Timeout::Command90);
    picker_->load();
    LoadSingleSpeciesCombo();
    LoadGroupSpeciesCombo();
    InitGroupEntryGrid();
}

void Form10::RefreshSampleLists()
{
    LoadSingleSpeciesList();
    LoadGroupList();
    ShowSummary();
}

// Blanks the grids without reading the database. Row 1 of the summary grid survives the cut to two
// rows, so its cells are emptied one by one.
void Form10::ResetSampleGrids()
{
    DataGrid1->clearRows();
    DataGrid2->clearRows();
    MSHFlexGrid2->setCols(3);
    MSHFlexGrid2->setRows(2);
    for (int col = 0; col < 3; ++col)
        MSHFlexGrid2->setTextMatrix(1, col, QString());
}

void Form10::ShowSummary()
{
    ShowCompositionSummary(connection_, picker_->operationKey(), MSHFlexGrid2);
}

namespace {

// The operation in Label5 as a statement's value; none matches no row.
QVariant operationValue(const OperationPicker* picker)
{
    // A null value is bound as SQL NULL, and optid = NULL is never true, so the list queries give
    // an empty result and need no separate branch for a missing operation.
    return picker->hasOperation() ? QVariant(picker->operation()) : QVariant();
}

// The row a navigator stands on among the rows read with it; -1 for none.
template <typename Row> int currentRow(const platform::RecordNavigator* navigator, const std::vector<Row>& rows)
{
    // The size check matters when the navigator and the vector are briefly out of step during a
    // reload: position 4 with four rows gives -1 instead of an index past the end.
    return navigator->onRow() && navigator->position() < static_cast<int>(rows.size()) ? navigator->position() : -1;
}

std::vector<platform::ComboEntry> speciesList(const db::Connection& connection)
{
    // Species number 0 is left out of the choices. The shown text comes from sp and the bound
    // value from fishno, which the Add handlers read through boundText().
    return db::comboEntries(connection.query(QStringLiteral("select fishno, ") + speciesNameSql +
                                             QStringLiteral(" as sp from fish where fishno <> 0")),
                            QStringLiteral("sp"), QStringLiteral("fishno"));
}

} // namespace

void Form10::LoadSingleSpeciesCombo()
{
    DataCombo4->setEntries(speciesList(connection_));
}

void Form10::LoadGroupSpeciesCombo()
{
    DataCombo3->setEntries(speciesList(connection_));
}

// Single species are the rows stored under groupid 1; LoadGroupList leaves that id out. Grid and
// singleSpecies_ are filled in one pass over the result, so index n means the same row in both,
// and the spid in the sort order keeps species with equal names in a fixed order.
void Form10::LoadSingleSpeciesList()
{
    const db::Rows rows =
        connection_.query(QStringLiteral("select ") + speciesNameSql +
                              QStringLiteral(" as Species, group_composition.estotal, group_composition.spid "
                                             "from group_composition inner join group_main on group_main.groupid = "
                                             "group_composition.groupid and group_main.optid = group_composition.optid "
                                             "inner join fish on group_composition.spid = fish.fishno "
                                             "where group_composition.optid = ? and group_composition.groupid = 1 "
                                             "order by Species collate nocase, group_composition.spid"),
                          {operationValue(picker_)});
    singleSpecies_.clear();
    std::vector<std::vector<QVariant>> shown;
    shown.reserve(static_cast<size_t>(rows.count()));
    for (const db::Row& row : rows) {
        singleSpecies_.push_back(
            {row.text(QStringLiteral("Species")), static_cast<qint16>(row.value(QStringLiteral("spid")).toInt())});
        shown.push_back({row.value(QStringLiteral("Species")), row.value(QStringLiteral("estotal"))});
    }
    FormatSingleSpeciesColumn();
    DataGrid1->setRows(std::move(shown));
    // Set after singleSpecies_ is refilled, so that a position under the new count is looked up
    // among the new rows.
    Adodc1->setRowCount(rows.count());
}

void Form10::LoadGroupList()
{
    const db::Rows rows =
        connection_.query(QStringLiteral("select distinct groupname, groupid, totalsampling from group_main "
                                         "where optid = ? and groupid <> 1 order by groupid"),
                          {operationValue(picker_)});
    groups_.clear();
    for (const db::Row& row : rows)
        groups_.push_back({row.text(QStringLiteral("groupname")),
                           static_cast<qint16>(row.value(QStringLiteral("groupid")).toInt()),
                           row.value(QStringLiteral("totalsampling")).toDouble()});
    Adodc2->setRowCount(rows.count());
    // Adodc2_MoveComplete returns early when there is no row, so the caption, the delete button
    // and the species of the last group shown have to be cleared here, for example after the only
    // group was deleted.
    if (rows.isEmpty()) {
        Adodc2->setCaption(QStringLiteral("No Group Data"));
        Command5->setEnabled(false);
        FormatGroupColumn(false);
        DataGrid2->clearRows();
        DataGrid2->setCaption(groupGridCaption);
    }
}

void Form10::FormatSingleSpeciesColumn()
{
    // The weight stays read-only: an edit there would never be stored.
    DataGrid1->setColumns({
        BoundColumn{QStringLiteral("Species"), 2600, Qt::AlignLeft, false},
        BoundColumn{QStringLiteral("Weight(kg)"), 1000, Qt::AlignLeft, false},
    });
}

// The three columns match the three values per row that Adodc2_MoveComplete supplies; without a
// group two columns with empty headings remain.
void Form10::FormatGroupColumn(bool withGroup)
{
    if (withGroup)
        DataGrid2->setColumns({
            BoundColumn{QStringLiteral("species"), 2400, Qt::AlignLeft, false},
            BoundColumn{QStringLiteral("Sampling Weight"), 1500, Qt::AlignHCenter, false},
            BoundColumn{QStringLiteral("estimate total catch"), 1900, Qt::AlignHCenter, false},
        });
    else
        DataGrid2->setColumns({
            BoundColumn{QString(), 2400, Qt::AlignLeft, false},
            BoundColumn{QString(), 1500, Qt::AlignHCenter, false},
        });
}

// Column 2 gets no heading text: it carries the species number that Command4_Click stores beside
// the name and Command6_Click reads back when saving.
void Form10::InitGroupEntryGrid()
{
    MSHFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Species"));
    MSHFlexGrid1->setTextMatrix(0, 1, QStringLiteral(" Weight(kg.)"));
    MSHFlexGrid1->setColWidth(0, 2500);
    MSHFlexGrid1->setColWidth(1, 1150);
    for (int col = 0; col < 3; ++col) {
        const Qt::Alignment alignment = col == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        MSHFlexGrid1->setColAlignment(col, alignment);
        MSHFlexGrid1->setHeaderAlignment(col, alignment);
    }
}

// Keeps the delete button in step with the navigator, so that it can be pressed only while a
// species is current.
void Form10::Adodc1_MoveComplete()
{
    const int position = currentRow(Adodc1, singleSpecies_);
    if (position >= 0) {
        Adodc1->setCaption(singleSpecies_[static_cast<size_t>(position)].species);
        Command2->setEnabled(true);
    } else {
        Adodc1->setCaption(QString());
        Command2->setEnabled(false);
    }
}

void Form10::Adodc2_MoveComplete()
{
    const int position = currentRow(Adodc2, groups_);
    if (position < 0)
        return;
    const Group& group = groups_[static_cast<size_t>(position)];
    // Positions count from 0, so the first of three groups reads "Record 1/3". Name and weight go
    // into one arg() call, which replaces both marks in a single pass; a group name that contains
    // "%4" is therefore shown as typed.
    Adodc2->setCaption(QStringLiteral("Record %1/%2 %3 [Total weight %4 kg.]")
                           .arg(position + 1)
                           .arg(Adodc2->count())
                           .arg(group.groupname, generalNumber(group.totalsampling)));
    Command5->setEnabled(true);

    // The species are read afresh on each move, by operation and group together, since the query
    // treats a groupid as belonging to one operation.
    const db::Rows rows = connection_.query(
        QStringLiteral("select ") + speciesNameSql +
            QStringLiteral(" as Species, group_composition.totalweight, group_composition.estotal "
                           "from group_main inner join group_composition on group_main.optid = "
                           "group_composition.optid and group_main.groupid = group_composition.groupid "
                           "inner join fish on group_composition.spid = fish.fishno "
                           "where group_composition.groupid = ? and group_composition.optid = ? "
                           "order by Species collate nocase, group_composition.spid"),
        {group.groupid, operationValue(picker_)});
    std::vector<std::vector<QVariant>> shown;
    shown.reserve(static_cast<size_t>(rows.count()));
    for (const db::Row& row : rows)
        shown.push_back({row.value(QStringLiteral("Species")), row.value(QStringLiteral("totalweight")),
                         row.value(QStringLiteral("estotal"))});
    FormatGroupColumn(true);
    DataGrid2->setRows(std::move(shown));
    DataGrid2->setCaption(QStringLiteral("Total catch in weight of ") + group.groupname + QStringLiteral(" (kg.)"));
}

void Form10::refuse(const QString& sentence)
{
    Prompter::current().message(sentence, ERROR);
}

// Adds one single species to the operation. The checks run from the weight to the species to the
// duplicate, each ending the click with its own message, so nothing is stored until all have
// passed.
void Form10::Command3_Click()
{
    if (!picker_->hasOperation())
        return;
    if (Text17->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please input weight"), ERROR_);
        Text17->setFocus();
        return;
    }
    if (!platform::isNumber(Text17->text())) {
        Prompter::current().message(QStringLiteral("Please input weight in numeric only"), ERROR_);
        return;
    }
    if (DataCombo4->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please select species!"), ERROR);
        DataCombo4->setFocus();
        return;
    }
    const qint16 operation = picker_->operation();
    const auto fishno = static_cast<qint16>(DataCombo4->boundText().toInt());
    // The duplicate check uses the species number and not the shown name, and looks in the
    // database instead of the list on screen.
    if (records_.inSingleSpecies(operation, fishno)) {
        Prompter::current().message(QStringLiteral("This species is in database already! please try again"));
        return;
    }
    records_.addSingleSpecies(operation, fishno, amount(Text17->text()));
    // The weight is emptied only after the insert has returned; if that throws, the typed value is
    // still in the box.
    Text17->clear();
    Text17->setFocus();
    LoadSingleSpeciesList();
    ShowSummary();
}

void Form10::Command2_Click()
{
    if (!picker_->hasOperation())
        return;
    const int position = currentRow(Adodc1, singleSpecies_);
    if (position < 0)
        return;
    // The row the navigator stands on, by its number: two species can share a name.
    if (records_.removeSingleSpecies(picker_->operation(), singleSpecies_[static_cast<size_t>(position)].spid))
        LoadSingleSpeciesList();
    // The summary is read again whether or not a row was removed.
    ShowSummary();
}

// Puts one species into the pending group without touching the database. A missing name and total
// are asked for first and stay in their boxes even if a later check refuses the species, so the
// next click does not ask for them again.
void Form10::Command4_Click()
{
    Prompter& prompter = Prompter::current();
    if (!picker_->hasOperation())
        return;
    if (Text9->text().isEmpty()) {
        Text9->setText(prompter.input(QStringLiteral("Please input groupname"), QString(), QString()));
        // Locked after the prompt, so that the name stays the same while species are added;
        // ResetGroupEntry or a name already taken at SAVE unlocks it.
        Text9->setEnabled(false);
    }
    if (Text12->text().isEmpty()) {
        const QString total =
            prompter.input(QStringLiteral("Please input total sampling weight!"), QString(), QString());
        // An answer that is not a number leaves the box empty and open, and the check for an empty
        // total further down then ends the click.
        if (platform::isNumber(total)) {
            Text12->setText(generalNumber(platform::toNumber(total)));
            Text12->setEnabled(false);
        }
    }
    if (DataCombo3->text().isEmpty()) {
        prompter.message(QStringLiteral("Please select species!"), ERROR);
        DataCombo3->setFocus();
        return;
    }
    if (Text2->text().isEmpty()) {
        prompter.message(QStringLiteral("Please input weight!"), ERROR);
        return;
    }
    if (Text12->text().isEmpty()) {
        prompter.message(QStringLiteral("Please input total weight!"), ERROR);
        return;
    }
    // With a total of 10 and 7.5 already entered, a weight of 3 makes 10.5 and is refused with 2.5
    // named as the most that still fits; 2.5 itself is accepted.
    const double total = amount(Text12->text());
    const double sum = amount(Text6->text());
    const double weight = amount(Text2->text());
    // Reaching the total exactly is allowed, also where the decimals do not add
    // up exactly in binary (0.1 + 0.2 against 0.3).
    if (toNineDecimals(total) < toNineDecimals(sum + weight)) {
        prompter.message(QStringLiteral("Over weight! not over '") + generalNumber(toNineDecimals(total - sum)) +
                         QStringLiteral("' kg."));
        Text2->clear();
        Text2->setFocus();
        return;
    }
    // Shown with 15 digits, a sum just below the largest number rounds past it.
    const QString running = generalNumber(sum + weight);
    if (!platform::isNumber(running)) {
        refuse(QStringLiteral("The Total Sampling weight (the running sum of the weights) would be too large to store "
                              "with this weight. Nothing was saved."));
        return;
    }
    const QString species = DataCombo3->text();
    // Stops before the last row, which is the blank one. With two species entered rows() is 4, so
    // rows 1 and 2 are compared; for the first species rows() is 2 and the loop does not run.
    for (int row = 1; row <= MSHFlexGrid1->rows() - 2; ++row) {
        if (MSHFlexGrid1->textMatrix(row, 0) == species) {
            prompter.message(QStringLiteral("Species Repeat please try again"), ERROR);
            return;
        }
    }
    // The blank last row takes the new species and addRow() then supplies the next blank one. From
    // two rows, the first species goes to row 1 and the grid grows to three.
    const int pending = MSHFlexGrid1->rows() - 1;
    MSHFlexGrid1->setTextMatrix(pending, 0, species);
    MSHFlexGrid1->setTextMatrix(pending, 1, Text2->text());
    MSHFlexGrid1->setTextMatrix(pending, 2, DataCombo3->boundText().toString());
    Text6->setText(running);
    MSHFlexGrid1->addRow();
    Text2->clear();
    // Three rows are the heading, one species and the blank row: the least that can be saved or
    // cleared.
    if (MSHFlexGrid1->rows() >= 3) {
        Command6->setEnabled(true);
        Command7->setEnabled(true);
    }
}

void Form10::Command7_Click()
{
    ResetGroupEntry();
}

// Returns the entry of a group to its starting state, for CLEAR and after a successful SAVE. Row 1
// survives setRows(2) and would keep the first species, and a sum left in Text6 would count
// towards the next group, so both are emptied.
void Form10::ResetGroupEntry()
{
    MSHFlexGrid1->setRows(2);
    for (int col = 0; col < 3; ++col)
        MSHFlexGrid1->setTextMatrix(1, col, QString());
    for (QLineEdit* box : {Text9, Text6, Text2, Text12})
        box->clear();
    DataCombo3->clearChoice();
    Text9->setEnabled(true);
    Text12->setEnabled(true);
    Command6->setEnabled(false);
    Command7->setEnabled(false);
}

// Tries each estimate before anything is written. With a total of 100 and a sum of 20 the factor
// is 5, so a weight of 8 is estimated at 40; a product beyond the range of double becomes infinite
// and is caught. The sum must not be 0, which Command6_Click checks first.
QString Form10::estimateTooLarge(double total, double sum,
                                 const std::vector<CompositionRecords::GroupSpecies>& species) const
{
    const double factor = CompositionRecords::raisingFactor(total, sum);
    for (size_t i = 0; i < species.size(); ++i) {
        // Entry i was read from grid row i + 1, below the heading, so the name for the message
        // comes from there. Both must keep the same order.
        if (!std::isfinite(species[i].weight * factor))
            return QStringLiteral("The estimate of %1 (its weight x the Total weight / the running sum) is too large "
                                  "to store. Nothing was saved.")
                .arg(MSHFlexGrid1->textMatrix(static_cast<int>(i) + 1, 0));
    }
    return {};
}

// Writes the pending group. The refusals all come before saveGroup, and they leave the species
// rows and weights in place, so the user can go on from there.
void Form10::Command6_Click()
{
    if (!picker_->hasOperation())
        return;
    if (!Prompter::current().question(QStringLiteral("Are you sure to 'SAVE' this group"), QStringLiteral("CONFIRM")))
        return;
    const qint16 operation = picker_->operation();
    if (records_.groupNameTaken(operation, Text9->text())) {
        Prompter::current().message(QStringLiteral("Group repeat please change new group"), ERROR_);
        // Only the name is given up. The box is enabled again because Command4_Click locks it
        // after its prompt.
        Text9->clear();
        Text9->setEnabled(true);
        Text9->setFocus();
        return;
    }
    const double total = amount(Text12->text());
    const double sum = amount(Text6->text());
    // The sum is the divisor of the raising factor. Rounding to nine decimals also turns away a
    // sum so small that it is 0 at that precision, such as 0.0000000001.
    if (toNineDecimals(sum) == 0) {
        refuse(QStringLiteral("The weights of the group's species add up to 0, so they cannot be raised to the "
                              "group's total weight. Nothing was saved."));
        return;
    }
    std::vector<CompositionRecords::GroupSpecies> species;
    // The blank last row is skipped. The number comes from column 2, because the name in column 0
    // does not identify a species on its own.
    for (int row = 1; row <= MSHFlexGrid1->rows() - 2; ++row)
        species.push_back(
            {static_cast<qint16>(MSHFlexGrid1->textMatrix(row, 2).toInt()), amount(MSHFlexGrid1->textMatrix(row, 1))});
    const QString tooLarge = estimateTooLarge(total, sum, species);
    if (!tooLarge.isEmpty()) {
        refuse(tooLarge);
        return;
    }
    records_.saveGroup(operation, Text9->text(), total, sum, species);
    // Reached only when saveGroup returns; if it throws, the entry stays in the controls and can
    // be saved again.
    ResetGroupEntry();
    LoadGroupList();
    ShowSummary();
}

// Deletes the group the navigator stands on, by its groupid within the operation, after the user
// agrees. LoadGroupList then rebuilds groups_, so a position from before the deletion must not be
// used after it. A pending new group in the entry controls is left alone.
void Form10::Command5_Click()
{
    if (!picker_->hasOperation())
        return;
    const int position = currentRow(Adodc2, groups_);
    if (position < 0)
        return;
    if (!Prompter::current().question(QStringLiteral("Are you sure to delete this group?")))
        return;
    records_.removeGroup(picker_->operation(), groups_[static_cast<size_t>(position)].groupid);
    LoadGroupList();
    ShowSummary();
}
