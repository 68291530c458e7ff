/*
 * Opens a SQLite file through Qt's driver, takes the raw handle out of it and runs statements on
 * that handle directly. A read or write goes from Connection to a Statement, which borrows a
 * prepared statement from the connection's Statements cache, binds the values, steps through the
 * rows and resets it, so results are complete before the call returns. Failures of preparing,
 * binding and stepping meet in engineFailed, which turns SQLite's code into a message for the
 * user. Transaction and Savepoint undo their work in their destructors unless commit ran. SQLite
 * holds a pointer to the BusyWait inside Statements, so the busy handler has to be detached before
 * Statements is destroyed.
 */
#include "db/connection.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <sqlite3.h>
#include <unistd.h>

#include "db/collation.h"
#include "db/compensated_sum.h"
#include "db/location.h"
#include "db/schema.h"
#include "platform/failure.h"
#include "platform/prompter.h"

using platform::Failure;

namespace db {

namespace {

// Both are milliseconds. The notice delay is read at each busy retry, the time-out when a
// connection opens; an override of 0 leaves the time-out to the connection's Timeout.
int noticeAfter = 500;
int timeoutOverride = 0;

// Inside single quotes a shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
QString shellQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// The setup command that works from where the program was started: the one
// beside the running program, else the one on the PATH.
QString howToCreate(const QString& path)
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("korvane-initdb"));
    QString program = QFileInfo(beside).isExecutable() ? beside : QStandardPaths::findExecutable("korvane-initdb");
    if (program.isEmpty())
        program = QStringLiteral("korvane-initdb");
    return QStringLiteral("To create a new database there, run: %1 %2").arg(shellQuoted(program), shellQuoted(path));
}

// Asks with the effective user's rights, the ones that count when SQLite opens the file. A path
// that does not exist also gives false.
bool mayWrite(const QString& path)
{
    return ::euidaccess(QFile::encodeName(path).constData(), W_OK) == 0;
}

bool mayRead(const QString& path)
{
    return ::euidaccess(QFile::encodeName(path).constData(), R_OK) == 0;
}

enum class Cause { Busy, ReadOnly, Full, Damaged, CannotRead, Other };

// Expects the extended result code: the shared-memory case is an I/O error by its low byte and
// would end as Other if it were not tested before the mask.
Cause causeOf(int code, const QString& path)
{
    // The shared-memory file beside the database cannot grow: its disk is full.
    if (code == SQLITE_IOERR_SHMSIZE)
        return Cause::Full;
    // The low byte of an extended code is the primary one: SQLITE_BUSY_SNAPSHOT is 517, that is 5
    // + 2 * 256, and 517 & 0xff gives 5, SQLITE_BUSY.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return Cause::ReadOnly;
    case SQLITE_FULL:
        return Cause::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Cause::Damaged;
    case SQLITE_CANTOPEN:
        // The file itself, or the files beside it that the database needs.
        return mayRead(path) ? Cause::ReadOnly : Cause::CannotRead;
    default:
        return Cause::Other;
    }
}

