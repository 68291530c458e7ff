/*
 * Races a window's write against a change that another program makes to the same database file.
 * The tests hand writeMeanwhile a fixture, a preparation that fills the window, the button to
 * press and the SQL of the other change, and get back an Outcome to judge. The preparation runs
 * first, so the window has read the old state by the time the change comes. Two tests are driven
 * by data rows and choose the fixture from the row's write string, the other two have one case.
 * The made flag is checked before the results, since without the change there was no race to
 * judge.
 */
#include <QPlainTextEdit>
#include <QtTest>

#include "../reference/reference_fixture.h"
#include "../search/search_fixture.h"
#include "composition_fixture.h"
#include "gonad_fixture.h"
#include "support/faults.h"

// Another program changes the file while a window is about to write: the
// window's own reads saw the file as it was, its write must see the change.
class SecondProgramTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row added there, so the two names must be changed together.
    void writeOntoAnOperationRemovedMeanwhileStoresNothing_data();
    void writeOntoAnOperationRemovedMeanwhileStoresNothing();
    void numberTakenMeanwhileIsGivenAgainInsideTheWrite_data();
    void numberTakenMeanwhileIsGivenAgainInsideTheWrite();
    void singleSpeciesTotalRaisedMeanwhileIsKept();
    void portTakenIntoUseMeanwhileIsKept();
};

namespace {

// Whether the write asks Yes/No, before or after its first statement waits.
enum Question { NoQuestion, AsksFirst, AsksAfterWaiting };

// Carries the results out of writeMeanwhile so that the checks stand in the test slots. QVERIFY
// and QCOMPARE return from the function they stand in, so a failure inside a helper would not stop
// the slot that called it.
struct Outcome {
    QStringList messages;
    // A count cannot be -1, so an Outcome that was never filled in is told apart from an empty
    // table.
    int rowsBefore = -1; // of the count given
    int rowsAfter = -1;
    bool made = false; // the other program's change, while the window waited
    QStringList problems; // prompts nobody scripted
};

// Drives the window up to its write, then presses the button while the other
// program makes its change (by default, removes operation 1).
template <typename Fixture, typename Prepare>
Outcome writeMeanwhile(Fixture& fixture, Prepare prepare, const QString& button, Question asks, const QString& countSql,
                       const QString& change = QStringLiteral("delete from fishoperation where optid = 1"))
{
    Outcome outcome;
    prepare(fixture);
    // Counted after the preparation, so rows stored while the window was being filled are not
    // taken for rows of the write.
    outcome.rowsBefore = fixture.database.value(countSql).toInt();
    // The Yes is scripted on the side of the wait where the window asks its question: here before
    // the other program is set up, below after it.
    if (asks == AsksFirst)
        fixture.prompter.answerYes();
    {
        // The inner block limits the life of this object to the button press. It shares the
        // fixture's prompter, so it has to exist before the click that leads to the wait.
        ChangeWhileWaiting other(fixture.prompter, fixture.database.path(), change);
        if (asks == AsksAfterWaiting)
            fixture.prompter.answerYes();
        fixture.ui->click(button);
        // Has to be read inside the block, because the object is gone after it.
        outcome.made = other.made();
    }
    // Taken once the other program's object is destroyed. The count includes rows the other change
    // stored itself, so a test whose change inserts into the counted table must allow for them.
    outcome.rowsAfter = fixture.database.value(countSql).toInt();
    outcome.problems = fixture.problems();
    outcome.messages = fixture.prompter.messagesWithTitles();
    return outcome;
}

} // namespace

void SecondProgramTest::writeOntoAnOperationRemovedMeanwhileStoresNothing_data()
{
    QTest::addColumn<QString>("write");
    QTest::addColumn<QString>("message");
    // Each row fills %1 with its own ending. The part after the bar is the message's title, so the
    // text and the title are checked in one comparison.
    const QString gone = QStringLiteral("Operation 1 is no longer in the database, so %1. Nothing was saved.|ERROR");
    QTest::newRow("gonad sample SAVE") << "gonad" << gone.arg(QStringLiteral("its gonad sample cannot be saved"));
    QTest::newRow("single species ADD") << "single" << gone.arg(QStringLiteral("no species can be added to it"));
    QTest::newRow("sampling group SAVE") << "group" << gone.arg(QStringLiteral("the group cannot be saved for it"));
    QTest::newRow("search: length class ADD")
        << "class" << gone.arg(QStringLiteral("the length class cannot be added to it"));
    QTest::newRow("search: fish ADD") << "fish" << gone.arg(QStringLiteral("the fish cannot be added to it"));
}

