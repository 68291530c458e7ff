/*
 * Gives the search grids their columns and rows, with fill setting the column count and the body
 * before layOut writes headers, widths and alignments.
 */
#include "search/search_look.h"

#include "platform/flex_grid.h"

namespace search_look {

QColor applicationWorkspace()
{
    return QColor(171, 171, 171);
}

void layOut(platform::FlexGrid* grid, std::initializer_list<GridColumn> columns)
{
    grid->setCols(static_cast<int>(columns.size()));
    int col = 0;
    for (const GridColumn& column : columns) {
        grid->setTextMatrix(0, col, QString::fromLatin1(column.header));
        if (column.widthTwips > 0)
            grid->setColWidth(col, column.widthTwips);
        grid->setColAlignment(col, column.alignment);
        grid->setHeaderAlignment(col, column.alignment);
        ++col;
    }
}

void fill(platform::FlexGrid* grid, std::initializer_list<GridColumn> columns, const std::vector<QStringList>& rows)
{
    grid->setCols(static_cast<int>(columns.size()));
    if (rows.empty()) {
        // Going down to the header row alone drops the old body rows, so the row added back is
        // blank.
        grid->setRows(1);
        grid->setRows(2);
    } else {
        grid->setBodyRows(rows);
    }
    layOut(grid, columns);
}

} // namespace search_look
