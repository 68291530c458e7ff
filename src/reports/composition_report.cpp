/*
 * Reports how one year's catch divides into species for a single state, port, vessel, gear,
 * method, month or area. The choice narrows in three steps: a search fixes the year in
 * searchedYear_, an option fills its list with the values found for that year, and a pick from
 * that list loads the species. The first two steps blank the species grid, so old figures do not
 * stand under a new choice. The table choices_ joins each option to its list and breakdown, and
 * the click handlers share loadValues and showValue, which look up their controls there. The
 * export writes the grid as it stands.
 */
#include "reports/composition_report.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "db/combo_entries.h"
#include "platform/conversions.h"
#include "platform/csv_writer.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "reports/report_support.h"

using platform::DataCombo;
using reports::Breakdown;

namespace {

const QString redText = QStringLiteral("color: red;");

// The list's fields for each value: shown column and key column.
struct ListFields {
    const char* listField;
    const char* boundColumn;
};

// Names the query columns that fill a list: the first is shown to the user, the second is the key
// sent back to the database. Vessels and areas have no separate key here, so one column serves as
// both.
ListFields listFields(Breakdown value)
{
    switch (value) {
    case Breakdown::State:
        return {"statename", "stateid"};
    case Breakdown::SamplingPort:
        return {"samplingname", "samplingid"};
    case Breakdown::Vessel:
        return {"vesselname", "vesselname"};
    case Breakdown::FishingMethod:
        return {"gname", "methodid"};
    case Breakdown::FishingGear:
        return {"guname", "gearid"};
    case Breakdown::Month:
        return {"m1", "m1"};
    case Breakdown::FishingArea:
        return {"areaid", "areaid"};
    }
    // Reached only by a value outside the cases above. Without a default case, a compiler can warn
    // when a new breakdown is missing from the switch.
    return {"", ""};
}

} // namespace

Form11::Form11(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form11"));
    setWindowTitle(QStringLiteral("Species Composition Report"));
    createControls();
}

