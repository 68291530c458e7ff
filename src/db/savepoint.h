#pragma once

#include "db/connection.h"

namespace db {

// A savepoint inside an open transaction: the statements run after it are kept
// when it is released and undone, leaving the transaction open and everything
// before the savepoint in place, when it is destroyed unreleased. Writing many
// rows in one transaction with a savepoint per row keeps the rows before a
// failing one without the cost of a commit per row.
class Savepoint {
public:
    explicit Savepoint(Transaction& transaction);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();
    // Undoes the statements since the savepoint; a failure to do so is thrown, so
    // that the transaction is never committed with part of them.
    void rollback();

private:
    Transaction& transaction_;
    bool open_ = false;
};

} // namespace db
