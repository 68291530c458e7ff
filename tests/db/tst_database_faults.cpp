/*
 * Breaks a fresh database file in one way at a time, then checks the Failure thrown and what is
 * left on disk. A Connection is given only a name, so the path and the busy waits reach it through
 * process-wide settings that init makes and cleanup undoes around each data row. openingFails
 * expects open to throw; writingFails expects open to succeed and the transaction to fail. Both
 * keep the connection in an inner block, so the file is examined after that connection is gone.
 * The last two tests lift the fault midway and expect the same connection to carry on.
 */
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>
#include <sqlite3.h>

#include "db/connection.h"
#include "db/location.h"
#include "db/setup.h"
#include "platform/failure.h"
#include "support/faults.h"
#include "support/scripted_prompter.h"

using db::Connection;
using platform::Failure;

// The database file under faults: each cause has its own message naming the
// file, only the causes that need a new database suggest creating one, a busy
// file is waited for without freezing, and nothing is ever half written.
class DatabaseFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingFails_data();
    void openingFails();
    void writingFails_data();
    void writingFails();
    void readOnlyFileWritesOncePermissionIsBack();
    void waitEndsWhenTheOtherProgramLetsGo();

private:
    QString createDatabase();
    QByteArray contents() const;
    int states();

    std::unique_ptr<QTemporaryDir> dir_;
    QString path_;
    // Made in init and deleted by hand in cleanup, so a test must not delete it.
    ScriptedPrompter* prompter_ = nullptr;
};

void DatabaseFaultsTest::init()
{
    prompter_ = new ScriptedPrompter;
    dir_ = std::make_unique<QTemporaryDir>();
    path_ = dir_->filePath(QStringLiteral("korvane_db.sqlite"));
    db::setDatabasePath(path_);
    // The second value is the limit the tests lean on: answerWait(150) stops before 400, while
    // answerWait(-1) runs into it.
    db::setBusyWaits(100, 400);
}

