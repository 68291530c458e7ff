#pragma once

#include <QStringList>

namespace db {

// The statements that create the sixteen tables (schema.sql, compiled in).
const char* schemaSql();

// The names of the sixteen tables, as schema.sql spells them.
const QStringList& tableNames();

} // namespace db
