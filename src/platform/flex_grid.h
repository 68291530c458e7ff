#pragma once

#include <QColor>
#include <QStringList>
#include <QTableView>

#include <vector>

#include "platform/grid_row.h"

namespace platform {

class FlexGridModel;

// A grid of text cells. Row 0 is the header row and lives inside the grid, as
// model row 0; the Qt headers are hidden. Cells are plain values in one table
// model, filled in one pass, so large grids fill quickly.
class FlexGrid : public QTableView {
    Q_OBJECT

public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const;
    int cols() const;
    // Growing adds empty cells; shrinking drops the cells past the new size.
    void setRows(int rows);
    void setCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Replaces every row below the header in one pass (the header row is kept);
    // columns follow the widest row unless cols() is larger, and the cells a row
    // does not reach are null.
    void setBodyRows(const std::vector<QStringList>& rows);
    // The same, taking the rows over without a copy: with room reserved for one
    // more row, they stay where they are.
    void takeBodyRows(std::vector<GridRow>&& rows);
    // Adds one row at the end and returns its index.
    int addRow(const QStringList& cells = {});
    void removeRow(int row);

    // Column widths are twips.
    void setColWidth(int col, int twips);
    int colWidth(int col) const;

    // Left or centre alignment, always vertically centred: for the header cell
    // of a column and for its other cells.
    void setColAlignment(int col, Qt::Alignment alignment);
    void setHeaderAlignment(int col, Qt::Alignment alignment);

    void setHeaderBackColor(const QColor& color);
    void setBackColor(const QColor& color);
    void setForeColor(const QColor& color);
    // The background of one cell (for marking rows); an invalid colour removes it.
    void setCellBackColor(int row, int col, const QColor& color);
    // The text colour and the weight of one cell's font; an invalid colour and
    // false give the grid's own.
    void setCellForeColor(int row, int col, const QColor& color);
    void setCellFontBold(int row, int col, bool bold);
    // A cell's own colours (invalid where it has none) and weight.
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;
    bool cellFontBold(int row, int col) const;

    // The current cell; -1 when there is none.
    int row() const;
    int col() const;
    void setCurrentCell(int row, int col);

    // The cell under the mouse at the last press, header row included; -1 outside the cells.
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

signals:
    void Click();
    void DblClick();
    // The current cell is about to change to another one (the old one is still current).
    void LeaveCell();
    // A new cell has become current.
    void EnterCell();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void applyWidths();

    FlexGridModel* model_;
    std::vector<int> widths_; // twips; 0 where the column keeps the default width
    int row_ = -1;
    int col_ = -1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
};

} // namespace platform