// Five writes that depend on operation 1, which the default change deletes during the wait. Each
// must end in exactly one message and leave the row count as it was.
void SecondProgramTest::writeOntoAnOperationRemovedMeanwhileStoresNothing()
{
    QFETCH(QString, write);
    QFETCH(QString, message);
    Outcome outcome;

    if (write == QStringLiteral("gonad")) {
        GonadFixture f;
        // The count adds up both tables the sample goes to, so a main row stored without its
        // details would show as well as a full save.
        outcome = writeMeanwhile(
            f,
            [](GonadFixture& g) {
                g.open();
                g.startSampling();
                g.addFish({"1", "1", "1", "1", "200", "1"});
            },
            QStringLiteral("Command2"), AsksFirst,
            QStringLiteral("select (select count(*) from gonad) + (select count(*) from gonad_detail)"));
    } else if (write == QStringLiteral("single") || write == QStringLiteral("group")) {
        CompositionFixture f;
        // Both writes are made in the composition window and share the count over both group
        // tables. They differ in what is typed, in the button and in whether a Yes is needed.
        const bool single = write == QStringLiteral("single");
        outcome = writeMeanwhile(
            f,
            [single](CompositionFixture& c) {
                c.openComposition(1);
                if (single) {
                    c.ui->pick(QStringLiteral("DataCombo4"), QStringLiteral("Lutjanus russellii"));
                    c.ui->type(QStringLiteral("Text17"), QStringLiteral("4"));
                } else {
                    c.enterGroup(QStringLiteral("Reef fish"), QStringLiteral("10"),
                                 {{QStringLiteral("Lutjanus russellii"), QStringLiteral("2")}});
                }
            },
            single ? QStringLiteral("Command3") : QStringLiteral("Command6"), single ? NoQuestion : AsksFirst,
            QStringLiteral("select (select count(*) from group_main) + (select count(*) from group_composition)"));
    } else {
        // The search window needs stored samples to find, so the fixture is seeded before the rows
        // are counted.
        SearchFixture f;
        f.seed();
        f.seedSamples();
        const bool lengthClass = write == QStringLiteral("class");
        outcome = writeMeanwhile(
            f,
            [lengthClass](SearchFixture& s) {
                s.open();
                s.search(SearchFixture::Vessel, QStringLiteral("Thanh Dat 01"));
                if (lengthClass) {
                    s.ui->type(QStringLiteral("Text6"), QStringLiteral("3"));
                } else {
                    // The fish form gets the same value in all six boxes. The test is about the
                    // missing operation, so the figures only have to be accepted.
                    for (const char* box : {"tl", "bl", "fl", "sl", "bw", "gw"})
                        s.ui->type(QString::fromLatin1(box), QStringLiteral("20"));
                }
            },
            lengthClass ? QStringLiteral("Command5") : QStringLiteral("Command7"), lengthClass ? NoQuestion : AsksFirst,
            lengthClass ? QStringLiteral("select count(*) from length_detail")
                        : QStringLiteral("select count(*) from gonad_detail"));
    }

    QVERIFY(outcome.made);
    // The whole list is compared, so a second message fails the test just as a wrong one does.
    QCOMPARE(outcome.messages, QStringList{message});
    QCOMPARE(outcome.rowsAfter, outcome.rowsBefore);
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(QLatin1Char('\n'))));
}

void SecondProgramTest::numberTakenMeanwhileIsGivenAgainInsideTheWrite_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("operation SAVE") << "operation";
    QTest::newRow("sampling group SAVE") << "group";
    QTest::newRow("General Information: state and port") << "port";
    QTest::newRow("General Information: species") << "species";
    QTest::newRow("General Information: gear and method") << "method";
}

