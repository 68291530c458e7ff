#include "db/combo_entries.h"

namespace db {

std::vector<platform::ComboEntry> comboEntries(const Rows& rows, const QString& listField, const QString& boundColumn)
{
    std::vector<platform::ComboEntry> entries;
    entries.reserve(static_cast<size_t>(rows.count()));
    for (const Row& row : rows)
        entries.push_back({row.text(listField), row.value(boundColumn)});
    return entries;
}

} // namespace db
