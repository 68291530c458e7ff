/*
 * Wraps the savepoint statements so that leaving the scope without release() or rollback() undoes
 * the work.
 */
#include "db/savepoint.h"

namespace db {

Savepoint::Savepoint(Transaction& transaction)
    : transaction_(transaction)
{
    transaction_.exec(QStringLiteral("SAVEPOINT korvane_row"));
    open_ = true;
}

Savepoint::~Savepoint()
{
    if (!open_)
        return;
    try {
        // ROLLBACK TO leaves the savepoint itself on the stack; RELEASE then removes it.
        transaction_.exec(QStringLiteral("ROLLBACK TO korvane_row"));
        transaction_.exec(QStringLiteral("RELEASE korvane_row"));
    } catch (...) {
        // The transaction itself then rolls back everything when it ends.
    }
}

void Savepoint::rollback()
{
    // Cleared first, so that the destructor does not try again when a statement here throws.
    open_ = false;
    transaction_.exec(QStringLiteral("ROLLBACK TO korvane_row"));
    transaction_.exec(QStringLiteral("RELEASE korvane_row"));
}

void Savepoint::release()
{
    transaction_.exec(QStringLiteral("RELEASE korvane_row"));
    // Cleared last: if RELEASE throws, the destructor still undoes the work.
    open_ = false;
}

} // namespace db
