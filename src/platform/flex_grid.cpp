/*
 * Shows a table whose row 0 is its own header, as a view over a model that holds the cells.
 * FlexGrid hands texts, rows, alignments and colours to FlexGridModel, which stores them and
 * signals the view what to redraw; the view keeps the column widths in twips, the current cell and
 * the cell last pressed. Replacing the body is a model reset: the header row and its styles stay,
 * the current cell is forgotten and the widths are applied again. Selection and mouse events come
 * back out as EnterCell, LeaveCell, Click and DblClick. Texts and styles set outside the grid are
 * ignored, and read there as empty, an invalid colour or false.
 */
#include "platform/flex_grid.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>
#include <map>

#include "platform/twips.h"

namespace platform {

namespace {

// A twip is 1/1440 inch, so 960 twips are two thirds of an inch, or 64 pixels at 96 dots per inch.
constexpr int defaultWidthTwips = 960;

// Keeps only the horizontal part of the alignment and centres vertically: AlignRight with AlignTop
// becomes AlignRight with AlignVCenter.
Qt::Alignment cellAlignment(Qt::Alignment alignment)
{
    return (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
}

} // namespace

// The cells of each row (header row 0 included), and the colours and weights of
// the few rows that have their own, by row.
class FlexGridModel : public QAbstractTableModel {
public:
    // Each list is indexed by column and may be shorter than the grid is wide, since added columns
    // do not lengthen it; readers must check its size first. An invalid colour or a zero means the
    // cell has no style of its own.
    struct Style {
        std::vector<QColor> backs; // empty unless a cell of the row has its own colour
        std::vector<QColor> fores; // the same for the text colour
        std::vector<char> bolds; // empty unless a cell of the row has a bold font
    };

    using QAbstractTableModel::QAbstractTableModel;

    // A valid parent means a child of a cell, and a flat table has none, so it counts 0 rows
    // there.
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // The header row is drawn like the rest but never becomes the current cell.
        if (!index.isValid() || index.row() == 0)
            return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const auto col = static_cast<size_t>(index.column());
        // Asked for every role of every cell drawn: most grids have no styled rows.
        const Style* style = styles_.empty() ? nullptr : styleOf(index.row());
        switch (role) {
        case Qt::DisplayRole:
            return lines_[static_cast<size_t>(index.row())].cell(index.column());
        case Qt::TextAlignmentRole: {
            const auto& alignments = index.row() == 0 ? headerAlignments_ : alignments_;
            // Needs no range check: resizeCols() keeps both alignment lists exactly as long as the
            // grid is wide.
            return QVariant::fromValue(cellAlignment(alignments[col]));
        }
        case Qt::BackgroundRole:
            // A cell's own colour wins over the grid's. Setting an invalid colour on a cell
            // therefore gives it back the header or body colour.
            if (style && col < style->backs.size() && style->backs[col].isValid())
                return style->backs[col];
            return index.row() == 0 ? headerBack_ : back_;
        case Qt::ForegroundRole:
            if (style && col < style->fores.size() && style->fores[col].isValid())
                return style->fores[col];
            return fore_;
        case Qt::FontRole:
            if (style && col < style->bolds.size() && style->bolds[col]) {
                QFont bold;
                bold.setBold(true); // only the weight: the rest comes from the grid's font
                return bold;
            }
            return {};
        default:
            return {};
        }
    }

    // Adds or removes rows at the end only. The begin and end calls must enclose the change to
    // lines_, with the first and last row affected: going from 5 rows to 3 announces the removal
    // of rows 3 to 4.
    void setRows(int rows)
    {
        const int old = rowCount();
        if (rows > old) {
            beginInsertRows({}, old, rows - 1);
            lines_.resize(static_cast<size_t>(rows));
            endInsertRows();
        } else if (rows < old) {
            beginRemoveRows({}, rows, old - 1);
            lines_.resize(static_cast<size_t>(rows));
            // lower_bound(rows) is the first removed row that has a style. Left behind, the style
            // would show up again on a new row given the same number.
            styles_.erase(styles_.lower_bound(rows), styles_.end());
            endRemoveRows();
        }
    }

    // Adds or removes columns at the right edge, with resizeCols() doing the work between the
    // begin and end calls so that the view sees the old and new counts at the right moments.
    void setCols(int cols)
    {
        const int old = cols_;
        if (cols > old) {
            beginInsertColumns({}, old, cols - 1);
            resizeCols(cols);
            endInsertColumns();
        } else if (cols < old) {
            beginRemoveColumns({}, cols, old - 1);
            resizeCols(cols);
            endRemoveColumns();
        }
    }

