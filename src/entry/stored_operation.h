#pragma once

#include <QString>
#include <QtGlobal>

namespace db {
class Connection;
}

namespace entry {

bool operationStored(const db::Connection& connection, qint16 optid);

// Refuses, writing nothing, when another program removed the operation: the
// failure reads "Operation <optid> is no longer in the database, so
// <consequence>. Nothing was saved." Called inside the write's transaction, so the
// operation cannot go between the check and the commit.
void requireStoredOperation(const db::Connection& connection, qint16 optid, const QString& consequence);

} // namespace entry
