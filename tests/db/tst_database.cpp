/*
 * Tests the database layer against SQLite: table layout, value limits, key numbering, text
 * comparison, bound values, transactions and the reports for files that cannot be opened. Most
 * tests prepare data through a TestDatabase; those about Connection open one beside it, act
 * through that and read the outcome back through the TestDatabase. Refused writes must throw
 * Failure, and the tests then check what is left in the tables. The two tests of unusable files
 * set the database path themselves and set it again at the end.
 */
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "db/connection.h"
#include "db/location.h"
#include "db/password.h"
#include "db/schema.h"
#include "platform/failure.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"

using db::Connection;
using platform::Failure;

class DatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void columnOrder_data();
    void columnOrder();
    void numericColumnsRefuseText();
    void keysStayWithinSixteenBits();
    void keyAfter_data();
    void keyAfter();
    void newKeyRefusesPastTheLimitWritingNothing();
    void lookupsIgnoreUnicodeLetterCase();
    void valuesAreBoundNotSpliced();
    void executeThenConfirm();
    void failedWriteLeavesNothing();
    void savepointsKeepTheRowsBeforeAFailure();
    void missingFileIsReportedAndNotCreated();
    void damagedFileIsReported();
    void setupStoresStagesAndHashedAdministrator();
};

// One row for each table, with its columns in the order the schema must declare them. The order
// matters to statements such as "insert into state values (?, ?)", which name no columns.
void DatabaseTest::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("korvane_user") << "korvane_user" << QStringList{"login", "passwd", "uname"};
    QTest::newRow("state") << "state" << QStringList{"stateid", "statename"};
    QTest::newRow("samplingport") << "samplingport" << QStringList{"samplingid", "samplingname", "stateid"};
    QTest::newRow("vessel") << "vessel" << QStringList{"vesselname",  "vesselid",   "flagstate",    "enginetype",
                                                       "enginepower", "vesselsize", "vessellength", "gear",
                                                       "meshsize",    "netlength",  "netwidth"};
    QTest::newRow("fishing_area") << "fishing_area" << QStringList{"aname", "describ"};
    QTest::newRow("Fishing_gear") << "Fishing_gear" << QStringList{"gearid", "guname"};
    QTest::newRow("Fishing_method") << "Fishing_method" << QStringList{"methodid", "methodname", "gearid"};
    QTest::newRow("fish") << "fish"
                          << QStringList{"fishno", "family", "genus", "fishname", "common_name", "classinterval"};
    QTest::newRow("fishoperation") << "fishoperation"
                                   << QStringList{"optid",   "portid",      "interviewer", "optdate",  "fishing_method",
                                                  "lat_dec", "lat_min",     "lon_dec",     "lon_min",  "bdepth",
                                                  "fdepth",  "fishingtime", "nohaul",      "dulation", "estotal",
                                                  "note",    "vesselid",    "areaid"};
    QTest::newRow("group_main") << "group_main" << QStringList{"groupid", "optid", "groupname", "totalsampling"};
    QTest::newRow("group_composition") << "group_composition"
                                       << QStringList{"optid", "spid", "groupid", "totalweight", "estotal"};
    QTest::newRow("length") << "length" << QStringList{"optid", "spid", "weight"};
    QTest::newRow("length_detail") << "length_detail"
                                   << QStringList{"optid", "spid", "lower1", "upper1", "midlength1", "frequency1"};
    QTest::newRow("gonad") << "gonad" << QStringList{"optid", "spid", "samplingw"};
    QTest::newRow("gonad_detail") << "gonad_detail" << QStringList{"optid", "spid", "samplingno", "tl",    "bl", "fl",
                                                                   "sl",    "bw",   "sex",        "stage", "gw", "gsi"};
    QTest::newRow("gonad_stage") << "gonad_stage" << QStringList{"stageid", "stagename"};
}

void DatabaseTest::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestDatabase database;
    QStringList actual;
    for (const db::Row& column :
         database.rows(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table}))
        actual << column.text(QStringLiteral("name"));
    QCOMPARE(actual, columns);
    QVERIFY(db::tableNames().contains(table));
    // The data has 16 rows, one for each table. A table added to the schema fails here until this
    // number is changed.
    QCOMPARE(db::tableNames().size(), 16);
}

void DatabaseTest::numericColumnsRefuseText()
{
    TestDatabase database;
    // An ordinary SQLite column with a numeric type would store "deep" as text. The refusal
    // therefore has to come from the schema's own rules.
    QVERIFY_THROWS_EXCEPTION(Failure,
                             database.exec(QStringLiteral("insert into fishoperation (optid, bdepth) values (1, ?)"),
                                           {QStringLiteral("deep")}));
    QCOMPARE(database.value(QStringLiteral("select count(*) from fishoperation")).toInt(), 0);
}

