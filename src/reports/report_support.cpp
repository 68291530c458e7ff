/*
 * Gives the report windows their shared grid filling, year reading and CSV lines. Tables pass
 * through showTable, which cuts the grid to its header row before adding the body, and blankGrid
 * reuses it with empty texts. writeGrid reads the cells back from the grid, so an export holds the
 * text on display rather than fresh query results.
 */
#include "reports/report_support.h"

#include <QAbstractButton>
#include <QDate>

#include "platform/conversions.h"
#include "platform/csv_writer.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"

namespace reports {

const CrosstabTexts& crosstabTexts()
{
    static const CrosstabTexts texts{platform::monthName, platform::numberText};
    return texts;
}

int chosenYear(const platform::DataCombo* list)
{
    const QVariant year = list->boundText();
    return year.isValid() && !year.isNull() ? year.toInt() : 0;
}

void setHeaderRow(platform::FlexGrid* grid, const QStringList& header)
{
    for (int c = 0; c < header.size(); ++c)
        grid->setTextMatrix(0, c, header[c]);
}

void showTable(platform::FlexGrid* grid, const QStringList& header, const std::vector<QStringList>& rows)
{
    // Row 0 is kept for the header, and the columns are set before its texts so that they have
    // cells to go into.
    grid->setRows(1);
    grid->setCols(static_cast<int>(header.size()));
    setHeaderRow(grid, header);
    grid->setBodyRows(rows);
}

void blankGrid(platform::FlexGrid* grid, int rows, int cols)
{
    // rows counts the header, so 5 gives a blank header over 4 blank rows; it must be at least 1,
    // as the difference is cast to an unsigned size.
    showTable(grid, QStringList(cols), std::vector<QStringList>(static_cast<size_t>(rows - 1), QStringList(cols)));
}

void layoutColumns(platform::FlexGrid* grid, const std::vector<int>& widths, Qt::Alignment firstColumn,
                   Qt::Alignment otherColumns)
{
    for (int c = 0; c < grid->cols(); ++c) {
        // Columns beyond the end of widths keep the width they have but are still aligned.
        if (c < static_cast<int>(widths.size()))
            grid->setColWidth(c, widths[static_cast<size_t>(c)]);
        const Qt::Alignment alignment = c == 0 ? firstColumn : otherColumns;
        grid->setColAlignment(c, alignment);
        grid->setHeaderAlignment(c, alignment);
    }
}

void deselect(const std::vector<QAbstractButton*>& buttons)
{
    for (QAbstractButton* button : buttons) {
        const bool exclusive = button->autoExclusive();
        // Qt does not let the checked button of an auto-exclusive group be unchecked, so
        // exclusivity is lifted for the change and then restored.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

QString exportPath()
{
    return platform::Prompter::current().saveFileName(QStringLiteral("CSV File|*.CSV"));
}

QString exportDateLine()
{
    return QStringLiteral("EXPORT Date : ") + platform::shortDate(QDate::currentDate());
}

void writeGrid(platform::CsvWriter& file, const platform::FlexGrid& grid)
{
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        file.cellLine(cells);
    }
}

} // namespace reports
