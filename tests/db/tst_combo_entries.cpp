/*
 * Checks how db::comboEntries turns query rows into combo box entries: one for each row, in row
 * order, with text and key read from the two named columns. It also checks that a column the rows
 * do not have raises Failure. Each test fills a TestDatabase of its own.
 */
#include <QtTest>

#include "db/combo_entries.h"
#include "platform/failure.h"
#include "support/test_database.h"

class ComboEntriesTest : public QObject {
    Q_OBJECT

private slots:
    void entriesFollowTheRows();
    void aMissingColumnIsAFailure();
};

void ComboEntriesTest::entriesFollowTheRows()
{
    TestDatabase database;
    // The rows go in out of name order. SQLite sorts NULL first, so the query returns the keys 9,
    // 3, 7.
    database.exec(QStringLiteral("insert into state values (7, 'Kien Giang'), (3, 'Ca Mau'), (9, NULL)"));
    const std::vector<platform::ComboEntry> entries =
        db::comboEntries(database.rows(QStringLiteral("select * from state order by statename")),
                         QStringLiteral("statename"), QStringLiteral("stateid"));
    QCOMPARE(entries.size(), size_t(3));
    QCOMPARE(entries[0].text, QString()); // a null name shows as an empty entry
    QCOMPARE(entries[0].key.toInt(), 9);
    QCOMPARE(entries[1].text, QStringLiteral("Ca Mau"));
    QCOMPARE(entries[1].key.toInt(), 3);
    QCOMPARE(entries[2].text, QStringLiteral("Kien Giang"));

    // The key may be the text column and the shown text another: both are kept as read.
    database.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Bien Xanh', 'KG-0042')"));
    // Here the shown text is the id and the key is the name, so the key is a string and not a
    // number.
    const auto vessels = db::comboEntries(database.rows(QStringLiteral("select * from vessel")),
                                          QStringLiteral("vesselid"), QStringLiteral("vesselname"));
    QCOMPARE(vessels.at(0).text, QStringLiteral("KG-0042"));
    QCOMPARE(vessels.at(0).key, QVariant(QStringLiteral("Bien Xanh")));
}

void ComboEntriesTest::aMissingColumnIsAFailure()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
    const db::Rows rows = database.rows(QStringLiteral("select * from state"));
    // The table has statename but no column called name.
    QVERIFY_THROWS_EXCEPTION(platform::Failure,
                             db::comboEntries(rows, QStringLiteral("name"), QStringLiteral("stateid")));
    // "where 0" selects no rows. Nothing is read from the wrong column then, so the result is an
    // empty list and not a failure.
    QVERIFY(db::comboEntries(database.rows(QStringLiteral("select * from state where 0")), QStringLiteral("name"),
                             QStringLiteral("stateid"))
                .empty());
}

QTEST_GUILESS_MAIN(ComboEntriesTest)
#include "tst_combo_entries.moc"
