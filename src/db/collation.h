#pragma once

struct sqlite3;

namespace db {

// Compares two names as the database does: letters are equal without regard to
// case in every alphabet ("ĐÀ NẴNG" equals "Đà Nẵng"), and names that differ
// otherwise come in the alphabetical order of the user's language. The texts are
// UTF-8, as SQLite hands them over.
int compareNames(const char* a, int lengthA, const char* b, int lengthB);

// Replaces SQLite's ASCII-only NOCASE on the handle by compareNames. Returns
// SQLite's result code.
int installNameCollation(sqlite3* handle);

} // namespace db
