#include <QtTest>

#include "db/grid_rows.h"
#include "platform/failure.h"
#include "support/test_database.h"

class GridRowsTest : public QObject {
    Q_OBJECT

private slots:
    void valuesInTheOrderAsked();
    void aMissingColumnIsAFailure();
    void keysTakenFromTheLastColumn();
};

void GridRowsTest::valuesInTheOrderAsked()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into samplingport values (4, 'Ha Tien', 1), (2, NULL, 7)"));
    const db::Rows rows = database.rows(QStringLiteral("select * from samplingport order by samplingid"));
    const auto table = db::gridRows(rows, {QStringLiteral("samplingname"), QStringLiteral("samplingid")});
    QCOMPARE(table.size(), size_t(2));
    QVERIFY(table[0][0].isNull());
    QCOMPARE(table[0][1].toInt(), 2);
    QCOMPARE(table[1], (std::vector<QVariant>{QStringLiteral("Ha Tien"), qlonglong(4)}));
}

void GridRowsTest::keysTakenFromTheLastColumn()
{
    std::vector<std::vector<QVariant>> rows{{QStringLiteral("Ha Tien"), 7}, {QVariant(), 1}};
    QCOMPARE(db::takeLastColumn(rows), (std::vector<QVariant>{7, 1}));
    QCOMPARE(rows, (std::vector<std::vector<QVariant>>{{QStringLiteral("Ha Tien")}, {QVariant()}}));
}

void GridRowsTest::aMissingColumnIsAFailure()
{
    TestDatabase database;
    database.exec(QStringLiteral("insert into state values (1, 'Kien Giang')"));
    const db::Rows rows = database.rows(QStringLiteral("select * from state"));
    QVERIFY_THROWS_EXCEPTION(platform::Failure, db::gridRows(rows, {QStringLiteral("stateid"), QStringLiteral("x")}));
}

QTEST_GUILESS_MAIN(GridRowsTest)
#include "tst_grid_rows.moc"
