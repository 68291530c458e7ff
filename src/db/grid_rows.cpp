/*
 * Copies a read's rows into plain lists of values, finding each column's position once from the
 * first row so that the loop over the rows takes fields by position.
 */
#include "db/grid_rows.h"

namespace db {

namespace {

// The positions of the named columns; every row of a read has the same columns.
std::vector<int> columnIndexes(const Rows& rows, const QStringList& columns)
{
    std::vector<int> indexes;
    // Names are looked up in the first row, so with no rows there is nothing to ask and the table
    // comes out empty.
    if (rows.isEmpty())
        return indexes;
    indexes.reserve(static_cast<size_t>(columns.size()));
    for (const QString& column : columns)
        indexes.push_back(rows.first().columnIndex(column));
    return indexes;
}

} // namespace

std::vector<std::vector<QVariant>> gridRows(const Rows& rows, const QStringList& columns)
{
    const std::vector<int> indexes = columnIndexes(rows, columns);
    std::vector<std::vector<QVariant>> table;
    table.reserve(static_cast<size_t>(rows.count()));
    for (const Row& row : rows) {
        std::vector<QVariant> values;
        values.reserve(indexes.size());
        for (const int index : indexes)
            values.push_back(row.column(index));
        table.push_back(std::move(values));
    }
    return table;
}

} // namespace db
