/*
 * Keeps a row no longer than its content needs: a null tail is cut before storing, and the list is
 * created only when a cell that is not null arrives.
 */
#include "platform/grid_row.h"

namespace platform {

GridRow::GridRow(QStringList cells)
{
    // Only the null tail goes: "a", null, "", null keeps three cells, since an empty string is not
    // null.
    qsizetype kept = cells.size();
    while (kept > 0 && cells[kept - 1].isNull())
        --kept;
    if (kept == 0)
        return;
    if (kept < cells.size()) {
        cells.resize(kept);
        cells.squeeze();
    }
    cells_ = std::make_unique<QStringList>(std::move(cells));
}

GridRow::GridRow(const GridRow& other)
    : cells_(other.cells_ ? std::make_unique<QStringList>(*other.cells_) : nullptr)
{
}

GridRow& GridRow::operator=(const GridRow& other)
{
    if (this != &other)
        cells_ = other.cells_ ? std::make_unique<QStringList>(*other.cells_) : nullptr;
    return *this;
}

void GridRow::setCell(int col, const QString& text)
{
    if (col < size()) {
        (*cells_)[col] = text;
        return;
    }
    if (text.isNull())
        return;
    if (!cells_)
        cells_ = std::make_unique<QStringList>();
    // Cells between the old end and col come out null: setting column 4 of a two-cell row gives
    // size 5, with 2 and 3 null.
    cells_->resize(col + 1);
    (*cells_)[col] = text;
}

void GridRow::truncate(int count)
{
    if (count <= 0)
        cells_.reset();
    else if (size() > count)
        cells_->resize(count);
}

} // namespace platform
