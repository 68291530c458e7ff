/*
 * Shows four month tables for one species and year: the count per sex, then the count per maturity
 * stage for females, males and fish recorded as None. Form_Load opens the connection and fills the
 * lists, and one Search then runs four separate queries. The sex table alone decides whether the
 * export is enabled, because the inherited export writes only MSHFlexGrid1.
 */
#include "reports/gonad_report.h"

#include <QLabel>
#include <QPushButton>

#include "db/combo_entries.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "reports/report_queries.h"
#include "reports/report_support.h"

namespace {

constexpr int gridWidth = 7200;
constexpr int gridHeight = 3000;

} // namespace

Form7::Form7(QWidget* parent)
    : CrosstabReport(QStringLiteral("Form7"), QStringLiteral("Gonad Matuarity Report"), parent)
{
    setFixedSize(platform::twipsSize(14760, 7980));
    createSearchRow();
    // This is the base class pointer, which the inherited export reads, so the sex table has to
    // stay in this grid.
    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 120, 960, gridWidth, gridHeight);
    Label6 = control<QLabel>("Label6", 7440, 660, 2400, 285);
    Label6->setText(QStringLiteral("FEMALE"));
    MSHFlexGrid2 = control<platform::FlexGrid>("MSHFlexGrid2", 7440, 960, gridWidth, gridHeight);
    Label7 = control<QLabel>("Label7", 120, 4140, 2400, 285);
    Label7->setText(QStringLiteral("MALE"));
    MSHFlexGrid3 = control<platform::FlexGrid>("MSHFlexGrid3", 120, 4440, gridWidth, gridHeight);
    Label9 = control<QLabel>("Label9", 7440, 4140, 2400, 285);
    Label9->setText(QStringLiteral("NONE IDENTIFY"));
    MSHFlexGrid4 = control<platform::FlexGrid>("MSHFlexGrid4", 7440, 4440, gridWidth, gridHeight);
    for (platform::FlexGrid* grid : {MSHFlexGrid1, MSHFlexGrid2, MSHFlexGrid3, MSHFlexGrid4})
        reports::blankGrid(grid, 2, 2);
    // Command1 exists only after createSearchRow, so the connection comes after that call.
    handle(Command1, &QPushButton::clicked, &Form7::Command1_Click);
}

void Form7::Form_Load()
{
    connection_.open();
    // The list shows the species name, while fishno is the bound value that takeSearch reads as
    // the species number.
    DataCombo1->setEntries(
        db::comboEntries(reports::gonadSpecies(connection_), QStringLiteral("sp"), QStringLiteral("fishno")));
    const db::Rows years = reports::gonadYears(connection_);
    if (!years.isEmpty())
        DataCombo2->setEntries(db::comboEntries(years, QStringLiteral("gyear"), QStringLiteral("gyear")));
}

void Form7::Command1_Click()
{
    int species = 0;
    int year = 0;
    if (!takeSearch(&species, &year))
        return;
    const db::Crosstab sexes = reports::sexByMonth(connection_, species, year, reports::crosstabTexts());
    if (!sexes.isEmpty()) {
        Command2->setEnabled(true);
        reports::showTable(MSHFlexGrid1, sexes.header, sexes.rows);
        InitSexGrid();
    } else {
        platform::Prompter::current().message(QStringLiteral("No data in this year"), QStringLiteral("RESULT"));
        Command2->setEnabled(false);
        reports::blankGrid(MSHFlexGrid1, 2, 4);
    }
    // The layout runs only for a filled grid, so the blank one gets no corner text. The female
    // table alone asks for descending months.
    if (showStages(MSHFlexGrid2, species, year, QStringLiteral("Female"), true))
        InitFemaleStageGrid();
    if (showStages(MSHFlexGrid3, species, year, QStringLiteral("Male"), false))
        InitMaleStageGrid();
    if (showStages(MSHFlexGrid4, species, year, QStringLiteral("None"), false))
        InitNoneStageGrid();
}

// The result tells the caller whether to lay out the grid. The sex must match the text stored with
// the fish.
bool Form7::showStages(platform::FlexGrid* grid, int species, int year, const QString& sex, bool monthsDescending)
{
    const db::Crosstab stages =
        reports::stageByMonth(connection_, species, year, sex, monthsDescending, reports::crosstabTexts());
    if (stages.isEmpty()) {
        reports::blankGrid(grid, 2, 2);
        return false;
    }
    reports::showTable(grid, stages.header, stages.rows);
    return true;
}

// Callers run this after showTable, so these settings come last. Four columns with a furtherWidth
// of 1200 become 2000, 1350, 1200 and 1200. The grid needs at least one column, since widths[0] is
// set without a check.
void Form7::initMonthGrid(platform::FlexGrid* grid, const QString& corner, int furtherWidth)
{
    grid->setTextMatrix(0, 0, corner);
    std::vector<int> widths(static_cast<size_t>(grid->cols()), furtherWidth);
    widths[0] = 2000;
    if (widths.size() > 1)
        widths[1] = 1350;
    reports::layoutColumns(grid, widths, Qt::AlignCenter, Qt::AlignCenter);
}

void Form7::InitSexGrid()
{
    initMonthGrid(MSHFlexGrid1, QStringLiteral("Month/SEX"), 1000);
}

void Form7::InitFemaleStageGrid()
{
    initMonthGrid(MSHFlexGrid2, QStringLiteral("Month/Stage"), 1200);
}

void Form7::InitMaleStageGrid()
{
    initMonthGrid(MSHFlexGrid3, QStringLiteral("Month/Stage"), 1200);
}

void Form7::InitNoneStageGrid()
{
    initMonthGrid(MSHFlexGrid4, QStringLiteral("Month/Stage"), 1200);
}
