#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// The cells of one grid row up to its last cell that is not null (a null cell
// stays apart from an empty one). A row of null cells holds no list at all, so
// that a grid of millions of empty rows takes a pointer for each.
class GridRow {
public:
    GridRow() = default;
    explicit GridRow(QStringList cells);
    GridRow(const GridRow& other);
    GridRow& operator=(const GridRow& other);
    GridRow(GridRow&&) noexcept = default;
    GridRow& operator=(GridRow&&) noexcept = default;

    // Cells past the last one kept are null.
    QString cell(int col) const { return cells_ ? cells_->value(col) : QString(); }
    void setCell(int col, const QString& text);
    // The cells kept: up to the last that is not null, or one set null since.
    int size() const { return cells_ ? static_cast<int>(cells_->size()) : 0; }
    // Drops the cells from `count` on.
    void truncate(int count);

private:
    std::unique_ptr<QStringList> cells_;
};

} // namespace platform
