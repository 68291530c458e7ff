/*
 * Deletes an operation's rows from seven tables in one transaction, committed after the last
 * delete; table names are put into the statement because SQL cannot bind them, while optid is
 * bound.
 */
#include "search/operation_removal.h"

#include "db/connection.h"

namespace search {

void removeOperation(const db::Connection& connection, qint16 optid)
{
    static const char* const tables[] = {"fishoperation", "gonad",  "gonad_detail", "group_composition",
                                         "group_main",    "length", "length_detail"};
    db::Transaction transaction(connection);
    for (const char* table : tables)
        transaction.exec(QStringLiteral("delete from %1 where optid = ?").arg(QLatin1String(table)), {optid});
    transaction.commit();
}

} // namespace search
