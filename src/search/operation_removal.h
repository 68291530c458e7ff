#pragma once

#include <QtGlobal>

namespace db {
class Connection;
}

namespace search {

// Removes a fishing operation with everything recorded for it: its row and its
// rows in the six sample tables go together or not at all, so no sample is left
// behind for the next operation that gets the same number.
void removeOperation(const db::Connection& connection, qint16 optid);

} // namespace search
