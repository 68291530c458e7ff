#pragma once

struct sqlite3;

namespace db {

// Registers the aggregate exactsum(x) on the handle: sum() with a compensated
// (Neumaier) addition, so that thousands of three-decimal amounts add up to the
// exact sum's 15 digits, where plain addition drifts. Like sum(), it gives NULL
// over no values and an integer when every value is one. Returns SQLite's
// result code.
int installCompensatedSum(sqlite3* handle);

} // namespace db