void DatabaseFaultsTest::cleanup()
{
    db::setBusyWaits(500);
    db::setDatabasePath(QString());
    // The read-only folder row takes the write permission away, and without it the files inside
    // could not be deleted when dir_ is reset.
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dir_.reset();
    // Copied before the prompter is deleted and verified last, because a failed QVERIFY2 leaves
    // the function and would skip the rest of the clean-up.
    const QStringList problems = prompter_->problems();
    delete prompter_;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QString DatabaseFaultsTest::createDatabase()
{
    db::createDatabase(path_, QStringLiteral("pass"));
    return path_;
}

QByteArray DatabaseFaultsTest::contents() const
{
    QFile file(path_);
    // A file that is missing or cannot be opened gives a fixed text, so comparing two calls also
    // catches a file that appeared in between.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

int DatabaseFaultsTest::states()
{
    // Counts through a separate connection, so the answer comes from what was committed and not
    // from the state of the connection under test.
    Connection check(QStringLiteral("check"));
    check.open();
    return check.query(QStringLiteral("select count(*) from state")).first().column(0).toInt();
}

void DatabaseFaultsTest::openingFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("sentence"); // %1: the file
    QTest::addColumn<bool>("suggestsCreating");

    QTest::newRow("missing") << "missing"
                             << "The database file \"%1\" does not exist." << true;
    // SQLite accepts a file of zero bytes as an empty database, so this one is told apart by its
    // missing table and not reported as damaged.
    QTest::newRow("zero bytes") << "zero bytes"
                                << "The file \"%1\" is not a Korvane database: it has no table korvane_user." << true;
    QTest::newRow("random bytes") << "random bytes"
                                  << "The database file \"%1\" is damaged." << true;
    QTest::newRow("a table missing") << "table missing"
                                     << "The file \"%1\" is not a Korvane database: it has no table gonad_stage."
                                     << true;
    // A read-only file has no row here because it still opens; writingFails covers it. A read-only
    // folder fails at once, as SQLite cannot make its journal files there.
    QTest::newRow("read-only folder")
        << "read-only folder"
        << "The database file \"%1\" cannot be written: check the permissions of the file and its folder." << false;
    QTest::newRow("unreadable file")
        << "unreadable file"
        << "The database file \"%1\" cannot be read: check the permissions of the file and its folder." << false;
    QTest::newRow("locked") << "locked"
                            << "The database file \"%1\" is in use by another program. Try again when that program "
                               "has finished with it."
                            << false;
    // No room for the shared-memory file SQLite makes beside the database.
    QTest::newRow("full disk") << "full disk"
                               << "The disk that holds the database file \"%1\" is full." << false;
}

void DatabaseFaultsTest::openingFails()
{
    QFETCH(QString, fault);
    QFETCH(QString, sentence);
    QFETCH(bool, suggestsCreating);

    std::unique_ptr<FileLock> lock;
    if (fault == QLatin1String("zero bytes") || fault == QLatin1String("random bytes")) {
        QFile file(path_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray noise;
        // The fault is part of the loop condition: for "zero bytes" the loop never runs and an
        // empty file is written, for "random bytes" it appends 4096 values from 0 to 255.
        for (int i = 0; fault == QLatin1String("random bytes") && i < 4096; ++i)
            noise.append(static_cast<char>(QRandomGenerator::global()->bounded(256)));
        file.write(noise);
    } else if (fault != QLatin1String("missing")) {
        createDatabase();
        if (fault == QLatin1String("table missing")) {
            // Lives only in this branch, so it is gone before the faulty connection opens.
            Connection c(QStringLiteral("drop"));
            c.open();
            c.execute(QStringLiteral("drop table gonad_stage"));
        } else if (fault == QLatin1String("read-only folder")) {
            QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::ExeOwner);
        } else if (fault == QLatin1String("unreadable file")) {
            QFile::setPermissions(path_, QFile::Permissions());
        } else if (fault == QLatin1String("locked")) {
            lock = std::make_unique<FileLock>(path_, true);
            prompter_->answerWait(-1); // waits until the time-out
        }
    }
    // Taken after the fault is in place, so the comparison at the end sees only what the failed
    // open did. For "missing" it is the fixed text, which proves that open created no file.
    const QByteArray before = contents();

    {
        AsOtherUser other(dir_->path());
        std::optional<FileSizeLimit> full;
        if (fault == QLatin1String("full disk"))
            full.emplace(4096);
        // Declared after the size limit and the other user, so it is destroyed first, with both
        // still in force.
        Connection connection(QStringLiteral("faulty"));
        try {
            connection.open();
            QFAIL("the database opened");
        } catch (const Failure& failure) {
            QCOMPARE(failure.sentence(), sentence.arg(path_));
            // The detail names the tool that creates a database exactly when a new one would help;
            // the other causes must not tempt the user to replace good data.
            QCOMPARE(failure.detail().contains(QStringLiteral("korvane-initdb")), suggestsCreating);
            if (suggestsCreating)
                QVERIFY(failure.detail().contains(path_));
        }
        QVERIFY(!connection.isOpen());
    }
    // The lock is declared outside the block and is still held here, unlike the connection and the
    // size limit.
    QCOMPARE(contents(), before);
    // The empty journal SQLite makes before the shared memory fails stays.
    QCOMPARE(QFile::exists(path_ + QStringLiteral("-wal")), lock != nullptr || fault == QLatin1String("full disk"));
}

void DatabaseFaultsTest::writingFails_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("read-only file") << "read-only file"
                                    << "The database file \"%1\" cannot be written: check the permissions of the file "
                                       "and its folder. Nothing was saved.";
    QTest::newRow("full disk") << "full disk"
                               << "The disk that holds the database file \"%1\" is full. Nothing was saved.";
    QTest::newRow("locked, user stops") << "locked"
                                        << "The database is in use by another program. Nothing was saved.";
}

