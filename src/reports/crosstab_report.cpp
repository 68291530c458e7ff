/*
 * Builds the shared search row, turns the two list choices into query arguments and exports the
 * first grid. A derived form calls createSearchRow, creates MSHFlexGrid1 itself and calls
 * takeSearch at the start of its Search. takeSearch also keeps the species text and the year for
 * the export, so the titles follow the last accepted Search even if the lists are changed
 * afterwards.
 */
#include "reports/crosstab_report.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "platform/csv_writer.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "reports/report_support.h"

namespace reports {

CrosstabReport::CrosstabReport(const QString& name, const QString& caption, QWidget* parent)
    : Form(parent)
    , connection_(name)
{
    setObjectName(name);
    setWindowTitle(caption);
}

void CrosstabReport::createSearchRow()
{
    Label1 = control<QLabel>("Label1", 120, 210, 840, 315);
    Label1->setText(QStringLiteral("Species"));
    DataCombo1 = control<platform::DataCombo>("DataCombo1", 960, 180, 3600, 345);
    Label2 = control<QLabel>("Label2", 4800, 210, 600, 315);
    Label2->setText(QStringLiteral("Year"));
    DataCombo2 = control<platform::DataCombo>("DataCombo2", 5400, 180, 1200, 345);
    Command1 = control<QPushButton>("Command1", 6840, 120, 1440, 465);
    Command1->setText(QStringLiteral("Search"));
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command2 = control<QPushButton>("Command2", 8400, 120, 1440, 465);
    Command2->setText(QStringLiteral("EXPORT"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    // Only the export is connected here; the derived forms connect Command1 to their own Search.
    handle(Command2, &QPushButton::clicked, &CrosstabReport::Command2_Click);
}

// The year is written even when the result is false, so callers must test the result first.
bool CrosstabReport::takeSearch(int* species, int* year)
{
    *year = chosenYear(DataCombo2);
    const QVariant chosenSpecies = DataCombo1->boundText();
    // Text alone is not enough: without a valid bound value there is no species number.
    if (DataCombo1->text().isEmpty() || !chosenSpecies.isValid() || *year == 0)
        return false;
    *species = chosenSpecies.toInt();
    searchedSpecies_ = DataCombo1->text();
    searchedYear_ = QString::number(*year);
    return true;
}

void CrosstabReport::Command2_Click()
{
    const QString path = exportPath();
    if (path.isEmpty())
        return;
    platform::CsvWriter file(path);
    file.titleLine(QStringLiteral("Length Frequency data In ") + searchedYear_);
    file.titleLine(QStringLiteral("Species ") + searchedSpecies_);
    file.titleLine(exportDateLine());
    writeGrid(file, *MSHFlexGrid1);
    file.commit();
}

} // namespace reports