// The other program takes the number the window would have used. The write must then choose the
// next number after the highest one stored, and carry it into the rows that refer to it, without
// troubling the user.
void SecondProgramTest::numberTakenMeanwhileIsGivenAgainInsideTheWrite()
{
    QFETCH(QString, write);
    Outcome outcome;

    if (write == QStringLiteral("operation")) {
        OperationFixture f;
        f.seed();
        // The window proposes 1; the other program stores 1 and 2 before the save.
        outcome = writeMeanwhile(
            f,
            [](OperationFixture& o) {
                o.open();
                o.fillValid();
                o.ui->find<QPlainTextEdit>(QStringLiteral("Text5"))->setPlainText(QStringLiteral("calm sea"));
            },
            QStringLiteral("Cmdsave"), NoQuestion, QStringLiteral("select count(*) from fishoperation"),
            QStringLiteral("insert into fishoperation (optid) values (1), (2)"));
        QVERIFY(outcome.made);
        QCOMPARE(outcome.messages, QStringList{QStringLiteral("Insert Complete|")});
        // The two rows of the other program and the one saved here, which also shows that the
        // table was empty at the start.
        QCOMPARE(outcome.rowsAfter, 3);
        // The other program's rows were inserted with a number alone, so the filter on note leaves
        // just the saved one. It has number 3, as 1 and 2 were taken.
        QCOMPARE(f.database.texts(QStringLiteral("select optid, vesselid, note from fishoperation where note <> ''")),
                 QStringList{QStringLiteral("3|Thanh Dat 01|calm sea")});
        // The number on screen and the one held in Module1 must follow the number stored, not the
        // proposed 1. Otherwise later work would go to the other program's operation.
        QCOMPARE(f.ui->text(QStringLiteral("optid")), QStringLiteral("3"));
        QCOMPARE(Module1::curoptid, qint16(3));
        QCOMPARE(f.ui->find<QPlainTextEdit>(QStringLiteral("Text5"))->toPlainText(), QStringLiteral("calm sea"));
    } else if (write == QStringLiteral("group")) {
        CompositionFixture f;
        // The other program saves group 2 of operation 1 first.
        outcome = writeMeanwhile(
            f,
            [](CompositionFixture& c) {
                c.openComposition(1);
                c.enterGroup(QStringLiteral("Reef fish"), QStringLiteral("10"),
                             {{QStringLiteral("Lutjanus russellii"), QStringLiteral("2")}});
            },
            QStringLiteral("Command6"), AsksFirst, QStringLiteral("select count(*) from group_main"),
            QStringLiteral("insert into group_main values (2, 1, 'Trash', 5)"));
        QVERIFY(outcome.made);
        QCOMPARE(outcome.messages, QStringList());
        // The new group gets 3 although no group 1 is stored: numbering goes on from the highest
        // number and does not fill gaps.
        QCOMPARE(f.groupRows(), (QStringList{"2|1|Trash|5", "3|1|Reef fish|10"}));
        // The composition row must carry the same 3 as its group. With the number chosen earlier
        // it would belong to the other program's group.
        QCOMPARE(f.compositionRows(), QStringList{QStringLiteral("1|1|3|2|10")});
    } else {
        ReferenceFixture f;
        f.seed();
        // Describes one way of adding reference data, so that the three windows' sections can
        // share the steps below. The query in storedSql must return rows in a fixed order, as they
        // are compared with stored one by one.
        struct Add {
            QStringList boxes; // list text, then box texts
            QString button;
            Question asks;
            QString change;
            QString storedSql;
            QStringList stored;
        };
        // For the port, the other program stores state 3 and port 4, so the window's state must
        // become 4 and its port 5. The join proves the link: a port still pointing to state 3
        // would come back with An Giang instead of Ca Mau. Gear and method are checked in the same
        // way, while a species has one number, which moves from 1 to 2.
        const Add add = write == QStringLiteral("port")
            ? Add{{"DataCombo6", "Ca Mau", "Text11", "Song Doc"},
                  "Command3",
                  AsksAfterWaiting,
                  "insert into state values (3, 'An Giang'); insert into samplingport values (4, 'Long Xuyen', 3)",
                  "select p.samplingid, p.samplingname, s.stateid, s.statename from samplingport p join state s on "
                  "p.stateid = s.stateid where p.samplingid > 3 order by p.samplingid",
                  {"4|Long Xuyen|3|An Giang", "5|Song Doc|4|Ca Mau"}}
            : write == QStringLiteral("species")
            ? Add{{"", "", "Text14", "Lutjanidae", "Text7", "Lutjanus", "Text9", "vitta", "Text8", "Snapper"},
                  "Command8",
                  NoQuestion,
                  "insert into fish (fishno, genus, fishname) values (1, 'Thunnus', 'albacares')",
                  "select fishno, genus, fishname from fish order by fishno",
                  {"1|Thunnus|albacares", "2|Lutjanus|vitta"}}
            : Add{{"DataCombo1", "Fyke net", "Text6", "Set fyke"},
                  "Command6",
                  AsksAfterWaiting,
                  "insert into Fishing_gear values (3, 'Hook'); insert into Fishing_method values (4, 'Longline', 3)",
                  "select m.methodid, m.methodname, g.gearid, g.guname from Fishing_method m join Fishing_gear g on "
                  "m.gearid = g.gearid where m.methodid > 3 order by m.methodid",
                  {"4|Longline|3|Hook", "5|Set fyke|4|Fyke net"}};
        // The row count has no part in these cases, so a constant query fills its place and
        // storedSql decides.
        outcome = writeMeanwhile(
            f,
            [&add](ReferenceFixture& r) {
                r.open();
                // An empty first entry means the section has no list to fill, as for species. The
                // text is typed, not picked, because the state or gear is a new one.
                if (!add.boxes[0].isEmpty())
                    r.ui->list(add.boxes[0])->setEditText(add.boxes[1]);
                // Names and texts alternate from index 2 on. The port case makes one round, the
                // species case four.
                for (int i = 2; i + 1 < add.boxes.size(); i += 2)
                    r.ui->type(add.boxes[i], add.boxes[i + 1]);
            },
            add.button, add.asks, QStringLiteral("select 0"), add.change);
        QVERIFY(outcome.made);
        QCOMPARE(outcome.messages, QStringList());
        QCOMPARE(f.database.texts(add.storedSql), add.stored);
    }
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(QLatin1Char('\n'))));
}