void DatabaseTest::keysStayWithinSixteenBits()
{
    TestDatabase database;
    // 32767 is the largest signed 16-bit number and must be accepted; 32768 is the first above it.
    database.exec(QStringLiteral("insert into state values (?, ?)"), {32767, QStringLiteral("Last")});
    QVERIFY_THROWS_EXCEPTION(
        Failure, database.exec(QStringLiteral("insert into state values (?, ?)"), {32768, QStringLiteral("Beyond")}));
    // The lower end is tested on a column that refers to a state: -32769 is one below the smallest
    // 16-bit number.
    QVERIFY_THROWS_EXCEPTION(Failure,
                             database.exec(QStringLiteral("insert into samplingport values (1, 'P', ?)"), {-32769}));
}

void DatabaseTest::keyAfter_data()
{
    // The largest key in use, as a max() query would return it; "first" is the lowest key that may
    // be given out. The result is largest + 1, but not less than first.
    QTest::addColumn<QVariant>("largest");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("expected");
    QTest::newRow("no row") << QVariant() << 1 << 1;
    // A null that carries a type, unlike the invalid QVariant in the row above. Both mean that
    // there is no key yet.
    QTest::newRow("null max") << QVariant(QMetaType(QMetaType::Int)) << 1 << 1;
    QTest::newRow("zero") << QVariant(0) << 1 << 1;
    // -4 + 1 would be -3, which is below first, so the result is 1.
    QTest::newRow("negative") << QVariant(-4) << 1 << 1;
    QTest::newRow("five") << QVariant(5) << 1 << 6;
    // With no group yet, numbering begins at first and not at 1. The next row continues from
    // there: 2 gives 3.
    QTest::newRow("sampling groups start at 2") << QVariant() << 2 << 2;
    QTest::newRow("after a group") << QVariant(2) << 2 << 3;
    // 32766 + 1 is the last number that can be given; the test after this one goes past it.
    QTest::newRow("just below the limit") << QVariant(32766) << 1 << 32767;
}

void DatabaseTest::keyAfter()
{
    QFETCH(QVariant, largest);
    QFETCH(int, first);
    QFETCH(int, expected);
    // Converted to int because QCOMPARE needs both sides to have the same type.
    QCOMPARE(int(db::keyAfter(largest, QStringLiteral("test"), first)), expected);
}

void DatabaseTest::newKeyRefusesPastTheLimitWritingNothing()
{
    TestDatabase database;
    Connection connection(QStringLiteral("keys"));
    connection.open();
    const QString largestState = QStringLiteral("select max(stateid) as maxs from state");
    // The table is empty, so max() is null and numbering starts at 1. newKey works out a number
    // and inserts nothing.
    QCOMPARE(int(connection.newKey(QStringLiteral("state"), largestState)), 1);
    // With the largest key taken, the next number would be 32768.
    database.exec(QStringLiteral("insert into state values (32767, 'Full')"));
    // A try block instead of the exception macro, because the text of the failure is checked too:
    // it must name both the limit and the table.
    try {
        connection.newKey(QStringLiteral("state"), largestState);
        QFAIL("a number past 32767 was given");
    } catch (const Failure& failure) {
        QVERIFY(failure.sentence().contains(QStringLiteral("32767")));
        QVERIFY(failure.sentence().contains(QStringLiteral("state")));
    }
    // The one row is "Full": neither call to newKey left anything in the table.
    QCOMPARE(database.value(QStringLiteral("select count(*) from state")).toInt(), 1);
}

