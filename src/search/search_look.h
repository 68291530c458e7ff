#pragma once

#include <QColor>
#include <QStringList>

#include <initializer_list>
#include <vector>

namespace platform {
class FlexGrid;
}

// The search window's colours and grid layouts.
namespace search_look {

// The system's application-workspace grey, behind the operation number.
QColor applicationWorkspace();

struct GridColumn {
    const char* header;
    int widthTwips; // 0 keeps the grid's own width
    Qt::Alignment alignment;
};

// Gives the grid its columns: header texts, widths and alignments, for the
// header row and the body alike.
void layOut(platform::FlexGrid* grid, std::initializer_list<GridColumn> columns);

// The rows under the header; with none, one blank row.
void fill(platform::FlexGrid* grid, std::initializer_list<GridColumn> columns, const std::vector<QStringList>& rows);

} // namespace search_look