// One message per cause, each naming the file. Only a damaged file suggests
// creating a new database; a busy, read-only or full one is healthy.
[[noreturn]] void engineFailed(int code, const QString& engine, bool opening)
{
    const QString path = databasePath();
    // An open has no user data to lose, so it says nothing about saving. The leading space
    // matters, because FileFault joins cause and outcome without a separator.
    const QString nothingSaved = opening ? QString() : QStringLiteral(" Nothing was saved.");
    switch (causeOf(code, path)) {
    case Cause::Busy:
        if (opening)
            throw FileFault(QStringLiteral("The database file \"%1\" is in use by another program. Try again when "
                                           "that program has finished with it.")
                                .arg(path),
                            QString(), engine);
        throw FileFault(QStringLiteral("The database is in use by another program."), nothingSaved,
                        QStringLiteral("The database file is \"%1\"; try again when the other program has finished "
                                       "with it. (%2)")
                            .arg(path, engine));
    case Cause::ReadOnly:
        throw FileFault(QStringLiteral("The database file \"%1\" cannot be written: check the permissions of the "
                                       "file and its folder.")
                            .arg(path),
                        nothingSaved, engine);
    case Cause::Full:
        throw FileFault(QStringLiteral("The disk that holds the database file \"%1\" is full.").arg(path), nothingSaved,
                        engine);
    case Cause::Damaged:
        throw FileFault(
            QStringLiteral("The database file \"%1\" is damaged.").arg(path), nothingSaved,
            engine + QStringLiteral("\n\n") + howToCreate(path) +
                QStringLiteral(" (after moving the damaged file away; keep it, it may still be repaired)."));
    case Cause::CannotRead:
        throw FileFault(QStringLiteral("The database file \"%1\" cannot be read: check the permissions of the file "
                                       "and its folder.")
                            .arg(path),
                        QString(), engine);
    case Cause::Other:
        break;
    }
    // Causes without advice of their own are thrown as a plain Failure, so a handler for FileFault
    // does not catch them.
    if (opening)
        throw Failure(QStringLiteral("The database file \"%1\" cannot be opened.").arg(path), engine);
    throw Failure(QStringLiteral("The database file \"%1\" could not carry out the action.%2").arg(path, nothingSaved),
                  engine);
}

// SQLite makes the -wal and -shm files with the permissions of the database
// file. A file made while the database was read-only stays read-only after the
// database is writable again, and the database with it; give it the database's
// permissions back.
void mendJournalPermissions(const QString& path)
{
    // When the database itself is read-only for the user, its journal files are rightly so too and
    // stay as they are.
    if (!mayWrite(path))
        return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const QString journal = path + QLatin1String(suffix);
        if (QFileInfo::exists(journal) && !mayWrite(journal))
            QFile::setPermissions(journal, QFile::permissions(path));
    }
}

// State of one wait, shared by the busy handler, which SQLite calls with a pointer to it, and the
// engine-call brackets in Statements, which reset it. Its address must stay valid while the
// handler is installed.
struct BusyWait {
    QString path;
    int timeout = 0;
    QElapsedTimer waited;
    bool noticeShown = false;
    bool stopped = false;
};

// SQLite's busy handler: sleep a little and try again, up to the time-out. After
// the first half second the user sees that the program waits and may stop it;
// the notice is modal, so no other action of the program can start meanwhile.
int waitWhileBusy(void* data, int)
{
    auto* wait = static_cast<BusyWait*>(data);
    // The clock starts at the first busy answer of an engine call, not at the call itself, so time
    // spent on real work does not count towards the time-out.
    if (!wait->waited.isValid())
        wait->waited.start();
    const qint64 waited = wait->waited.elapsed();
    // Returning 0 makes SQLite give up, and the waiting call then fails with SQLITE_BUSY. A stop
    // by the user therefore reaches the caller as the same "in use" error as a time-out.
    if (wait->stopped || waited >= wait->timeout)
        return 0;
    if (waited >= noticeAfter) {
        try {
            platform::Prompter& prompter = platform::Prompter::current();
            if (!wait->noticeShown) {
                // Set before beginWait, so that endEngineCall still ends the notice if beginWait
                // throws half-way.
                wait->noticeShown = true;
                prompter.beginWait(QStringLiteral("The database file \"%1\" is in use by another program.\n\nKorvane "
                                                  "is waiting for it to become free.")
                                       .arg(wait->path),
                                   QStringLiteral("Waiting for the database"));
            }
            if (!prompter.keepWaiting()) {
                wait->stopped = true;
                return 0;
            }
        } catch (...) {
            // An exception must not travel through SQLite's C code, which called this function; it
            // is turned into a stop instead.
            wait->stopped = true;
            return 0;
        }
    }
    // Short sleeps catch the usual brief lock quickly; once the notice is due, longer ones
    // suffice. With the default of 500 ms that is at most about 100 tries before the notice
    // appears.
    QThread::msleep(waited < noticeAfter ? 5 : 20);
    return 1;
}

// Qt 6's QVariant::isNull does not ask the value it holds, so a null QString, a null QByteArray or
// an invalid date is looked for by type. An empty but non-null string is not null and is stored as
// ''.
bool isNullValue(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(value.constData())->isValid();
    default:
        return false;
    }
}

