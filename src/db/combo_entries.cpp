#include "db/combo_entries.h"

namespace db {

std::vector<platform::ComboEntry> comboEntries(const Rows& rows, const QString& listField, const QString& boundColumn)
{
    std::vector<platform::ComboEntry> entries;
    if (rows.isEmpty())
        return entries;
    // Every row of a read has the same columns.
    const int listIndex = rows.first().columnIndex(listField);
    const int boundIndex = rows.first().columnIndex(boundColumn);
    entries.reserve(static_cast<size_t>(rows.count()));
    for (const Row& row : rows) {
        const QVariant& shown = row.column(listIndex);
        // Most lists show a text column: share its string instead of converting it.
        entries.push_back(
            {shown.typeId() == QMetaType::QString ? *static_cast<const QString*>(shown.constData()) : shown.toString(),
             row.column(boundIndex)});
    }
    return entries;
}

} // namespace db
