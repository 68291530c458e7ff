#pragma once

#include <QString>

#include <vector>

#include "db/connection.h"
#include "platform/combo_entry.h"

namespace db {

// The entries of a drop-down list from the rows of a read: each shows the
// listField's text and keeps the boundColumn's value as its key, in row order.
// A column the rows do not have is a failure.
std::vector<platform::ComboEntry> comboEntries(const Rows& rows, const QString& listField, const QString& boundColumn);

} // namespace db