// SQLite counts parameters from 1, so the caller passes its list index plus one. Returns SQLite's
// result code and leaves the error to the caller.
int bind(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (isNullValue(value))
        return sqlite3_bind_null(statement, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(statement, index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array is gone when this
        // function returns, long before the statement is stepped.
        return sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8(); // a date as YYYY-MM-DD
        return sqlite3_bind_text(statement, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

// The type is that of the value in this row, not of the declared column: SQLite may keep an
// integer in one row and a text in the next.
QVariant columnValue(sqlite3_stmt* statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
                                          sqlite3_column_bytes(statement, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                                   sqlite3_column_bytes(statement, index)));
    default:
        // The variant is null yet typed as a string: toString() gives an empty text, and
        // isNullValue recognises it, so a NULL read here is bound as NULL again.
        return QVariant(QMetaType::fromType<QString>()); // NULL, as Qt's driver gives it
    }
}

} // namespace

// The connection's prepared statements, kept for the next use of the same text,
// and its state while waiting for a busy file.
class Statements {
public:
    // Borrows the handle, which the Qt driver owns and closes.
    explicit Statements(sqlite3* handle)
        : handle_(handle)
    {
    }
    ~Statements() { clear(); }

    // Has to run before the driver closes the handle, because SQLite refuses to close a connection
    // that still has unfinalized statements.
    void clear()
    {
        for (sqlite3_stmt* statement : std::as_const(cache_))
            sqlite3_finalize(statement);
        cache_.clear();
    }

    // A statement ready to bind; owned by the cache unless *owned is set.
    sqlite3_stmt* prepare(const QString& sql, bool opening, bool* owned)
    {
        *owned = false;
        // The key is the exact SQL text, so values belong in parameters: a text with a value
        // written into it would take a new cache entry for each value.
        if (sqlite3_stmt* cached = cache_.value(sql)) {
            if (!sqlite3_stmt_busy(cached))
                return cached;
            *owned = true; // the same text still running further up: a statement of its own
        }
        const QByteArray utf8 = sql.toUtf8();
        sqlite3_stmt* statement = nullptr;
        // Preparing may have to read the schema from the file, so it can meet a lock just as
        // stepping can.
        startEngineCall();
        // The persistent flag tells SQLite that the statement will be kept for long, so it avoids
        // its small pool of short-lived memory for it.
        const int result = sqlite3_prepare_v3(handle_, utf8.constData(), static_cast<int>(utf8.size()),
                                              SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        endEngineCall();
        if (result != SQLITE_OK)
            engineFailed(sqlite3_extended_errcode(handle_), QString::fromUtf8(sqlite3_errmsg(handle_)), opening);
        // SQLite reports success with a null statement for a text that is empty or holds nothing
        // but comments.
        if (!statement)
            throw Failure(QStringLiteral("The program gave the database an empty statement."));
        if (!*owned) {
            if (cache_.size() >= 64)
                clear();
            cache_.insert(sql, statement);
        }
        return statement;
    }

    // Around every call that may wait for the file.
    void startEngineCall()
    {
        // An invalid timer is the handler's sign to start anew, so one engine call's wait does not
        // shorten the next one's. A stop by the user likewise ends just the call that was waiting.
        busy.waited.invalidate();
        busy.stopped = false;
    }
    void endEngineCall()
    {
        if (busy.noticeShown) {
            busy.noticeShown = false;
            // This runs before the result of the engine call is looked at, so a failure to take
            // the notice down must not hide that result.
            try {
                platform::Prompter::current().endWait();
            } catch (...) {
            }
        }
    }

    // Connection::open fills in the path and the time-out and hands this member's address to
    // SQLite.
    BusyWait busy;

private:
    sqlite3* handle_;
    QHash<QString, sqlite3_stmt*> cache_;
};

namespace {

// One statement of a connection, from binding its values to its last row.
class Statement {
public:
    Statement(sqlite3* handle, Statements& statements, const QString& sql, const QVariantList& params, bool opening)
        : handle_(handle)
        , statements_(statements)
        , opening_(opening)
        , statement_(statements.prepare(sql, opening, &owned_))
    {
        // The destructor does not run for an object whose constructor throws, so a statement
        // already taken has to be given back here, or it would keep its bindings or leak.
        try {
            // SQLite itself would let a missing value pass as NULL; comparing the counts turns
            // that into an error that shows the SQL.
            if (sqlite3_bind_parameter_count(statement_) != params.size())
                throw Failure(QStringLiteral("The program gave a statement %1 values where it takes %2.")
                                  .arg(params.size())
                                  .arg(sqlite3_bind_parameter_count(statement_)),
                              sql);
            for (int i = 0; i < params.size(); ++i)
                if (bind(statement_, i + 1, params[i]) != SQLITE_OK)
                    failed();
        } catch (...) {
            release();
            throw;
        }
    }
    ~Statement() { release(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while there is a row to read.
    bool step()
    {
        // The bracket surrounds one step, not the whole read, so each row that has to wait gets
        // the full time-out.
        statements_.startEngineCall();
        const int result = sqlite3_step(statement_);
        statements_.endEngineCall();
        if (result == SQLITE_ROW)
            return true;
        if (result == SQLITE_DONE)
            return false;
        failed();
    }

    sqlite3_stmt* get() const { return statement_; }

private:
    void release()
    {
        // A statement of its own is destroyed. A cached one is reset, which ends its hold on the
        // file, and loses its bindings, which frees the copied texts and blobs while it waits for
        // its next use.
        if (owned_) {
            sqlite3_finalize(statement_);
            return;
        }
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    [[noreturn]] void failed()
    {
        // The code and message are the connection's latest error, so they are read before the
        // unwinding resets the statement.
        const int code = sqlite3_extended_errcode(handle_);
        const QString engine = QString::fromUtf8(sqlite3_errmsg(handle_));
        engineFailed(code, engine, opening_);
    }

    sqlite3* handle_;
    Statements& statements_;
    bool opening_;
    // Must stay declared before statement_: members are initialised in this order, and prepare
    // writes this flag while statement_ is being initialised. The other way round, the default
    // false would overwrite the answer.
    bool owned_ = false;
    sqlite3_stmt* statement_;
};

// The rows share one Fields object with the values of the whole read in a single flat list, so
// keeping one Row keeps all values of the read alive.
Rows readAll(Statement& statement)
{
    sqlite3_stmt* raw = statement.get();
    const int columns = sqlite3_column_count(raw);
    auto fields = std::make_shared<Row::Fields>();
    fields->columns.reserve(columns);
    for (int i = 0; i < columns; ++i)
        fields->columns.append(QString::fromUtf8(sqlite3_column_name(raw, i)));
    Rows rows;
    while (statement.step()) {
        // The row is added before its values, when the list's size is the index its first value
        // will get. With three columns the rows start at 0, 3 and 6, and column 1 of the third row
        // is at 6 + 1 = 7.
        rows.append(Row(fields, fields->values.size()));
        for (int i = 0; i < columns; ++i)
            fields->values.append(columnValue(raw, i));
    }
    return rows;
}

// A long read kept as read: numbers as numbers, texts as their UTF-8 bytes.
platform::CellTable readCells(Statement& statement)
{
    sqlite3_stmt* raw = statement.get();
    const int columns = sqlite3_column_count(raw);
    platform::CellTable table(columns);
    while (statement.step()) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(raw, i)) {
            case SQLITE_INTEGER:
                table.appendInteger(i, sqlite3_column_int64(raw, i));
                break;
            case SQLITE_FLOAT:
                table.appendReal(i, sqlite3_column_double(raw, i));
                break;
            case SQLITE_TEXT:
                table.appendText(i, reinterpret_cast<const char*>(sqlite3_column_text(raw, i)),
                                 sqlite3_column_bytes(raw, i));
                break;
            case SQLITE_NULL:
                table.appendNull(i);
                break;
            // What remains is a blob, which goes in as a QVariant.
            default:
                table.appendValue(i, columnValue(raw, i));
            }
        }
    }
    return table;
}

} // namespace

// A new time-out takes effect for connections opened afterwards; 0 or less restores the built-in
// ones. The notice delay also applies to connections already open.
void setBusyWaits(int noticeAfterMilliseconds, int timeoutMilliseconds)
{
    noticeAfter = noticeAfterMilliseconds;
    timeoutOverride = timeoutMilliseconds;
}

// The message shown is cause and outcome together; the cause is also kept alone for callers that
// state an outcome of their own.
FileFault::FileFault(const QString& cause, const QString& outcome, const QString& detail)
    : Failure(cause + outcome, detail)
    , cause_(cause)
{
}

Row::Row(std::shared_ptr<const Fields> fields, qsizetype first)
    : fields_(std::move(fields))
    , first_(first)
{
}

// Matches without regard to case, and the first match wins when a join returns the same name
// twice. It searches from the start each time, so a loop over many rows does better to look the
// index up once and use column().
int Row::columnIndex(const QString& column) const
{
    const QStringList& columns = fields_->columns;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return i;
    throw Failure(QStringLiteral("The program asked the database for a column it did not return."), column);
}

QVariant Row::value(const QString& column) const
{
    return fields_->values.at(first_ + columnIndex(column));
}

QString Row::text(const QString& column) const
{
    return value(column).toString();
}

// An index outside the columns, such as -1, gives an invalid variant instead of a failure. It is
// static because the result is a reference; a reference to a real value is good as long as a row
// of that read lives.
const QVariant& Row::column(int index) const
{
    static const QVariant none;
    return index >= 0 && index < fields_->columns.size() ? fields_->values.at(first_ + index) : none;
}

Connection::Connection(const QString& name)
{
    // A name of its own, so that a window opened again while its closed copy
    // still lives never takes over or closes that copy's connection.
    static QAtomicInteger<quint64> made;
    // The counter is shared by all connections and atomic: the third one made, if named "Main",
    // becomes "Main #3".
    name_ = QStringLiteral("%1 #%2").arg(name).arg(++made);
}

Connection::~Connection()
{
    close();
}

// Closes what was open before, so it also serves to reopen. If a step after the driver is
// registered fails, the connection is closed again before the exception goes on, so it is never
// left half prepared.
void Connection::open(Timeout timeout)
{
    close();
    timeout_ = timeout;
    const QString path = databasePath();
    if (!QFileInfo::exists(path))
        throw Failure(QStringLiteral("The database file \"%1\" does not exist.").arg(path), howToCreate(path));
    mendJournalPermissions(path);

    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        // A URI with mode=rw: SQLite then refuses to create a missing file.
        database.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        // Without this option SQLite would take the whole URI as a plain file name. The full
        // encoding above keeps a path with special characters whole: a ? in it becomes %3F and
        // does not start the parameters.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    }
    try {
        // Declared inside the try block so that it is gone before the handler calls close(), since
        // Qt wants no copies left when a connection is removed. The false stops Qt from opening it
        // here, where the error would be missed.
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        if (!database.open()) {
            bool isCode = false;
            const int code = database.lastError().nativeErrorCode().toInt(&isCode);
            // A driver error without a number is treated as a file that cannot be opened, which
            // leads to a message about permissions.
            engineFailed(isCode ? code : SQLITE_CANTOPEN, database.lastError().text().trimmed(), true);
        }
        // The driver returns its handle as a variant; the type name is checked because the cast
        // below reads it as a sqlite3* without any check.
        const QVariant driverHandle = database.driver()->handle();
        if (!driverHandle.isValid() || qstrcmp(driverHandle.typeName(), "sqlite3*") != 0)
            throw Failure(QStringLiteral("The database driver is not the SQLite driver Korvane needs."));
        handle_ = *static_cast<sqlite3* const*>(driverHandle.constData());
        statements_ = std::make_unique<Statements>(handle_);
        statements_->busy.path = path;
        statements_->busy.timeout =
            timeoutOverride > 0 ? timeoutOverride : (timeout == Timeout::ProviderDefault ? 30000 : 90000);
        // A connection has one busy handler, so this replaces the driver's own time-out. The
        // remaining steps of the open may already need the wait.
        sqlite3_busy_handler(handle_, waitWhileBusy, &statements_->busy);
        // Comes before the first statement, so that none is prepared with the built-in NOCASE.
        if (installNameCollation(handle_) != SQLITE_OK)
            throw Failure(QStringLiteral("The database could not be prepared for comparing names."),
                          QString::fromUtf8(sqlite3_errmsg(handle_)));
        if (installCompensatedSum(handle_) != SQLITE_OK)
            throw Failure(QStringLiteral("The database could not be prepared for adding up amounts."),
                          QString::fromUtf8(sqlite3_errmsg(handle_)));

        QStringList present;
        {
            // SQLite puts off reading the file until a statement needs it, so a file that is no
            // database may fail here first. The block ends the statement before the journal mode
            // is set below, which cannot change while a read is running.
            Statement tables(handle_, *statements_,
                             QStringLiteral("select name from sqlite_master where type = 'table'"), {}, true);
            for (const Row& table : readAll(tables))
                present << table.column(0).toString().toLower();
        }
        for (const QString& table : tableNames()) {
            if (!present.contains(table.toLower()))
                throw Failure(
                    QStringLiteral("The file \"%1\" is not a Korvane database: it has no table %2.").arg(path, table),
                    howToCreate(path) + QStringLiteral(" (after moving the file away)."));
        }
        keepStatistics(present.contains(QStringLiteral("sqlite_stat1")));
        // WAL is recorded in the file, but synchronous belongs to the connection and has to be set
        // at every open. FULL syncs the log at each commit, so a committed change survives a power
        // cut.
        for (const char* setting : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
            Statement pragma(handle_, *statements_, QString::fromLatin1(setting), {}, true);
            while (pragma.step()) { }
        }
    } catch (...) {
        // Also works before the handle was taken: it then skips the SQLite part and just removes
        // the Qt connection.
        close();
        throw;
    }
}

void Connection::keepStatistics(bool hasStatisticsTable) const
{
    // Without statistics the planner may scan a whole table inside a join (a
    // search by port went through every vessel for each operation). A database
    // with operations but no statistics yet gets them here, quickly thanks to the
    // analysis limit; PRAGMA optimize at close keeps them up to date afterwards.
    if (sqlite3_db_readonly(handle_, "main") != 0)
        return;
    // True when the query gives at least one row; the statement is reset on return, without
    // reading further.
    const auto found = [this](const char* sql) {
        Statement statement(handle_, *statements_, QString::fromLatin1(sql), {}, true);
        return statement.step();
    };
    // The flag is tested first because preparing a query on sqlite_stat1 fails when that table
    // does not exist.
    if (hasStatisticsTable && found("select 1 from sqlite_stat1 where tbl = 'fishoperation'"))
        return;
    if (!found("select 1 from fishoperation limit 1"))
        return;
    sqlite3_busy_handler(handle_, nullptr, nullptr); // never wait for this
    // The result is ignored on purpose: if another program holds the lock, the statistics are left
    // for a later open.
    sqlite3_exec(handle_, "PRAGMA analysis_limit=400; ANALYZE", nullptr, nullptr, nullptr);
    // Put back at once, or every later statement of this connection would fail at the first lock
    // instead of waiting.
    sqlite3_busy_handler(handle_, waitWhileBusy, &statements_->busy);
}

bool Connection::isOpen() const
{
    return handle_ != nullptr;
}

// May be called repeatedly and on a connection that was not opened. The order matters: cached
// statements go first, then the optimising while the handle still lives, then the Statements
// object, and the driver's close last.
void Connection::close()
{
    if (handle_) {
        statements_->clear();
        // Keep the statistics the planner chooses its plans by up to date; never
        // wait for that.
        sqlite3_busy_handler(handle_, nullptr, nullptr);
        if (sqlite3_db_readonly(handle_, "main") == 0)
            sqlite3_exec(handle_, "PRAGMA analysis_limit=400; PRAGMA optimize;", nullptr, nullptr, nullptr);
        handle_ = nullptr;
        statements_.reset();
    }
    if (!QSqlDatabase::contains(name_))
        return;
    {
        // The block destroys this copy before removeDatabase, which expects that no copy is in
        // use.
        QSqlDatabase database = QSqlDatabase::database(name_, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(name_);
}

// Empty when the connection is closed or can write, so callers can use it as a test as well as a
// text.
QString Connection::whyReadOnly() const
{
    if (!handle_ || sqlite3_db_readonly(handle_, "main") != 1)
        return {};
    const QString path = databasePath();
    if (!mayWrite(path))
        return QStringLiteral("the file is read-only for you");
    // A writable file is not enough: SQLite has to create its -wal and -shm files in the same
    // folder.
    if (!mayWrite(QFileInfo(path).absolutePath()))
        return QStringLiteral("its folder is read-only for you");
    return QStringLiteral("the system opened it read-only");
}

sqlite3* Connection::handle() const
{
    if (!handle_)
        throw Failure(
            QStringLiteral("The window has no open connection to the database file \"%1\".").arg(databasePath()),
            howToCreate(databasePath()));
    return handle_;
}

QSqlDatabase Connection::database() const
{
    // Called for its check: it throws when the connection is closed. The copy returned must be
    // dropped before close(), like the copies used in here.
    handle();
    return QSqlDatabase::database(name_, false);
}

Rows Connection::query(const QString& sql, const QVariantList& params) const
{
    Statement statement(handle(), *statements_, sql, params, false);
    return readAll(statement);
}

platform::CellTable Connection::queryCells(const QString& sql, const QVariantList& params) const
{
    Statement statement(handle(), *statements_, sql, params, false);
    return readCells(statement);
}

int Connection::run(const QString& sql, const QVariantList& params) const
{
    sqlite3* connection = handle();
    Statement statement(connection, *statements_, sql, params, false);
    while (statement.step()) { }
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE, so after BEGIN, COMMIT or
    // SAVEPOINT this number is left over from earlier and means nothing.
    return sqlite3_changes(connection);
}

// The file may have become writable since it was opened, but SQLite keeps the mode it got at the
// open. Reopening replaces the handle, so one obtained earlier from handle() or database() is no
// longer valid.
void Connection::reopenIfReadOnly() const
{
    if (handle_ && sqlite3_db_readonly(handle_, "main") == 1)
        const_cast<Connection*>(this)->open(timeout_);
}

// If the statement or the commit throws, the transaction's destructor rolls back, so the change is
// made whole or not at all.
int Connection::execute(const QString& sql, const QVariantList& params) const
{
    Transaction transaction(*this);
    const int changed = transaction.exec(sql, params);
    transaction.commit();
    return changed;
}

namespace {

// Asks the question over an open transaction: Yes commits, No rolls back.
bool commitOnYes(Transaction& transaction, const QString& question, const QString& title)
{
    // The write lock is held while the question is on screen, so other programs cannot write to
    // the database until it is answered.
    if (!platform::Prompter::current().question(question, title))
        return false; // the transaction rolls back
    transaction.commit();
    return true;
}

// The SQL must name the key as its first parameter: key 8 with the values a and b is bound as 8,
// a, b.
QVariantList withKeyFirst(qint16 key, const QVariantList& values)
{
    QVariantList all;
    all.reserve(values.size() + 1);
    all.append(key);
    all.append(values);
    return all;
}

} // namespace

bool Connection::executeThenConfirm(const QString& sql, const QVariantList& params, const QString& question,
                                    const QString& title) const
{
    Transaction transaction(*this);
    // Runs before the question, so a statement that fails is reported without asking the user
    // first.
    transaction.exec(sql, params);
    return commitOnYes(transaction, question, title);
}

qint16 Connection::insertWithNewKey(const KeyRule& key, const QString& sql, const QVariantList& values) const
{
    Transaction transaction(*this);
    // Taken when the transaction already holds the write lock. No other program can insert between
    // reading the largest number and using it, so two programs cannot get the same one.
    const qint16 number = newKey(key);
    transaction.exec(sql, withKeyFirst(number, values));
    transaction.commit();
    return number;
}

qint16 Connection::insertWithNewKeyThenConfirm(const KeyRule& key, const QString& sql, const QVariantList& values,
                                               const QString& question, const QString& title) const
{
    Transaction transaction(*this);
    const qint16 number = newKey(key);
    transaction.exec(sql, withKeyFirst(number, values));
    // 0 tells the caller that the answer was No and the row is gone; the number may then be given
    // out again.
    return commitOnYes(transaction, question, title) ? number : 0;
}

qint16 Connection::newKey(const QString& what, const QString& maxSql, const QVariantList& params, int first) const
{
    const Rows rows = query(maxSql, params);
    // No row at all is handled like a NULL maximum, which is what max() gives over an empty table:
    // numbering starts at first.
    return keyAfter(rows.isEmpty() ? QVariant() : rows.first().column(0), what, first);
}

qint16 keyAfter(const QVariant& largest, const QString& what, int first)
{
    return checkedKey(followingKey(largest, first), what);
}

// A largest value of 12 gives 13, and 12.7 gives 13 too, as the fraction is cut before adding.
// NULL, text that is no number, and values below 1 such as 0 or -5 give first. The result is wider
// than a key, so that one past the largest key can still be seen by checkedKey instead of wrapping
// round.
long long followingKey(const QVariant& largest, int first)
{
    bool isNumber = false;
    const double value = largest.toDouble(&isNumber);
    return (largest.isValid() && !largest.isNull() && isNumber && value >= 1) ? static_cast<long long>(value) + 1
                                                                              : first;
}

qint16 checkedKey(long long key, const QString& what)
{
    // Tested before the cast to 16 bits, which would turn a number that is too large into a
    // different one.
    if (key > largestKey)
        throw Failure(QStringLiteral("No new %1 number can be given: %2 is the largest number allowed, and it "
                                     "is already in use. Nothing was saved.")
                          .arg(what)
                          .arg(largestKey));
    return static_cast<qint16>(key);
}

Transaction::Transaction(const Connection& connection)
    : connection_(connection)
{
    // Has to come before BEGIN, since reopening closes the handle and would lose a transaction
    // begun on it.
    connection_.reopenIfReadOnly();
    // IMMEDIATE takes the write lock now, so waiting for another program happens here, before any
    // work is done, and not at the first write. If this throws, no transaction exists and the
    // destructor does not run.
    connection_.run(QStringLiteral("BEGIN IMMEDIATE"));
    open_ = true;
}

Transaction::~Transaction()
{
    // Goes straight to SQLite and ignores the result, because a destructor must not throw. Some
    // errors, such as a full disk, can make SQLite roll back by itself; this then fails without
    // harm.
    if (open_ && connection_.handle_)
        sqlite3_exec(connection_.handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int Transaction::exec(const QString& sql, const QVariantList& params)
{
    return connection_.run(sql, params);
}

void Transaction::commit()
{
    connection_.run(QStringLiteral("COMMIT"));
    // Cleared after COMMIT has succeeded, so a commit that fails is still rolled back by the
    // destructor.
    open_ = false;
}

// Lets part of a transaction, such as one row of many, be undone while the rest stays. It holds a
// reference to the transaction and must be gone before it.
Savepoint::Savepoint(Transaction& transaction)
    : transaction_(transaction)
{
    transaction_.exec(QStringLiteral("SAVEPOINT korvane_row"));
}

Savepoint::~Savepoint()
{
    if (open_ && transaction_.connection_.handle_) {
        // ROLLBACK TO undoes the changes but leaves the savepoint itself in place; RELEASE then
        // removes it, so the next one starts from the same level.
        sqlite3_exec(transaction_.connection_.handle_, "ROLLBACK TO korvane_row; RELEASE korvane_row", nullptr, nullptr,
                     nullptr);
    }
}

void Savepoint::commit()
{
    // Merges the changes into the surrounding transaction; they reach the database for good when
    // that one commits, and are lost if it rolls back.
    transaction_.exec(QStringLiteral("RELEASE korvane_row"));
    open_ = false;
}

} // namespace db