    QString text(int row, int col) const
    {
        if (!contains(row, col))
            return {};
        return lines_[static_cast<size_t>(row)].cell(col);
    }

    void setText(int row, int col, const QString& text)
    {
        if (!contains(row, col))
            return;
        lines_[static_cast<size_t>(row)].setCell(col, text);
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }

    // Replaces the rows under the header. The grid widens to the longest row but never narrows:
    // with 4 columns, a longest row of 6 cells gives 6 columns, and one of 2 leaves 4.
    void setBody(const std::vector<QStringList>& rows)
    {
        beginResetModel();
        std::vector<GridRow> lines;
        lines.reserve(rows.size() + 1);
        // The header is copied while lines_ still holds the old rows; replaceBody() overwrites
        // them.
        lines.push_back(header());
        qsizetype cols = 0;
        for (const QStringList& row : rows) {
            cols = std::max(cols, row.size());
            lines.emplace_back(row);
        }
        replaceBody(std::move(lines), static_cast<int>(cols));
        endResetModel();
    }

    // Does the same as setBody() but makes the given vector itself the storage, so the rows are
    // not built again one by one.
    void takeBody(std::vector<GridRow>&& rows)
    {
        beginResetModel();
        int cols = 0;
        for (const GridRow& row : rows)
            cols = std::max(cols, row.size());
        // In place when the rows have room for the header in front of them.
        rows.insert(rows.begin(), header());
        replaceBody(std::move(rows), cols);
        endResetModel();
    }

    int append(const QStringList& cells)
    {
        // Widening comes before beginInsertRows(), because setCols() announces its own change and
        // the two announcements must not overlap.
        if (cells.size() > cols_)
            setCols(static_cast<int>(cells.size()));
        const int row = rowCount();
        beginInsertRows({}, row, row);
        lines_.emplace_back(cells);
        endInsertRows();
        return row;
    }

    // Removes one row and moves the styles below it up with their rows. With styles on rows 2, 3
    // and 5, removing row 3 drops its style, keeps that of row 2 and renumbers 5 to 4.
    void remove(int row)
    {
        if (row < 0 || row >= rowCount())
            return;
        beginRemoveRows({}, row, row);
        lines_.erase(lines_.begin() + row);
        // The row is the map's key and cannot be changed in place, so the styles are moved into a
        // new map.
        std::map<int, Style> moved;
        for (auto& [styled, style] : styles_)
            if (styled != row)
                moved.emplace(styled > row ? styled - 1 : styled, std::move(style));
        styles_.swap(moved);
        endRemoveRows();
    }

    // Sets a column's alignment for the header row or for the body, and redraws only that part.
    void setAlignment(int col, Qt::Alignment alignment, bool header)
    {
        if (col < 0 || col >= cols_)
            return;
        (header ? headerAlignments_ : alignments_)[static_cast<size_t>(col)] = alignment;
        const int first = header ? 0 : 1;
        const int last = header ? 0 : rowCount() - 1;
        // With only a header row the body range would run from 1 to 0, so nothing is signalled.
        if (first < rowCount() && first <= last)
            emit dataChanged(index(first, col), index(last, col), {Qt::TextAlignmentRole});
    }

    void setColors(const QColor& headerBack, const QColor& back, const QColor& fore)
    {
        headerBack_ = headerBack;
        back_ = back;
        fore_ = fore;
        refreshAll();
    }
    QColor headerBack() const { return headerBack_; }
    QColor back() const { return back_; }
    QColor fore() const { return fore_; }

    void setCellBack(int row, int col, const QColor& color)
    {
        setCellStyle(row, col, &Style::backs, color, Qt::BackgroundRole);
    }
    void setCellFore(int row, int col, const QColor& color)
    {
        setCellStyle(row, col, &Style::fores, color, Qt::ForegroundRole);
    }
    void setCellBold(int row, int col, bool bold)
    {
        setCellStyle(row, col, &Style::bolds, static_cast<char>(bold), Qt::FontRole);
    }
    QColor cellFore(int row, int col) const { return cellStyle(row, col, &Style::fores); }
    QColor cellBack(int row, int col) const { return cellStyle(row, col, &Style::backs); }
    bool cellBold(int row, int col) const { return cellStyle(row, col, &Style::bolds); }

private:
    const Style* styleOf(int row) const
    {
        const auto found = styles_.find(row);
        return found == styles_.end() ? nullptr : &found->second;
    }

