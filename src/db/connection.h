#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

#include "platform/cell_table.h"
#include "platform/failure.h"

struct sqlite3;

namespace db {

// How long a statement waits for a file another program holds busy.
enum class Timeout {
    ProviderDefault, // windows that set no time-out
    Connection90, // a connection time-out of 90 seconds
    Command90, // a command time-out of 90 seconds
};

// One row of a read; fields are read by column name (in any letter case).
class Row {
public:
    // The fields of all rows of one read, one row after another: one block for
    // the whole read rather than one list per row.
    struct Fields {
        QStringList columns;
        QVariantList values;
    };

    // The row that starts at position first of the read's fields.
    Row(std::shared_ptr<const Fields> fields, qsizetype first);

    // The field's value; a column the result does not have is a failure.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    // The field at a position, for one-value reads such as a largest key.
    const QVariant& column(int index) const;
    // The position of a column, so a loop over many rows looks its name up once;
    // a column the result does not have is a failure.
    int columnIndex(const QString& column) const;

private:
    std::shared_ptr<const Fields> fields_;
    qsizetype first_ = 0;
};

// All rows of a read at once, so the count is exact.
class Rows {
public:
    int count() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    const Row& operator[](int index) const { return rows_.at(static_cast<size_t>(index)); }
    const Row& first() const { return rows_.at(0); }
    std::vector<Row>::const_iterator begin() const { return rows_.begin(); }
    std::vector<Row>::const_iterator end() const { return rows_.end(); }

    void append(Row row) { rows_.push_back(std::move(row)); }

private:
    std::vector<Row> rows_;
};

class Statements;

// Where the key of a new row comes from: what it numbers (named when the numbers
// run out) and the read of the largest stored one.
struct KeyRule {
    QString what;
    QString maxSql;
};

// A statement refused because of the database file itself (in use by another
// program, read-only, its disk full, damaged, unreadable) rather than the row
// it wrote. cause() names that, without what it meant for the action.
class FileFault : public platform::Failure {
public:
    FileFault(const QString& cause, const QString& outcome, const QString& detail);
    const QString& cause() const { return cause_; }

private:
    QString cause_;
};

// A window's own connection to the database file. Every value goes into a
// statement as a bound parameter; no value is ever spliced into statement text.
//
// While another program holds the file, a statement waits for it up to the
// window's time-out; after half a second the Prompter shows that the program is
// waiting and lets the user stop. Stopping or running out of time fails the
// action, and nothing of it is written.
class Connection {
public:
    // name says whose connection it is; each connection is named apart from
    // every other one, also from another of the same name.
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file (closing this connection first if it is open; no
    // other connection is touched).
    // Each cause of failure has its own message naming the file: missing, not a
    // Korvane database, damaged, in use by another program, not writable, disk
    // full. The program never creates the database itself.
    void open(Timeout timeout = Timeout::ProviderDefault);
    bool isOpen() const;
    void close();

    // Why nothing can be written to the open database, or empty when it can be.
    QString whyReadOnly() const;

    Rows query(const QString& sql, const QVariantList& params = {}) const;
    // The same read as a table of cells in the statement's column order: for long
    // lists, which take their columns by position.
    platform::CellTable queryCells(const QString& sql, const QVariantList& params = {}) const;

    // One statement in a transaction of its own; returns the rows it changed.
    int execute(const QString& sql, const QVariantList& params = {}) const;

    // Executes the statement inside an open transaction, then asks the question:
    // Yes commits, No rolls back. Returns whether the change was committed.
    bool executeThenConfirm(const QString& sql, const QVariantList& params, const QString& question,
                            const QString& title) const;

    // A new key: the largest value maxSql returns plus 1, or `first` when there is
    // none. Refuses, writing nothing, when the number would pass 32767. Inside an
    // open transaction the read is part of it, so no other program can take the
    // number before the commit.
    qint16 newKey(const QString& what, const QString& maxSql, const QVariantList& params = {}, int first = 1) const;
    qint16 newKey(const KeyRule& key) const { return newKey(key.what, key.maxSql); }

    // Inserts one row whose first value is a new key, computed inside the insert's
    // own transaction; returns the key.
    qint16 insertWithNewKey(const KeyRule& key, const QString& sql, const QVariantList& values) const;

    // The same as an execute-then-confirm write; returns the key, or 0 when the
    // answer was No and nothing was stored.
    qint16 insertWithNewKeyThenConfirm(const KeyRule& key, const QString& sql, const QVariantList& values,
                                       const QString& question, const QString& title) const;

    QSqlDatabase database() const;

private:
    friend class Transaction;
    friend class Savepoint;

    sqlite3* handle() const;
    // Runs one statement to its end; returns the rows it changed.
    int run(const QString& sql, const QVariantList& params = {}) const;
    // A connection the file could not be written through when it opened is opened
    // again before a write, so a permission given back meanwhile takes effect.
    void reopenIfReadOnly() const;
    void keepStatistics(bool hasStatisticsTable) const;

    QString name_;
    Timeout timeout_ = Timeout::ProviderDefault;
    mutable sqlite3* handle_ = nullptr;
    mutable std::unique_ptr<Statements> statements_;
};

// The largest number a numeric key can take.
constexpr int largestKey = 32767;

// A computed key as a 16-bit number; past 32767 it is refused, naming `what`.
qint16 checkedKey(long long key, const QString& what);

// The key that follows `largest` (a read's value), or `first` when there is no
// positive one; refuses past the 16-bit limit.
qint16 keyAfter(const QVariant& largest, const QString& what, int first = 1);

// The same number unchecked, for callers that give a run of keys at once and
// refuse the whole run themselves.
long long followingKey(const QVariant& largest, int first = 1);

// A write transaction (BEGIN IMMEDIATE) that rolls back unless committed.
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    int exec(const QString& sql, const QVariantList& params = {});
    void commit();

private:
    friend class Savepoint;

    const Connection& connection_;
    bool open_ = false;
};

// A savepoint inside a transaction: released when it is committed, rolled back
// to (keeping what the transaction wrote before it) otherwise.
class Savepoint {
public:
    explicit Savepoint(Transaction& transaction);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void commit();

private:
    Transaction& transaction_;
    bool open_ = true;
};

// How long a statement waits for a busy file before it shows that it waits, and
// (when not 0) instead of the window's own time-out; for tests.
void setBusyWaits(int noticeAfterMilliseconds, int timeoutMilliseconds = 0);

} // namespace db
