/*
 * Shows how many fish of a species were measured per length class and month of a year. Form_Load
 * opens the connection before filling the lists from it; Search then runs one query, fills or
 * blanks the grid, and lays it out in both cases.
 */
#include "reports/length_report.h"

#include <QPushButton>

#include "db/combo_entries.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "reports/report_queries.h"
#include "reports/report_support.h"

Form12::Form12(QWidget* parent)
    : CrosstabReport(QStringLiteral("Form12"), QStringLiteral("Length Frequency Report"), parent)
{
    setFixedSize(platform::twipsSize(10080, 6840));
    createSearchRow();
    // Export stays off until a Search has filled the grid.
    Command2->setEnabled(false);
    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 120, 780, 9840, 5940);
    reports::blankGrid(MSHFlexGrid1, 2, 2);
    handle(Command1, &QPushButton::clicked, &Form12::Command1_Click);
}

void Form12::Form_Load()
{
    connection_.open();
    DataCombo1->setEntries(
        db::comboEntries(reports::lengthSpecies(connection_), QStringLiteral("sp"), QStringLiteral("fishno")));
    DataCombo2->setEntries(
        db::comboEntries(reports::lengthYears(connection_), QStringLiteral("gyear"), QStringLiteral("gyear")));
}

void Form12::Command1_Click()
{
    int species = 0;
    int year = 0;
    if (!takeSearch(&species, &year))
        return;
    const db::Crosstab table = reports::lengthByMonth(connection_, species, year, reports::crosstabTexts());
    if (!table.isEmpty()) {
        reports::showTable(MSHFlexGrid1, table.header, table.rows);
        Command2->setEnabled(true);
    } else {
        platform::Prompter::current().message(QStringLiteral("No data in this year"), QStringLiteral("RESULT"));
        // Three columns are needed even without data, because InitLengthReportGrid writes headings
        // into columns 0 to 2.
        reports::blankGrid(MSHFlexGrid1, 2, 3);
        Command2->setEnabled(false);
    }
    InitLengthReportGrid();
}

// The three class columns come first and the months follow. At 1200 twips each, five months make
// eight columns, 9600 wide, which still fits the 9840 of the grid.
void Form12::InitLengthReportGrid()
{
    MSHFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Lower"));
    MSHFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Upper"));
    MSHFlexGrid1->setTextMatrix(0, 2, QStringLiteral("Mid Length"));
    reports::layoutColumns(MSHFlexGrid1, std::vector<int>(static_cast<size_t>(MSHFlexGrid1->cols()), 1200),
                           Qt::AlignCenter, Qt::AlignCenter);
}