// The window adds 1e308 to a total of 1, which would fit in a double. Meanwhile the total is
// raised to 1.7e308, and the sum of 2.7e308 is above the largest double, about 1.8e308. The
// refusal therefore shows that the write used the total stored at that moment.
void SecondProgramTest::singleSpeciesTotalRaisedMeanwhileIsKept()
{
    CompositionFixture f;
    f.database.exec(QStringLiteral("insert into group_main values (1, 1, 'Single species', 1)"));
    f.database.exec(QStringLiteral("insert into group_composition values (1, 2, 1, 1, 1)"));
    const Outcome outcome = writeMeanwhile(
        f,
        [](CompositionFixture& c) {
            c.openComposition(1);
            c.ui->pick(QStringLiteral("DataCombo4"), QStringLiteral("Lutjanus russellii"));
            c.ui->type(QStringLiteral("Text17"), QStringLiteral("1e308"));
        },
        QStringLiteral("Command3"), NoQuestion, QStringLiteral("select count(*) from group_composition"),
        QStringLiteral("update group_main set totalsampling = 1.7e308 where optid = 1 and groupid = 1"));
    QVERIFY(outcome.made);
    QCOMPARE(outcome.messages,
             QStringList{"The total weight of the single species would be too large to store with "
                         "this weight. Nothing was saved.|ERROR"});
    QCOMPARE(outcome.rowsAfter, outcome.rowsBefore);
    // The other program's total must survive. A write based on the old total would have replaced
    // it with about 1e308.
    QCOMPARE(f.groupRows(), QStringList{"1|1|Single species|1.7e+308"});
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(QLatin1Char('\n'))));
}

// The port is free when the window shows it, and an operation using port 2 is stored during the
// wait. The check for use must therefore see the database as it is at the removal.
void SecondProgramTest::portTakenIntoUseMeanwhileIsKept()
{
    ReferenceFixture f;
    f.seed();
    const QString ports = QStringLiteral("select count(*) from samplingport");
    const Outcome outcome = writeMeanwhile(
        f,
        [](ReferenceFixture& r) {
            r.open();
            // Positions count from zero, so this is the second port, the one the new operation
            // refers to.
            r.navigator(QStringLiteral("Adodc4"))->moveTo(1);
        },
        QStringLiteral("Command15"), NoQuestion, ports,
        QStringLiteral("insert into fishoperation (optid, portid, fishing_method, areaid) values (9, 2, 1, 'A1')"));
    QVERIFY(outcome.made);
    QCOMPARE(outcome.messages, QStringList{"Can not remove because sampling port used in Fishing Operation|ERROR"});
    QCOMPARE(outcome.rowsAfter, outcome.rowsBefore);
    QVERIFY2(outcome.problems.isEmpty(), qPrintable(outcome.problems.join(QLatin1Char('\n'))));
}

// The test class is declared in a source file, so the moc output has to be included after it for
// its slots to be known.
QTEST_MAIN(SecondProgramTest)
#include "tst_second_program.moc"