    // Sets one property of one cell; the member pointer chooses which of the three lists of Style
    // is meant. The row's entry is created on first use, and the list grows to the grid's width
    // with default values, which leave the row's other cells unstyled.
    template <typename Value>
    void setCellStyle(int row, int col, std::vector<Value> Style::*member, const Value& value, int role)
    {
        if (!contains(row, col))
            return;
        auto& values = styles_[row].*member;
        if (values.size() < static_cast<size_t>(cols_))
            values.resize(static_cast<size_t>(cols_));
        values[static_cast<size_t>(col)] = value;
        const QModelIndex cell = index(row, col);
        emit dataChanged(cell, cell, {role});
    }
    // Gives only what was set on the cell itself. A cell drawn in the grid's general colour
    // returns an invalid colour, not the one seen on screen.
    template <typename Value> Value cellStyle(int row, int col, std::vector<Value> Style::*member) const
    {
        const Style* style = contains(row, col) ? styleOf(row) : nullptr;
        if (!style)
            return {};
        const auto& values = style->*member;
        return static_cast<size_t>(col) < values.size() ? values[static_cast<size_t>(col)] : Value();
    }

    bool contains(int row, int col) const { return row >= 0 && row < rowCount() && col >= 0 && col < cols_; }

    // A grid without rows gives an empty header, so that the body rows still start at row 1.
    GridRow header() const { return lines_.empty() ? GridRow() : lines_.front(); }

    // The header row first; the old body rows' styles go with them.
    void replaceBody(std::vector<GridRow>&& lines, int cols)
    {
        lines_ = std::move(lines);
        // upper_bound(0) is the first styled row after the header, so the header's own style
        // survives.
        styles_.erase(styles_.upper_bound(0), styles_.end());
        resizeCols(std::max(cols_, cols));
    }

    // Brings everything kept per column to the new count. Must run between a begin and an end call
    // of the model, since it changes cols_, which columnCount() returns. Styles are only cut,
    // never lengthened; new columns start left-aligned in header and body.
    void resizeCols(int cols)
    {
        if (cols < cols_) {
            for (GridRow& line : lines_)
                line.truncate(cols);
        }
        cols_ = cols;
        const auto size = static_cast<size_t>(cols);
        for (auto& [row, style] : styles_) {
            if (style.backs.size() > size)
                style.backs.resize(size);
            if (style.fores.size() > size)
                style.fores.resize(size);
            if (style.bolds.size() > size)
                style.bolds.resize(size);
        }
        alignments_.resize(size, Qt::AlignLeft);
        headerAlignments_.resize(size, Qt::AlignLeft);
    }

    void refreshAll()
    {
        // An empty grid has no first or last cell to name in the signal.
        if (rowCount() > 0 && cols_ > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols_ - 1));
    }

    std::vector<GridRow> lines_;
    std::map<int, Style> styles_;
    int cols_ = 0;
    std::vector<Qt::Alignment> alignments_;
    std::vector<Qt::Alignment> headerAlignments_;
    QColor headerBack_ = QColor(Qt::lightGray);
    QColor back_ = QColor(Qt::white);
    QColor fore_ = QColor(Qt::black);
};

// Sets up a read-only grid with single-cell selection. Qt's own headers are hidden because row 0
// serves as the header, but they still hold the row heights and column widths.
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexGridModel(this))
{
    setModel(model_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setDefaultSectionSize(twips(defaultWidthTwips));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // A reset forgets where the current cell was, and the header forgets the widths.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // The position is dropped here without a LeaveCell, as the cell it named no longer exists.
        // setModel() has already connected the view's own reset handling, and slots run in the
        // order they were connected, so the widths are set after it.
        row_ = -1;
        col_ = -1;
        applyWidths();
    });
    // This runs inside the model's endInsertColumns(), before setCols() or addRow() has resized
    // widths_; that is why applyWidths() resizes the list itself.
    connect(model_, &QAbstractItemModel::columnsInserted, this, &FlexGrid::applyWidths);

    // The runtime's grid starts with a header row and one row under it, in two columns.
    setCols(2);
    setRows(2);
}

int FlexGrid::rows() const
{
    return model_->rowCount();
}

int FlexGrid::cols() const
{
    return model_->columnCount();
}

void FlexGrid::setRows(int rows)
{
    model_->setRows(std::max(0, rows));
}

void FlexGrid::setCols(int cols)
{
    cols = std::max(0, cols);
    model_->setCols(cols);
    // Cuts the widths of removed columns, so a column added again later starts at the default
    // width.
    widths_.resize(static_cast<size_t>(cols), 0);
}

