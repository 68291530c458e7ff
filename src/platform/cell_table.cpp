/*
 * Values are kept as small tagged cells, one vector per column: a number sits in its cell, while a
 * text or any other value leaves only a position in one of two shared stores. Appending extends
 * the store and the column together, and valueOf turns a cell back into a QVariant. A row must be
 * filled from column 0 on, since that append is what counts it.
 */
#include "platform/cell_table.h"

#include <QString>

#include <algorithm>

namespace platform {

// A negative count would become a huge size_t in the cast, so it is raised to 0 first.
CellTable::CellTable(int columns)
    : columns_(static_cast<size_t>(std::max(0, columns)))
{
}

CellTable CellTable::fromRows(std::vector<std::vector<QVariant>> rows)
{
    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    CellTable table(static_cast<int>(columns));
    for (auto& column : table.columns_)
        column.reserve(rows.size());
    for (auto& row : rows) {
        // Padding a short row with invalid variants, which otherCell stores as Missing, keeps all
        // columns equally long, so one row index fits each of them.
        row.resize(columns);
        for (size_t column = 0; column < columns; ++column)
            table.appendValue(static_cast<int>(column), row[column]);
    }
    // Rows without a single cell never reach append and so go uncounted there; this sets the count
    // for them too.
    table.rows_ = static_cast<int>(rows.size());
    return table;
}

void CellTable::append(int column, const Cell& cell)
{
    if (column == 0)
        ++rows_;
    columns_[static_cast<size_t>(column)].push_back(cell);
}

void CellTable::appendNull(int column)
{
    Cell cell;
    cell.kind = Kind::Null;
    append(column, cell);
}

void CellTable::appendInteger(int column, qint64 value)
{
    Cell cell;
    cell.kind = Kind::Integer;
    cell.integer = value;
    append(column, cell);
}

void CellTable::appendReal(int column, double value)
{
    Cell cell;
    cell.kind = Kind::Real;
    cell.real = value;
    append(column, cell);
}

void CellTable::appendText(int column, const char* utf8, qsizetype size)
{
    Cell cell;
    cell.kind = Kind::Text;
    cell.size = static_cast<std::int32_t>(size);
    // The offset is taken before the bytes go in: "ab" then "cde" get offsets 0 and 2. Unlike a
    // pointer, it stays valid when bytes_ grows and moves.
    cell.offset = static_cast<qint64>(bytes_.size());
    bytes_.append(utf8, static_cast<size_t>(size));
    append(column, cell);
}

void CellTable::appendValue(int column, const QVariant& value)
{
    append(column, otherCell(value));
}

CellTable::Cell CellTable::otherCell(const QVariant& value)
{
    Cell cell;
    if (!value.isValid())
        return cell;
    // Only a null of type QString becomes Kind::Null, because valueOf gives that type back; a null
    // of another type goes to others_ and keeps its type.
    if (value.isNull() && value.typeId() == QMetaType::QString) {
        cell.kind = Kind::Null;
        return cell;
    }
    cell.kind = Kind::Other;
    cell.other = static_cast<qint64>(others_.size());
    others_.push_back(value);
    return cell;
}

QVariant CellTable::valueOf(const Cell& cell) const
{
    switch (cell.kind) {
    case Kind::Missing:
        return {};
    case Kind::Null:
        return QVariant(QMetaType::fromType<QString>());
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(cell.integer));
    case Kind::Real:
        return QVariant(cell.real);
    case Kind::Text:
        return QVariant(QString::fromUtf8(bytes_.data() + cell.offset, cell.size));
    case Kind::Other:
        return others_[static_cast<size_t>(cell.other)];
    }
    return {};
}

QVariant CellTable::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return valueOf(columns_[static_cast<size_t>(column)][static_cast<size_t>(row)]);
}

bool CellTable::isNull(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return true;
    const Cell& cell = columns_[static_cast<size_t>(column)][static_cast<size_t>(row)];
    switch (cell.kind) {
    case Kind::Missing:
    case Kind::Null:
        return true;
    case Kind::Other:
        return others_[static_cast<size_t>(cell.other)].isNull();
    default:
        return false;
    }
}

void CellTable::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0)
        return;
    // An added column gets a Missing cell for each existing row, so the assignment below finds its
    // row.
    while (columnCount() <= column)
        columns_.emplace_back(static_cast<size_t>(rows_));
    // What the old cell pointed to stays in its store, so the positions held by other cells do not
    // shift.
    columns_[static_cast<size_t>(column)][static_cast<size_t>(row)] = otherCell(value);
}

std::vector<QVariant> CellTable::takeLastColumn()
{
    std::vector<QVariant> values;
    if (columns_.empty())
        return values;
    values.reserve(columns_.back().size());
    for (const Cell& cell : columns_.back())
        values.push_back(valueOf(cell));
    // The values are copied out before the column goes; rows_ is unchanged, even when no column is
    // left.
    columns_.pop_back();
    return values;
}

} // namespace platform
