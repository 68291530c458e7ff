#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

#include "reports/report_queries.h"

class QAbstractButton;

namespace platform {
class CsvWriter;
class DataCombo;
class FlexGrid;
} // namespace platform

// What the report windows share: the crosstabs' texts, grid filling and the export's
// dialog and lines.
namespace reports {

// Month names and numbers as the crosstabs show them.
const CrosstabTexts& crosstabTexts();

// The year chosen in a year list; 0 when none is.
int chosenYear(const platform::DataCombo* list);

// Writes the texts into row 0, one per column from column 0.
void setHeaderRow(platform::FlexGrid* grid, const QStringList& header);
// Replaces the grid by the header row and the rows under it, in one pass.
void showTable(platform::FlexGrid* grid, const QStringList& header, const std::vector<QStringList>& rows);
// A grid of blank cells.
void blankGrid(platform::FlexGrid* grid, int rows, int cols);
// Every column: its width in twips and its cells (header and data) aligned.
void layoutColumns(platform::FlexGrid* grid, const std::vector<int>& widths, Qt::Alignment firstColumn,
                   Qt::Alignment otherColumns);

// Leaves every button of a group unchecked.
void deselect(const std::vector<QAbstractButton*>& buttons);

// The Save dialog of every export; empty when the user cancels.
QString exportPath();
QString exportDateLine();
// Every row of the grid from its header, each cell followed by a comma.
void writeGrid(platform::CsvWriter& file, const platform::FlexGrid& grid);

} // namespace reports