void DatabaseFaultsTest::writingFails()
{
    QFETCH(QString, fault);
    QFETCH(QString, sentence);
    createDatabase();
    if (fault == QLatin1String("read-only file"))
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup);
    {
        AsOtherUser other(dir_->path());
        Connection connection(QStringLiteral("writer"));
        connection.open();
        std::unique_ptr<FileLock> lock;
        if (fault == QLatin1String("full disk")) {
            // No room for another page: what a full disk looks like to SQLite.
            sqlite3* handle = *static_cast<sqlite3* const*>(connection.database().driver()->handle().constData());
            // SQLite does not lower the limit below the present size, so 1 means "as large as
            // now". The setting belongs to this connection alone and does not hinder the later
            // count.
            QCOMPARE(sqlite3_exec(handle, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
        } else if (fault == QLatin1String("locked")) {
            // Locked only after open has succeeded, so the failure has to come from the write.
            lock = std::make_unique<FileLock>(path_, false);
            prompter_->answerWait(150);
        }
        try {
            db::Transaction transaction(connection);
            transaction.exec(QStringLiteral("insert into state values (1, 'First')"));
            // Needs new pages: at SQLite's default page size of 4096 bytes, 20000 characters fill
            // about five. The small first row can fit in a page that exists, so on the full disk
            // the failure can come with one row already inserted.
            transaction.exec(QStringLiteral("insert into state values (2, ?)"), {QString(20000, QLatin1Char('x'))});
            transaction.commit();
            QFAIL("the write went through");
        } catch (const Failure& failure) {
            // The sentence for the stopped wait has no %1, and arg would warn about a missing
            // place marker. The path must then stand in the detail, which the next check accepts.
            QCOMPARE(failure.sentence(), sentence.contains(QStringLiteral("%1")) ? sentence.arg(path_) : sentence);
            QVERIFY(failure.sentence().contains(path_) || failure.detail().contains(path_));
            QVERIFY(!failure.detail().contains(QStringLiteral("korvane-initdb")));
        }
    }
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    // Not even the first row may remain, since commit was never reached.
    QCOMPARE(states(), 0);
}

void DatabaseFaultsTest::readOnlyFileWritesOncePermissionIsBack()
{
    createDatabase();
    QFile::setPermissions(path_, QFile::ReadOwner);
    AsOtherUser other(dir_->path());
    Connection connection(QStringLiteral("window"));
    connection.open();
    QCOMPARE(connection.whyReadOnly(), QStringLiteral("the file is read-only for you"));
    // Reading must work without write permission; a new database holds five gonad stages.
    QCOMPARE(connection.query(QStringLiteral("select count(*) from gonad_stage")).first().column(0).toInt(), 5);
    QVERIFY_THROWS_EXCEPTION(Failure, connection.execute(QStringLiteral("insert into state values (1, 'One')")));

    // The permission comes back while the window is open: its next write works,
    // and so does a connection opened after the read-only one left its files.
    QVERIFY(QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner));
    // The same connection repeats the insert refused above, without being reopened; 1 is the
    // number of rows changed.
    QCOMPARE(connection.execute(QStringLiteral("insert into state values (1, 'One')")), 1);
    QVERIFY(connection.whyReadOnly().isEmpty());
    connection.close();
    Connection later(QStringLiteral("later"));
    later.open();
    QVERIFY(later.whyReadOnly().isEmpty());
    QCOMPARE(later.execute(QStringLiteral("insert into state values (2, 'Two')")), 1);
}

void DatabaseFaultsTest::waitEndsWhenTheOtherProgramLetsGo()
{
    createDatabase();
    // Raises the limit from 400 to 10000, so that the release after 400 ms falls well inside the
    // wait.
    db::setBusyWaits(100, 10000);
    Connection connection(QStringLiteral("patient"));
    connection.open();
    FileLock lock(path_, false);
    prompter_->answerWait(-1);
    bool releasedWhileWaiting = false;
    // Fires only if execute lets events run while it waits. Otherwise the lock would stay and the
    // insert would fail. The captured locals are still alive then, because execute has not
    // returned.
    QTimer::singleShot(400, [&] {
        releasedWhileWaiting = prompter_->waiting();
        lock.release();
    });
    QElapsedTimer waited;
    waited.start();
    QCOMPARE(connection.execute(QStringLiteral("insert into state values (1, 'One')")), 1);
    QVERIFY(releasedWhileWaiting); // the events went on while the notice was up
    QVERIFY(!prompter_->waiting());
    // Well above the release at 400 ms and well below the limit of 10000, so a pass means the wait
    // ended because of the release.
    QVERIFY(waited.elapsed() < 5000);
    // One notice for the whole wait, however often the write was tried again.
    QCOMPARE(prompter_->prompts().size(), 1);
    QCOMPARE(prompter_->prompts().first().kind, ScriptedPrompter::Kind::Wait);
    QVERIFY(prompter_->prompts().first().text.contains(path_));
    QCOMPARE(states(), 1);
}

QTEST_GUILESS_MAIN(DatabaseFaultsTest)
#include "tst_database_faults.moc"