void DatabaseTest::lookupsIgnoreUnicodeLetterCase()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, ?)"), {QStringLiteral("Đà Nẵng")});
    database.exec(QStringLiteral("insert into state values (2, ?)"), {QStringLiteral("Kien Giang")});
    // Gives 0 when no row matches, because a null value converts to 0. The ids used here start at
    // 1, so 0 can mean "not found".
    const auto find = [&](const QString& name) {
        return database.value(QStringLiteral("select stateid from state where statename = ?"), {name}).toInt();
    };
    // SQLite's built-in NOCASE folds only the ASCII letters and would not match "Đ" with "đ". The
    // name columns need the program's own collation for this.
    QCOMPARE(find(QStringLiteral("ĐÀ NẴNG")), 1);
    QCOMPARE(find(QStringLiteral("đà nẵng")), 1);
    QCOMPARE(find(QStringLiteral("KIEN giang")), 2);
    QCOMPARE(find(QStringLiteral("Da Nang")), 0); // accents still count
    database.exec(QStringLiteral("insert into state values (3, 'ca mau'), (4, 'Zeta')"));
    QStringList ordered;
    for (const db::Row& state : database.rows(QStringLiteral("select statename from state order by statename")))
        ordered << state.text(QStringLiteral("statename"));
    // Plain byte order would give Kien Giang, Zeta, ca mau, Đà Nẵng: capitals before small
    // letters, and "Đ" after both.
    QCOMPARE(ordered, (QStringList{"ca mau", "Đà Nẵng", "Kien Giang", "Zeta"}));
    // Joins on names compare the same way.
    database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values (?, 'KG-1')"),
                  {QStringLiteral("Sông Hàn")});
    database.exec(QStringLiteral("insert into fishoperation (optid, vesselid) values (1, ?)"),
                  {QStringLiteral("SÔNG HÀN")});
    // The operation holds the vessel's name in capitals and the vessel table holds it in mixed
    // case, so the count is 1 only if the join ignores case.
    QCOMPARE(database
                 .value(QStringLiteral(
                     "select count(*) from fishoperation o inner join vessel v on o.vesselid = v.vesselname"))
                 .toInt(),
             1);
}

void DatabaseTest::valuesAreBoundNotSpliced()
{
    TestDatabase database;
    // Pasted into the statement, the quote would end the text early and the rest would run as SQL.
    // As a bound value it is stored letter for letter.
    const QString note = QStringLiteral("skipper's note'); drop table state; --");
    database.exec(QStringLiteral("insert into fishoperation (optid, optdate, note) values (?, ?, ?)"),
                  {1, QDate(2026, 3, 9), note});
    const db::Rows rows = database.rows(QStringLiteral("select optdate, note from fishoperation"));
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.first().text(QStringLiteral("note")), note);
    // A bound QDate is read back as ISO text, year first, which also sorts by date.
    QCOMPARE(rows.first().text(QStringLiteral("optdate")), QStringLiteral("2026-03-09"));
    // The count is 0 because no state was inserted. Had the table been dropped, the query itself
    // would fail.
    QCOMPARE(database.value(QStringLiteral("select count(*) from state")).toInt(), 0);
    // A misspelt column name raises Failure instead of passing for a null value.
    QVERIFY_THROWS_EXCEPTION(Failure, rows.first().value(QStringLiteral("no_such_column")));
}

void DatabaseTest::executeThenConfirm()
{
    TestDatabase database;
    // Answers in place of a user and records what was asked, so the test runs without a window.
    // Each answer is set before the call that asks for it.
    ScriptedPrompter prompter;
    Connection connection(QStringLiteral("confirm"));
    connection.open();
    const QString insert = QStringLiteral("insert into state values (?, ?)");

    // Answering No makes executeThenConfirm return false, and the row must be gone afterwards.
    prompter.answerNo();
    QVERIFY(!connection.executeThenConfirm(insert, {1, QStringLiteral("Rolled")}, QStringLiteral("Sure?"),
                                           QStringLiteral("Confirm")));
    prompter.answerYes();
    QVERIFY(connection.executeThenConfirm(insert, {2, QStringLiteral("Kept")}, QStringLiteral("Sure?"),
                                          QStringLiteral("Confirm")));

    // group_concat joins the names of all rows, so "Kept" alone shows that the first insert was
    // undone and the second one stayed.
    QCOMPARE(database.value(QStringLiteral("select group_concat(statename) from state")).toString(),
             QStringLiteral("Kept"));
    // One question for each call, and no problem reported for the No: declining is not an error.
    QCOMPARE(prompter.prompts().size(), 2);
    QCOMPARE(prompter.prompts().at(0).title, QStringLiteral("Confirm"));
    QVERIFY(prompter.problems().isEmpty());
}

void DatabaseTest::failedWriteLeavesNothing()
{
    TestDatabase database;
    Connection connection(QStringLiteral("rollback"));
    connection.open();
    {
        // The braces set the transaction's lifetime: leaving them without a commit rolls it back.
        db::Transaction transaction(connection);
        transaction.exec(QStringLiteral("insert into state values (1, 'First')"));
        // The second insert repeats key 1 and throws. The first one succeeded, but it belongs to
        // the same transaction and must vanish with it.
        QVERIFY_THROWS_EXCEPTION(Failure, transaction.exec(QStringLiteral("insert into state values (1, 'Same key')")));
    } // never committed
    QCOMPARE(database.value(QStringLiteral("select count(*) from state")).toInt(), 0);
    // The connection is usable again afterwards.
    QCOMPARE(connection.execute(QStringLiteral("insert into state values (1, 'First')")), 1);
}

