/*
 * Runs the initdb program as a separate process, with the password on standard input, and judges
 * it by exit code, error text and the files it leaves. The tests expect 0 for success, 1 for a
 * refusal and 2 for an unknown option. Each test that names a file works in its own temporary
 * folder.
 */
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/location.h"
#include "db/password.h"

// The korvane-initdb tool as a user runs it.
class InitDbTest : public QObject {
    Q_OBJECT

private slots:
    void createsTheDatabaseWithThePasswordGiven();
    void refusesToOverwriteAnExistingFile();
    void refusesAnEmptyPassword();
    void rejectsUnknownOptions();

private:
    struct Run {
        int exitCode;
        QString errors;
    };
    Run initdb(const QStringList& args, const QByteArray& input);
};

InitDbTest::Run InitDbTest::initdb(const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.start(QStringLiteral(KORVANE_INITDB), args);
    process.write(input);
    // Sends end of input once the password is written, so a tool that reads to the end does not
    // wait forever.
    process.closeWriteChannel();
    // A run that does not finish gives -1, a code none of the tests expects, so it fails their
    // comparisons.
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("timed out")};
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
}

void InitDbTest::createsTheDatabaseWithThePasswordGiven()
{
    QTemporaryDir dir;
    // The folder does not exist yet, so the tool has to create it, and the blank in its name must
    // survive as part of one argument.
    const QString path = dir.filePath(QStringLiteral("new folder/korvane_db.sqlite"));
    const Run run = initdb({QStringLiteral("--password-stdin"), path}, "first pass\n");
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".creating")));

    // It holds the password hash: for its user alone, and so are its journal files.
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    // permissions() also reports flags for the current user; the mask keeps only owner, group and
    // others, so that the comparison can be exact.
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(path) & all, owner);
    QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("new folder"))) & all, owner | QFile::ExeOwner);

    // Must come before open, as the connection is given no path of its own.
    db::setDatabasePath(path);
    db::Connection connection(QStringLiteral("initdb"));
    connection.open();
    const db::Rows users =
        connection.query(QStringLiteral("select passwd from korvane_user where login = 'Administrator'"));
    QCOMPARE(users.count(), 1);
    // The line break sent after the password must not have become part of it, while the blank
    // inside must have been kept.
    QVERIFY(db::verifyPassword(users.first().text(QStringLiteral("passwd")), QStringLiteral("first pass")));
    // The write brings the journal files into use. They are checked before close, because SQLite
    // removes them when the last connection to the database closes.
    connection.execute(QStringLiteral("insert into state values (1, 'One')"));
    QCOMPARE(QFile::permissions(path + QStringLiteral("-wal")) & all, owner);
    QCOMPARE(QFile::permissions(path + QStringLiteral("-shm")) & all, owner);
    connection.close();
    db::setDatabasePath(QString());
}

void InitDbTest::refusesToOverwriteAnExistingFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvane_db.sqlite"));
    QCOMPARE(initdb({QStringLiteral("--password-stdin"), path}, "one\n").exitCode, 0);
    // Reading inside a lambda closes the file before the tool runs again.
    const QByteArray before = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // A different password, so that a replaced file could not have the same contents.
    const Run again = initdb({QStringLiteral("--password-stdin"), path}, "two\n");
    QCOMPARE(again.exitCode, 1);
    QVERIFY(again.errors.contains(QStringLiteral("already exists")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void InitDbTest::refusesAnEmptyPassword()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvane_db.sqlite"));
    // Two forms of an empty password: a bare line break here, and no input at all below. Neither
    // may leave a file behind.
    const Run run = initdb({QStringLiteral("--password-stdin"), path}, "\n");
    QCOMPARE(run.exitCode, 1);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(initdb({QStringLiteral("--password-stdin"), path}, "").exitCode, 1);
    QVERIFY(!QFile::exists(path));
}

void InitDbTest::rejectsUnknownOptions()
{
    QCOMPARE(initdb({QStringLiteral("--force")}, "").exitCode, 2);
}

QTEST_GUILESS_MAIN(InitDbTest)
#include "tst_initdb.moc"
