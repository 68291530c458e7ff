/*
 * Checks by number whether an operation row still exists, and turns a missing one into an
 * exception that stops the caller's write.
 */
#include "entry/stored_operation.h"

#include "db/connection.h"
#include "platform/failure.h"

namespace entry {

bool operationStored(const db::Connection& connection, qint16 optid)
{
    // Selecting a constant is enough, since only the presence of a row counts.
    return !connection.query(QStringLiteral("select 1 from fishoperation where optid = ?"), {optid}).isEmpty();
}

void requireStoredOperation(const db::Connection& connection, qint16 optid, const QString& consequence)
{
    if (!operationStored(connection, optid))
        throw platform::Failure(QStringLiteral("Operation %1 is no longer in the database, so %2. Nothing was saved.")
                                    .arg(optid)
                                    .arg(consequence));
}

} // namespace entry