void Form11::createControls()
{
    setFixedSize(platform::twipsSize(11520, 8280));

    Frame1 = control<QGroupBox>("Frame1", 120, 60, 4080, 8100);
    Label1 = control<QLabel>("Label1", 180, 300, 600, 315, Frame1);
    Label1->setText(QStringLiteral("Year"));
    DataCombo8 = control<DataCombo>("DataCombo8", 780, 270, 1200, 345, Frame1);
    Command1 = control<QPushButton>("Command1", 180, 720, 1620, 435, Frame1);
    Command1->setText(QStringLiteral("Search"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command2 = control<QPushButton>("Command2", 1920, 720, 1620, 435, Frame1);
    Command2->setText(QStringLiteral("EXPORT"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Off until showValue has filled the grid with species.
    Command2->setEnabled(false);
    Label2 = control<QLabel>("Label2", 180, 1260, 3720, 315, Frame1);
    Label2->setStyleSheet(redText);
    Label3 = control<QLabel>("Label3", 180, 1620, 2520, 315, Frame1);
    Label3->setText(QStringLiteral("Total catch of this year(kg.)"));
    Label4 = control<QLabel>("Label4", 2760, 1620, 1200, 315, Frame1);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setStyleSheet(redText + QStringLiteral(" border: 1px solid gray;"));

    int top = 2040;
    // Makes an option with its list 300 below it and moves on by 840 for the next pair. The first
    // option stands at 2040 and the seventh at 7080, whose list ends at 7380 + 345 = 7725, inside
    // the frame's 8100.
    const auto option = [&](const char* name, const char* caption, const char* listName) {
        auto* button = control<QRadioButton>(name, 180, top, 3720, 300, Frame1);
        button->setText(QString::fromLatin1(caption));
        // Command1_Click enables the options once a year with data has been found.
        button->setEnabled(false);
        auto* list = control<DataCombo>(listName, 420, top + 300, 3480, 345, Frame1);
        top += 840;
        return std::make_pair(button, list);
    };
    std::tie(Option1, DataCombo1) = option("Option1", "By state", "DataCombo1");
    std::tie(Option2, DataCombo2) = option("Option2", "By sampling Port", "DataCombo2");
    std::tie(Option3, DataCombo3) = option("Option3", "By Fishing Vessel", "DataCombo3");
    // The numbers cross here: Option5 goes with DataCombo4 and Option4 with DataCombo5. The table
    // choices_ below has to repeat the same pairs.
    std::tie(Option5, DataCombo4) = option("Option5", "By Fishing Gear", "DataCombo4");
    std::tie(Option4, DataCombo5) = option("Option4", "By Fishing Method", "DataCombo5");
    std::tie(Option6, DataCombo6) = option("Option6", "By Month", "DataCombo6");
    std::tie(Option7, DataCombo7) = option("Option7", "By Fishing Area", "DataCombo7");
    // Sends this button's events through eventFilter first, which lets Enter on it start a search.
    Option7->installEventFilter(this);

    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 4320, 120, 7080, 8040);
    // Needs the grid created on the line above.
    ResetCompositionGrid();

    // Filled after the controls because it copies their pointers. The handlers rely on it having
    // one entry for each breakdown.
    choices_ = {
        {Option1, DataCombo1, Breakdown::State},         {Option2, DataCombo2, Breakdown::SamplingPort},
        {Option3, DataCombo3, Breakdown::Vessel},        {Option5, DataCombo4, Breakdown::FishingGear},
        {Option4, DataCombo5, Breakdown::FishingMethod}, {Option6, DataCombo6, Breakdown::Month},
        {Option7, DataCombo7, Breakdown::FishingArea},
    };

    handle(Command1, &QPushButton::clicked, &Form11::Command1_Click);
    handle(Command2, &QPushButton::clicked, &Form11::Command2_Click);
    handle(Option1, &QRadioButton::clicked, &Form11::Option1_Click);
    handle(Option2, &QRadioButton::clicked, &Form11::Option2_Click);
    handle(Option3, &QRadioButton::clicked, &Form11::Option3_Click);
    handle(Option4, &QRadioButton::clicked, &Form11::Option4_Click);
    handle(Option5, &QRadioButton::clicked, &Form11::Option5_Click);
    handle(Option6, &QRadioButton::clicked, &Form11::Option6_Click);
    handle(Option7, &QRadioButton::clicked, &Form11::Option7_Click);
    handle(DataCombo1, &DataCombo::Click, &Form11::DataCombo1_Click);
    handle(DataCombo2, &DataCombo::Click, &Form11::DataCombo2_Click);
    handle(DataCombo3, &DataCombo::Click, &Form11::DataCombo3_Click);
    handle(DataCombo4, &DataCombo::Click, &Form11::DataCombo4_Click);
    handle(DataCombo5, &DataCombo::Click, &Form11::DataCombo5_Click);
    handle(DataCombo6, &DataCombo::Click, &Form11::DataCombo6_Click);
    handle(DataCombo7, &DataCombo::Click, &Form11::DataCombo7_Click);
}

void Form11::Form_Load()
{
    connection_.open();
    DataCombo8->setEntries(
        db::comboEntries(reports::compositionYears(connection_), QStringLiteral("gyear"), QStringLiteral("gyear")));
}

// Gives the option buttons as the base type that deselect takes.
std::vector<QAbstractButton*> Form11::options() const
{
    std::vector<QAbstractButton*> buttons;
    for (const Choice& choice : choices_)
        buttons.push_back(choice.option);
    return buttons;
}

void Form11::emptyList(DataCombo* list)
{
    list->setEntries({});
}

void Form11::Command1_Click()
{
    // With no usable year the window stays as it was.
    const int year = reports::chosenYear(DataCombo8);
    if (year == 0)
        return;
    // Stored before it is known whether the year has data; if it has none, the options are
    // disabled further down, so no list can be loaded for it.
    searchedYear_ = year;
    // The window then shows this year alone: no option, lists or species of another.
    reports::deselect(options());
    for (const Choice& choice : choices_)
        emptyList(choice.list);
    ResetCompositionGrid();
    if (reports::hasComposition(connection_, year)) {
        // showValue later reads this text back as the total for the species shares.
        Label4->setText(reports::compositionTotal(connection_, year));
        Label2->setText(QStringLiteral("click option button to see data"));
        // Only the options are opened here; a list is enabled by loadValues once its values are
        // known.
        for (const Choice& choice : choices_)
            choice.option->setEnabled(true);
        // The grid has just been blanked, so there are no species to export yet.
        Command2->setEnabled(false);
        return;
    }
    Label2->setText(QStringLiteral("No data in ") + QString::number(year));
    for (const Choice& choice : choices_) {
        choice.option->setEnabled(false);
        choice.list->setEnabled(false);
    }
}

// Watches key presses on Option7 alone and leaves every other event to the base class. Returning
// true stops the event before the button sees it.
bool Form11::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Option7 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter both become 13, and any other key becomes 0, which
        // Option7_KeyPress turns down. A space therefore still reaches the button and checks it.
        const int ascii = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ? 13 : 0;
        bool taken = false;
        // The answer comes out of the guarded call through taken, which starts as false so that a
        // key counts as unhandled until the handler says otherwise.
        platform::guarded([&] { taken = Option7_KeyPress(ascii); });
        return taken;
    }
    return Form::eventFilter(watched, event);
}

bool Form11::Option7_KeyPress(int KeyAscii)
{
    if (KeyAscii != 13)
        return false;
    Command1_Click();
    return true;
}

// Returns a reference into choices_, so the table must be filled before the first call. The first
// entry serves as the fallback that keeps the reference valid.
const Form11::Choice& Form11::choiceOf(Breakdown value) const
{
    for (const Choice& choice : choices_)
        if (choice.value == value)
            return choice;
    return choices_.front();
}

// Fills the list that belongs to the clicked option with the values that occur in the searched
// year. Picking one of them leads on to showValue.
void Form11::loadValues(Breakdown value)
{
    if (searchedYear_ == 0)
        return;
    const Choice& own = choiceOf(value);
    ResetCompositionGrid();
    // Empties the other lists, so that only the current option can show a value. Its own list is
    // skipped because it gets new entries below.
    for (const Choice& choice : choices_)
        if (choice.list != own.list)
            emptyList(choice.list);
    Command2->setEnabled(false);

    const db::Rows rows = reports::compositionValues(connection_, value, searchedYear_);
    if (rows.isEmpty()) {
        // The entry has no key and the list is disabled, so the text can be read but not picked by
        // the user.
        own.list->setEntries({{QStringLiteral("No data"), QVariant()}});
        own.list->setCurrentIndex(0);
        own.list->setEnabled(false);
        return;
    }
    // The list may still be disabled from an earlier empty result or a search without data.
    own.list->setEnabled(true);
    // The query gives month numbers, so the names are added here. The number stays the key: month
    // 3 is shown by its name but sent to the next query as 3.
    if (value == Breakdown::Month) {
        std::vector<platform::ComboEntry> months;
        for (const db::Row& row : rows)
            months.push_back({platform::monthName(row.column(0).toInt()), row.column(0)});
        own.list->setEntries(months);
        return;
    }
    const ListFields fields = listFields(value);
    own.list->setEntries(
        db::comboEntries(rows, QString::fromLatin1(fields.listField), QString::fromLatin1(fields.boundColumn)));
}

// Loads the species for the value picked in the list and turns the export on once the grid is
// filled.
void Form11::showValue(Breakdown value)
{
    const DataCombo* list = choiceOf(value).list;
    // An emptied list has no text, so there is no value to query for.
    if (list->text().isEmpty() || searchedYear_ == 0)
        return;
    const double total = platform::leadingNumber(Label4->text());
    // Queries by the key of the picked entry and not by its shown text, for example a stateid
    // where the list shows the statename.
    const db::Rows rows = reports::compositionBySpecies(connection_, value, list->boundText(), searchedYear_, total);
    if (rows.isEmpty()) {
        platform::Prompter::current().message(QStringLiteral("No data"));
        Command2->setEnabled(false);
        return;
    }
    std::vector<QStringList> lines;
    lines.reserve(static_cast<size_t>(rows.count()));
    for (const db::Row& row : rows)
        lines.push_back({row.column(0).toString(), row.column(1).toString(), row.column(2).toString()});
    // The headings are passed empty and written by InitCompositionGrid, which therefore has to
    // come after this call.
    reports::showTable(MSHFlexGrid1, QStringList(3), lines);
    InitCompositionGrid();
    Command2->setEnabled(true);
}

void Form11::Option1_Click()
{
    loadValues(Breakdown::State);
}

void Form11::Option2_Click()
{
    loadValues(Breakdown::SamplingPort);
}

void Form11::Option3_Click()
{
    loadValues(Breakdown::Vessel);
}

void Form11::Option4_Click()
{
    loadValues(Breakdown::FishingMethod);
}

void Form11::Option5_Click()
{
    loadValues(Breakdown::FishingGear);
}

void Form11::Option6_Click()
{
    loadValues(Breakdown::Month);
}

void Form11::Option7_Click()
{
    loadValues(Breakdown::FishingArea);
}

// A list's handler must name the same breakdown as its entry in choices_, because showValue finds
// the list again by that value and not by the sender.
void Form11::DataCombo1_Click()
{
    showValue(Breakdown::State);
}

void Form11::DataCombo2_Click()
{
    showValue(Breakdown::SamplingPort);
}

void Form11::DataCombo3_Click()
{
    showValue(Breakdown::Vessel);
}

void Form11::DataCombo4_Click()
{
    showValue(Breakdown::FishingGear);
}

void Form11::DataCombo5_Click()
{
    showValue(Breakdown::FishingMethod);
}

void Form11::DataCombo6_Click()
{
    showValue(Breakdown::Month);
}

void Form11::DataCombo7_Click()
{
    showValue(Breakdown::FishingArea);
}

// The widths add up to 7000 and fit the grid's 7080. The three headings match the three values in
// each row that showValue builds.
void Form11::InitCompositionGrid()
{
    reports::setHeaderRow(
        MSHFlexGrid1, {QStringLiteral("Species"), QStringLiteral("Composition(Kg.)"), QStringLiteral("%Composition")});
    reports::layoutColumns(MSHFlexGrid1, {3000, 2000, 2000}, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter);
}

// Leaves the heading row and one empty row, with the headings written after the blanking.
void Form11::ResetCompositionGrid()
{
    reports::blankGrid(MSHFlexGrid1, 2, 3);
    InitCompositionGrid();
}

// Writes what the window shows, without a new query, so the file holds the same species figures as
// the grid.
void Form11::Command2_Click()
{
    const QString path = reports::exportPath();
    if (path.isEmpty())
        return;
    platform::CsvWriter file(path);
    // Ends the title with the year, or with nothing while no year has been searched.
    file.titleLine(QStringLiteral("Species composition data In ") +
                   (searchedYear_ ? QString::number(searchedYear_) : QString()));
    file.titleLine(reports::exportDateLine());
    // Names the selection by the option's caption and the list's shown text, so a month appears by
    // name, not number. With no option checked the line is left out.
    for (const Choice& choice : choices_)
        if (choice.option->isChecked())
            file.titleLine(choice.option->text() + QLatin1Char(':') + choice.list->text());
    reports::writeGrid(file, *MSHFlexGrid1);
    file.commit();
}