void DatabaseTest::savepointsKeepTheRowsBeforeAFailure()
{
    TestDatabase database;
    Connection connection(QStringLiteral("savepoints"));
    connection.open();
    {
        db::Transaction transaction(connection);
        for (int key : {1, 2, 2, 3}) { // the second 2 fails and is undone alone
            // Declared inside the loop, so each savepoint ends before the next key starts its own.
            db::Savepoint row(transaction);
            try {
                transaction.exec(QStringLiteral("insert into state values (?, ?)"), {key, QStringLiteral("S")});
                // Skipped when exec throws. The savepoint is then destroyed uncommitted, which
                // undoes that one row and leaves the earlier ones in place.
                row.commit();
            } catch (const Failure&) {
            }
        }
        {
            // This insert succeeds, but its savepoint is not committed, so key 4 is undone
            // although the transaction is committed afterwards.
            db::Savepoint dropped(transaction);
            transaction.exec(QStringLiteral("insert into state values (4, 'never committed')"));
        }
        // Committing a savepoint only merges its row into the transaction; this call is what keeps
        // 1, 2 and 3.
        transaction.commit();
    }
    QCOMPARE(database.value(QStringLiteral("select group_concat(stateid) from state")).toString(),
             QStringLiteral("1,2,3"));
}

void DatabaseTest::missingFileIsReportedAndNotCreated()
{
    QTemporaryDir dir;
    // Neither the folder "absent" nor the file exists.
    const QString path = dir.filePath(QStringLiteral("absent/korvane_db.sqlite"));
    db::setDatabasePath(path);
    Connection connection(QStringLiteral("missing"));
    try {
        connection.open();
        QFAIL("a missing database opened");
    } catch (const Failure& failure) {
        // The sentence names the file that was looked for; the detail names the program that sets
        // one up.
        QVERIFY(failure.sentence().contains(path));
        QVERIFY(failure.detail().contains(QStringLiteral("korvane-initdb")));
    }
    QVERIFY(!connection.isOpen());
    // SQLite creates a missing file by default when it opens one. That would hide a wrong path
    // behind an empty database, so it must not happen here.
    QVERIFY(!QFile::exists(path));
    // The path is shared by the whole test program, so the temporary one must not carry over into
    // the next test.
    db::setDatabasePath(QString());
}

void DatabaseTest::damagedFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("korvane_db.sqlite"));
    {
        // The block closes the file, which flushes the bytes to disk before the connection opens
        // it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An SQLite file begins with a fixed header, which these bytes lack. SQLite may notice
        // this only when it first reads the file, so open has to read something to report it.
        file.write(QByteArray(4096, 'x'));
    }
    db::setDatabasePath(path);
    Connection connection(QStringLiteral("damaged"));
    try {
        connection.open();
        QFAIL("a damaged database opened");
    } catch (const Failure& failure) {
        QVERIFY(failure.sentence().contains(path));
    }
    QVERIFY(!connection.isOpen());
    // The size is unchanged: the failed open did not empty or extend the file.
    QCOMPARE(QFileInfo(path).size(), 4096);
    db::setDatabasePath(QString());
}

void DatabaseTest::setupStoresStagesAndHashedAdministrator()
{
    // Nothing is inserted in this test; what it reads was put there when the TestDatabase was set
    // up.
    TestDatabase database;
    QStringList stages;
    for (const db::Row& stage :
         database.rows(QStringLiteral("select stageid, stagename from gonad_stage order by stageid")))
        stages << stage.text(QStringLiteral("stageid")) + QLatin1Char(' ') + stage.text(QStringLiteral("stagename"));
    // Number and name are joined, so one comparison checks the ids, the names and the absence of
    // further stages.
    QCOMPARE(stages, (QStringList{"1 Immature", "2 Maturing", "3 Mature", "4 Ripe", "5 Spent"}));

    const db::Rows users = database.rows(QStringLiteral("select login, passwd, uname from korvane_user"));
    QCOMPARE(users.count(), 1);
    QCOMPARE(users.first().text(QStringLiteral("login")), QStringLiteral("Administrator"));
    const QString stored = users.first().text(QStringLiteral("passwd"));
    QVERIFY(!stored.contains(TestDatabase::password));
    // The prefix of an encoded Argon2id hash. Such a string carries its own salt and cost
    // settings, so verifyPassword needs nothing but it and the typed password.
    QVERIFY(stored.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(db::verifyPassword(stored, TestDatabase::password));
    // Names ignore letter case, passwords must not. The check needs a test password with at least
    // one small letter, or toUpper would change nothing.
    QVERIFY(!db::verifyPassword(stored, TestDatabase::password.toUpper()));
}

QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_database.moc"
