#include "db/grid_rows.h"

namespace db {

std::vector<std::vector<QVariant>> gridRows(const Rows& rows, const QStringList& columns)
{
    std::vector<std::vector<QVariant>> table;
    table.reserve(static_cast<size_t>(rows.count()));
    for (const Row& row : rows) {
        std::vector<QVariant> values;
        values.reserve(static_cast<size_t>(columns.size()));
        for (const QString& column : columns)
            values.push_back(row.value(column));
        table.push_back(std::move(values));
    }
    return table;
}

std::vector<QVariant> columnValues(const Rows& rows, const QString& column)
{
    std::vector<QVariant> values;
    values.reserve(static_cast<size_t>(rows.count()));
    for (const Row& row : rows)
        values.push_back(row.value(column));
    return values;
}

} // namespace db
