#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

namespace db {

// How long a statement waits for a file another program holds busy.
enum class Timeout {
    ProviderDefault, // windows that set no time-out
    Connection90, // a connection time-out of 90 seconds
    Command90, // a command time-out of 90 seconds
};

// One row of a read; fields are read by column name.
class Row {
public:
    explicit Row(QSqlRecord record);

    // The field's value; a column the result does not have is a failure.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    // The field at a position, for one-value reads such as a largest key.
    QVariant column(int index) const;

private:
    QSqlRecord record_;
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

// A window's own connection to the database file. Every value goes into a
// statement as a bound parameter; no value is ever spliced into statement text.
class Connection {
public:
    explicit Connection(const QString& name);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the database file (closing this connection first if it is open).
    // A missing, locked or damaged file is a failure that names the file and how
    // to create it; the program never creates the database itself.
    void open(Timeout timeout = Timeout::ProviderDefault);
    bool isOpen() const;
    void close();

    Rows query(const QString& sql, const QVariantList& params = {}) const;

    // One statement in a transaction of its own; returns the rows it changed.
    int execute(const QString& sql, const QVariantList& params = {}) const;

    // Executes the statement inside an open transaction, then asks the question:
    // Yes commits, No rolls back. Returns whether the change was committed.
    bool executeThenConfirm(const QString& sql, const QVariantList& params, const QString& question,
                            const QString& title) const;

    // A new key: the largest value maxSql returns plus 1, or `first` when there is
    // none. Refuses, writing nothing, when the number would pass 32767.
    qint16 newKey(const QString& what, const QString& maxSql, const QVariantList& params = {}, int first = 1) const;

    QSqlDatabase database() const;

private:
    QString name_;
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
    QSqlDatabase database_;
    bool open_ = false;
};

} // namespace db