QString FlexGrid::textMatrix(int row, int col) const
{
    return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    model_->setText(row, col, text);
}

// Leaves no current cell: row() and col() return -1 until one is chosen again.
void FlexGrid::setBodyRows(const std::vector<QStringList>& rows)
{
    model_->setBody(rows);
    widths_.resize(static_cast<size_t>(cols()), 0);
    applyWidths();
}

// The caller's vector is used up and its contents must not be relied on afterwards.
void FlexGrid::takeBodyRows(std::vector<GridRow>&& rows)
{
    model_->takeBody(std::move(rows));
    widths_.resize(static_cast<size_t>(cols()), 0);
    applyWidths();
}

int FlexGrid::addRow(const QStringList& cells)
{
    const int row = model_->append(cells);
    widths_.resize(static_cast<size_t>(cols()), 0);
    return row;
}

void FlexGrid::removeRow(int row)
{
    model_->remove(row);
}

void FlexGrid::setColWidth(int col, int twipsWidth)
{
    if (col < 0 || col >= cols())
        return;
    // Kept in twips, not pixels, so that colWidth() returns what was set without rounding and
    // applyWidths() can restore it after a reset.
    widths_[static_cast<size_t>(col)] = std::max(0, twipsWidth);
    setColumnWidth(col, twips(widths_[static_cast<size_t>(col)]));
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    const int width = widths_[static_cast<size_t>(col)];
    // Entries added to widths_ start at 0, which reads as the default width.
    return width > 0 ? width : defaultWidthTwips;
}

void FlexGrid::applyWidths()
{
    widths_.resize(static_cast<size_t>(cols()), 0);
    for (int col = 0; col < cols(); ++col)
        setColumnWidth(col, twips(colWidth(col)));
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    model_->setAlignment(col, alignment, false);
}

void FlexGrid::setHeaderAlignment(int col, Qt::Alignment alignment)
{
    model_->setAlignment(col, alignment, true);
}

void FlexGrid::setHeaderBackColor(const QColor& color)
{
    // setColors() takes all three colours at once, so each setter passes the other two back
    // unchanged.
    model_->setColors(color, model_->back(), model_->fore());
}

void FlexGrid::setBackColor(const QColor& color)
{
    model_->setColors(model_->headerBack(), color, model_->fore());
    // The space below the last row shows the same colour as the cells.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, color);
    viewport()->setPalette(palette);
}

void FlexGrid::setForeColor(const QColor& color)
{
    model_->setColors(model_->headerBack(), model_->back(), color);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    model_->setCellBack(row, col, color);
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    model_->setCellFore(row, col, color);
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    model_->setCellBold(row, col, bold);
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    return model_->cellBack(row, col);
}

QColor FlexGrid::cellForeColor(int row, int col) const
{
    return model_->cellFore(row, col);
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    return model_->cellBold(row, col);
}

int FlexGrid::row() const
{
    return row_;
}

int FlexGrid::col() const
{
    return col_;
}

void FlexGrid::setCurrentCell(int row, int col)
{
    const QModelIndex cell = model_->index(row, col);
    // A position outside the grid gives an invalid index and so clears the current cell, which
    // emits LeaveCell if there was one.
    if (cell.isValid())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearCurrentIndex();
}

// Turns Qt's change of current cell into the pair of signals. Moving from row 2 to row 3,
// LeaveCell goes out while row() still returns 2, and EnterCell once it returns 3. Coming from no
// cell gives only EnterCell, and going to none only LeaveCell.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.row() == row_ && current.column() == col_)
        return;
    if (row_ >= 0)
        emit LeaveCell();
    row_ = current.isValid() ? current.row() : -1;
    col_ = current.isValid() ? current.column() : -1;
    if (row_ >= 0)
        emit EnterCell();
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // Recorded before the base class moves the current cell, so the pressed position is already
    // set when LeaveCell and EnterCell go out. A press on the empty space gives -1 for both.
    const QModelIndex cell = indexAt(event->position().toPoint());
    mouseRow_ = cell.isValid() ? cell.row() : -1;
    mouseCol_ = cell.isValid() ? cell.column() : -1;
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Comes after the base class has finished, and also for a release over the empty space;
    // mouseRow_ and mouseCol_ still name the cell where the button went down.
    if (event->button() == Qt::LeftButton)
        emit Click();
}

// Qt sends press, release, double-click and release, so a double click normally emits Click,
// DblClick and Click again.
void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

} // namespace platform
