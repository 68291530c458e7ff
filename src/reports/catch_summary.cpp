/*
 * Shows how many records and how much estimated catch one year has, splits both by one of seven
 * groupings and exports the split as CSV. A search fixes the year in searchedYear_, fills the two
 * totals and opens the options; an option click then queries its breakdown, fills the grid and
 * writes the headings. The total that goes into the breakdown query is read back from Label7, so
 * the totals have to be shown before a breakdown is loaded. The export does not copy the grid but
 * runs the breakdown of the checked option again.
 */
#include "reports/catch_summary.h"

#include <QGroupBox>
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

using reports::Breakdown;

namespace {

const QString redText = QStringLiteral("color: red;");

} // namespace

// Only builds the controls; the database is first opened in Form_Load.
Form6::Form6(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Number of record and estimate total catch"));
    createControls();
}

void Form6::createControls()
{
    // Sizes are given in twips, 1440 to the inch, so the window is nominally about 9.4 by 4.6
    // inches.
    setFixedSize(platform::twipsSize(13580, 6600));

    Frame1 = control<QGroupBox>("Frame1", 120, 60, 4380, 1260);
    Label1 = control<QLabel>("Label1", 180, 420, 600, 315, Frame1);
    Label1->setText(QStringLiteral("Year"));
    DataCombo1 = control<platform::DataCombo>("DataCombo1", 780, 390, 1500, 345, Frame1);
    Command1 = control<QPushButton>("Command1", 2460, 240, 780, 660, Frame1);
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setIconSize(platform::twipsSize(420, 420));
    Command1->setToolTip(QStringLiteral("Search"));
    Command2 = control<QPushButton>("Command2", 3300, 240, 960, 660, Frame1);
    Command2->setText(QStringLiteral("EXPORT"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command2->setEnabled(false);

    Label6 = control<QLabel>("Label6", 4800, 180, 3000, 315);
    Label6->setText(QStringLiteral("Total Record"));
    Label5 = control<QLabel>("Label5", 7860, 180, 2400, 315);
    Label4 = control<QLabel>("Label4", 4800, 720, 3000, 315);
    Label4->setText(QStringLiteral("Total catch of this year (kg.)"));
    Label7 = control<QLabel>("Label7", 7860, 720, 2400, 315);
    for (QLabel* figure : {Label5, Label7}) {
        figure->setAlignment(Qt::AlignCenter);
        figure->setStyleSheet(redText + QStringLiteral(" border: 1px solid gray;"));
    }

    Frame2 = control<QGroupBox>("Frame2", 120, 1500, 4100, 3600);
    Frame2->setTitle(QStringLiteral("Number of Record and estimate Total catch"));
    int top = 360;
    // Captures top by reference, so each call places its button 450 below the last: 360, 810 and
    // so on to 3060 for the seventh. Radio buttons with the same parent exclude each other, which
    // gives Command2_Click at most one checked option.
    const auto option = [&](const char* name, const char* caption) {
        auto* button = control<QRadioButton>(name, 240, top, 3360, 315, Frame2);
        button->setText(QString::fromLatin1(caption));
        top += 450;
        return button;
    };
    Option1 = option("Option1", "By State");
    Option2 = option("Option2", "By Sampling Port");
    Option3 = option("Option3", "By Vessel");
    // The order of these calls decides the order on screen, so gear (Option5) stands above method
    // (Option4) despite the numbers.
    Option5 = option("Option5", "By Fishing Gear");
    Option4 = option("Option4", "By Fishing Method");
    Option6 = option("Option6", "By Month");
    Option7 = option("Option7", "By Fishing Area");
    // Disabling the group box disables the options inside it, so no breakdown can be asked for
    // before a search has found data.
    Frame2->setEnabled(false);

    Label3 = control<QLabel>("Label3", 4340, 1500, 3900, 315);
    Label3->setText(QStringLiteral("Number of Record and estimate Total catch by"));
    Label2 = control<QLabel>("Label2", 8300, 1500, 3000, 315);
    Label2->setStyleSheet(redText);
    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 4340, 1860, 9120, 4560);
    reports::blankGrid(MSHFlexGrid1, 2, 4);

    handle(Command1, &QPushButton::clicked, &Form6::Command1_Click);
    handle(Command2, &QPushButton::clicked, &Form6::Command2_Click);
    handle(Option1, &QRadioButton::clicked, &Form6::Option1_Click);
    handle(Option2, &QRadioButton::clicked, &Form6::Option2_Click);
    handle(Option3, &QRadioButton::clicked, &Form6::Option3_Click);
    handle(Option4, &QRadioButton::clicked, &Form6::Option4_Click);
    handle(Option5, &QRadioButton::clicked, &Form6::Option5_Click);
    handle(Option6, &QRadioButton::clicked, &Form6::Option6_Click);
    handle(Option7, &QRadioButton::clicked, &Form6::Option7_Click);
}

void Form6::Form_Load()
{
    connection_.open();
    const db::Rows years = reports::catchYears(connection_);
    // Without any catch years the list is left as it is. The year serves as both the shown text
    // and the key.
    if (!years.isEmpty())
        DataCombo1->setEntries(db::comboEntries(years, QStringLiteral("gyear"), QStringLiteral("gyear")));
}

void Form6::Command1_Click()
{
    // Zero means that no usable year was chosen; the window then keeps the figures of the last
    // search.
    const int year = reports::chosenYear(DataCombo1);
    if (year == 0)
        return;
    const db::Row totals = reports::catchTotals(connection_, year).first();
    // The count decides whether the year has data: totalc is the number of records and totals the
    // catch in kilograms. An absent count converts to 0 and is treated as no data.
    if (totals.value(QStringLiteral("totalc")).toLongLong() != 0) {
        // The year and both labels must be set before Option1_Click runs below, because the
        // breakdown takes its year from searchedYear_ and its total from Label7.
        searchedYear_ = year;
        Label5->setText(platform::numberText(totals.value(QStringLiteral("totalc"))));
        Label7->setText(platform::numberText(totals.value(QStringLiteral("totals"))));
        // Checking the button from code does not emit clicked, so the handler is called directly a
        // few lines below to fill the grid by state.
        Option1->setChecked(true);
        Frame2->setEnabled(true);
        Command2->setEnabled(true);
        Option1_Click();
        return;
    }
    platform::Prompter::current().message(QStringLiteral("No data in this year!"), QStringLiteral("RESULT"));
    // Zero marks that no year is shown, and Command2_Click refuses to export on it. The rest of
    // this branch clears the figures of the earlier search, so that they cannot be taken for the
    // year just asked for.
    searchedYear_ = 0;
    Label5->clear();
    Label7->clear();
    Command2->setEnabled(false);
    Frame2->setEnabled(false);
    // The grid is blanked before its headings are written, as blanking afterwards would remove
    // them.
    reports::blankGrid(MSHFlexGrid1, 2, 4);
    InitCatchGridState();
    Label2->clear();
}

// Hands the year over as text, which showCatchBy turns back into a number: 2005 becomes "2005" and
// then 2005 again.
QString Form6::shownYear() const
{
    return QString::number(searchedYear_);
}

// The rows go in first and the headings second, because the table is filled with empty headings.
// The other option handlers keep the same order.
void Form6::Option1_Click()
{
    ShowCatchByState(shownYear());
    InitCatchGridState();
    Label2->setText(QStringLiteral("State"));
}

void Form6::Option2_Click()
{
    ShowCatchBySamplingPort(shownYear());
    InitCatchGridSamplingPort();
    Label2->setText(QStringLiteral("Sampling Port"));
}

void Form6::Option3_Click()
{
    ShowCatchByVessel(shownYear());
    InitCatchGridVessel();
    Label2->setText(QStringLiteral("Vessel Name"));
}

void Form6::Option4_Click()
{
    ShowCatchByGearMethod(shownYear());
    InitCatchGridGearMethod();
    Label2->setText(QStringLiteral("Fishing Method"));
}

void Form6::Option5_Click()
{
    ShowCatchByGear(shownYear());
    InitCatchGridGear();
    Label2->setText(QStringLiteral("Fishing Gear"));
}

void Form6::Option6_Click()
{
    ShowCatchByMonth(shownYear());
    InitCatchGridMonth();
    Label2->setText(QStringLiteral("Month"));
}

void Form6::Option7_Click()
{
    ShowCatchByArea(shownYear());
    InitCatchGridArea();
    Label2->setText(QStringLiteral("Fishing Area"));
}

// Used by both the grid and the export, so the two format their figures alike. Returns an empty
// list when the year has no rows and leaves any filler row to the caller.
std::vector<QStringList> Form6::breakdownRows(Breakdown breakdown, int year) const
{
    // The total is taken from the text on show, so Label7 must hold the total of the same year as
    // the one passed in.
    const double total = platform::leadingNumber(Label7->text());
    const db::Rows rows = reports::catchBreakdown(connection_, breakdown, year, total);
    std::vector<QStringList> lines;
    lines.reserve(static_cast<size_t>(rows.count()));
    for (const db::Row& row : rows) {
        const QVariant label = row.column(0);
        // The month breakdown delivers a month number as its label, which is turned into a name
        // here; the other labels are used as they come. The share in the last column is not
        // reformatted.
        lines.push_back({breakdown == Breakdown::Month ? platform::monthName(label.toInt()) : label.toString(),
                         platform::numberText(row.column(1)), platform::numberText(row.column(2)),
                         row.column(3).toString()});
    }
    return lines;
}

void Form6::showCatchBy(Breakdown breakdown, const QString& year)
{
    std::vector<QStringList> rows = breakdownRows(breakdown, year.toInt());
    // A breakdown without rows shows its header and one blank row.
    if (rows.empty())
        rows.push_back(QStringList(4));
    // Passes four empty headings; the Init method called by the option handler supplies the real
    // ones.
    reports::showTable(MSHFlexGrid1, QStringList(4), rows);
}

void Form6::ShowCatchByState(const QString& year)
{
    showCatchBy(Breakdown::State, year);
}

void Form6::ShowCatchBySamplingPort(const QString& year)
{
    showCatchBy(Breakdown::SamplingPort, year);
}

void Form6::ShowCatchByVessel(const QString& year)
{
    showCatchBy(Breakdown::Vessel, year);
}

// Here the breakdown is the fishing method; the plain gear breakdown belongs to ShowCatchByGear.
void Form6::ShowCatchByGearMethod(const QString& year)
{
    showCatchBy(Breakdown::FishingMethod, year);
}

void Form6::ShowCatchByGear(const QString& year)
{
    showCatchBy(Breakdown::FishingGear, year);
}

void Form6::ShowCatchByMonth(const QString& year)
{
    showCatchBy(Breakdown::Month, year);
}

void Form6::ShowCatchByArea(const QString& year)
{
    showCatchBy(Breakdown::FishingArea, year);
}

// Writes the four headings and the layout shared by all breakdowns. The widths add up to 3000 + 3
// * 2000 = 9000 and so fit the grid's 9120; titles and widths must both stay at four, the number
// of values in a row.
void Form6::initCatchGrid(const QString& title, const QString& totalTitle)
{
    reports::setHeaderRow(MSHFlexGrid1,
                          {title, QStringLiteral("Number(Record)"), totalTitle, QStringLiteral("%total catch")});
    reports::layoutColumns(MSHFlexGrid1, {3000, 2000, 2000, 2000}, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignCenter);
}

// Also supplies the headings of the empty grid after a search without data.
void Form6::InitCatchGridState()
{
    initCatchGrid(QStringLiteral("State"), QStringLiteral("Total catch(kg.)"));
}

void Form6::InitCatchGridSamplingPort()
{
    initCatchGrid(QStringLiteral("Sampling Port"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::InitCatchGridVessel()
{
    initCatchGrid(QStringLiteral("Vessel name"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::InitCatchGridGearMethod()
{
    initCatchGrid(QStringLiteral("Fishing gear and method"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::InitCatchGridGear()
{
    initCatchGrid(QStringLiteral("Fishing Gear"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::InitCatchGridMonth()
{
    initCatchGrid(QStringLiteral("Month"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::InitCatchGridArea()
{
    initCatchGrid(QStringLiteral("Area"), QStringLiteral("Total Catch(kg.)"));
}

void Form6::Command2_Click()
{
    // Ties an option to the breakdown it stands for and to the word used in the file's title and
    // first heading.
    struct Choice {
        QRadioButton* option;
        Breakdown breakdown;
        const char* word;
    };
    const Choice choices[] = {
        {Option1, Breakdown::State, "State"},
        {Option2, Breakdown::SamplingPort, "Sampling Port"},
        {Option3, Breakdown::Vessel, "Vessel name"},
        {Option4, Breakdown::FishingMethod, "Fishing Method"},
        {Option5, Breakdown::FishingGear, "Fishing Gear"},
        {Option6, Breakdown::Month, "Month"},
        {Option7, Breakdown::FishingArea, "Fishing Area"},
    };
    // The loop keeps the last checked option it meets; since the options exclude each other, there
    // is no more than one.
    const Choice* chosen = nullptr;
    for (const Choice& choice : choices)
        if (choice.option->isChecked())
            chosen = &choice;
    if (!chosen || searchedYear_ == 0)
        return;

    // An empty path ends the export before a writer is created.
    const QString path = reports::exportPath();
    if (path.isEmpty())
        return;
    platform::CsvWriter file(path);
    // Reads the rows again instead of copying the grid, so the blank row that showCatchBy adds for
    // an empty breakdown does not reach the file.
    const std::vector<QStringList> rows = breakdownRows(chosen->breakdown, searchedYear_);
    if (!rows.empty()) {
        const QString word = QString::fromLatin1(chosen->word);
        // For 2005 with the first option checked this gives "Fishing Operation data In 2005 By
        // State".
        file.titleLine(QStringLiteral("Fishing Operation data In %1 By %2").arg(searchedYear_).arg(word));
        file.titleLine(QStringLiteral("Total catch of this year is ") + Label7->text() + QStringLiteral("kg."));
        file.titleLine(reports::exportDateLine());
        // The empty line sets the titles apart from the table.
        file.titleLine(QString());
        file.line({word, QStringLiteral("Number(Record)"), QStringLiteral("Total Catch(kg.)"),
                   QStringLiteral("%total catch")});
        for (const QStringList& row : rows)
            file.cellLine(row);
    }
    // Runs with or without rows; an empty breakdown just adds no lines before it.
    file.commit();
}
