/*
 * Fills in the fishing operation window, presses SAVE and compares the messages, the focus and the
 * database rows with what each case expects. init() seeds the database before it opens the window,
 * since the window loads its lists from there; most tests then call fillValid() and spoil one
 * thing. Questions are answered by a scripted prompter, so answers are queued before save() is
 * called. Module1::curoptid carries the number of the saved operation out of the window and shows
 * whether a save went through.
 */
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "db/connection.h"
#include "operation_fixture.h"
#include "platform/date_picker.h"
#include "support/faults.h"

// SAVE in the fishing operation window: its checks, what it adds on the way,
// the row it writes, and what it does when a write fails.
class OperationSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checks_data();
    void checks();
    void acceptedValues_data();
    void acceptedValues();
    void savesEveryColumn();
    void consecutiveNumbersAcrossSaveAndClear();
    void removedReferencesAreAddedAgainOnYes();
    void answeringNoWritesNothing_data();
    void answeringNoWritesNothing();
    void storedRowsAreFoundByName();
    void refusesWhenNumbersRunOut_data();
    void refusesWhenNumbersRunOut();
    void failingInsertIsReportedAndRolledBack();
    void positionsInArabicIndicDigits_data();
    void positionsInArabicIndicDigits();
    void lockedFileIsWaitedForAndStoppingWritesNothing();

private:
    void save() { fixture_->ui->click(QStringLiteral("Cmdsave")); }
    // SAVE is switched off by a successful save and stays on after a refusal, a No or an error, so
    // tests use it as a sign of the outcome.
    bool saveEnabled() { return fixture_->ui->find<QPushButton>(QStringLiteral("Cmdsave"))->isEnabled(); }

    std::unique_ptr<OperationFixture> fixture_;
};

void OperationSaveTest::init()
{
    fixture_ = std::make_unique<OperationFixture>();
    fixture_->seed();
    fixture_->open();
}

void OperationSaveTest::cleanup()
{
    closeChecked(fixture_);
}

// The rows vary one control at a time, starting from a valid entry. Three outcomes occur for
// boxes: the text stays, it is emptied and the box gets the focus, or it is replaced by 0.
void OperationSaveTest::checks_data()
{
    QTest::addColumn<QString>("control"); // the control changed from a valid entry
    QTest::addColumn<QString>("value"); // its text, or "" to empty a list's choice
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("afterwards"); // the control's text after the check ("-": not a box)
    QTest::addColumn<QString>("focus"); // where the focus goes ("": it stays on SAVE)

    // An empty string serves both as the missing title and as the focus that stays on SAVE.
    const QString none;
    QTest::newRow("1 no state") << "cstate"
                                << ""
                                << "please select state  first!"
                                << "ERROR"
                                << "-"
                                << "cstate";
    QTest::newRow("2 no port") << "comboport"
                               << ""
                               << "please select sammpling port!"
                               << "ERROR"
                               << "-"
                               << "comboport";
    QTest::newRow("3 no area") << "carea"
                               << ""
                               << "please select fishing area"
                               << "ERROR"
                               << "-"
                               << "carea";
    QTest::newRow("4 no register id") << "combovessel"
                                      << ""
                                      << "please select vessel"
                                      << "ERROR"
                                      << "-"
                                      << "combovessel";
    QTest::newRow("5 latitude empty") << "Text7"
                                      << ""
                                      << "Please input latitude in number" << none << "" << none;
    // Text that is no number is refused without being touched: "ab" stays in the box and the focus
    // stays on SAVE, whereas a number out of bounds is removed and its box gets the focus.
    QTest::newRow("5 latitude minutes letters") << "Text8"
                                                << "ab"
                                                << "Please input latitude in number" << none << "ab" << none;
    QTest::newRow("6 latitude 26") << "Text7"
                                   << "26"
                                   << "Dec of Latitude between 0-25"
                                   << "ERROR"
                                   << ""
                                   << "Text7";
    QTest::newRow("6 latitude -1") << "Text7"
                                   << "-1"
                                   << "Dec of Latitude between 0-25"
                                   << "ERROR"
                                   << ""
                                   << "Text7";
    // The bounds hold for the number that would be stored, whatever its writing.
    QTest::newRow("6 latitude after a no-break space") << "Text7"
                                                       << "\u00a099"
                                                       << "Dec of Latitude between 0-25"
                                                       << "ERROR"
                                                       << ""
                                                       << "Text7";
    // U+2212 is the typographic minus, not the hyphen on the keyboard. It has to be read as a
    // sign, so that the value is -50 and falls below 0.
    QTest::newRow("6 latitude with the minus sign") << "Text7"
                                                    << "\u221250"
                                                    << "Dec of Latitude between 0-25"
                                                    << "ERROR"
                                                    << ""
                                                    << "Text7";
    QTest::newRow("7 latitude minutes 61") << "Text8"
                                           << "61"
                                           << "Min of Latitude between 0-60"
                                           << "ERROR"
                                           << ""
                                           << "Text8";
    // A longitude must be 0 or lie from 92 to 125. 91 and 5 fall into the gap between them, and
    // 126 lies above.
    QTest::newRow("8 longitude 91") << "Text10"
                                    << "91"
                                    << "Dec of Longtitude between 92-125"
                                    << "ERROR"
                                    << ""
                                    << "Text10";
    QTest::newRow("8 longitude 5") << "Text10"
                                   << "5"
                                   << "Dec of Longtitude between 92-125"
                                   << "ERROR"
                                   << ""
                                   << "Text10";
    QTest::newRow("9 longitude 126") << "Text10"
                                     << "126"
                                     << "Dec of Longtitude between 92-125"
                                     << "ERROR"
                                     << ""
                                     << "Text10";
    QTest::newRow("8 longitude after a no-break space") << "Text10"
                                                        << "\u00a050"
                                                        << "Dec of Longtitude between 92-125"
                                                        << "ERROR"
                                                        << ""
                                                        << "Text10";
    QTest::newRow("10 longitude minutes with the minus sign") << "Text11"
                                                              << "\u22125"
                                                              << "Min of Longtitude between 0-60"
                                                              << "ERROR"
                                                              << ""
                                                              << "Text11";
    QTest::newRow("10 longitude minutes 61") << "Text11"
                                             << "61"
                                             << "Min of Longtitude between 0-60"
                                             << "ERROR"
                                             << ""
                                             << "Text11";
    // Letters pass the bounds with their leading number (0) and are caught after them.
    QTest::newRow("11 longitude letters") << "Text10"
                                          << "abc"
                                          << "Please input longtitude in number" << none << "abc" << none;
    // The text typed is "10x". Its leading number is 10, neither 0 nor within 92 to 125, so the
    // bounds refuse it before the check for letters is reached.
    QTest::newRow("11 longitude 100x") << "Text10"
                                       << "10x"
                                       << "Dec of Longtitude between 92-125"
                                       << "ERROR"
                                       << ""
                                       << "Text10";
    QTest::newRow("11 longitude minutes empty") << "Text11"
                                                << ""
                                                << "Please input longtitude in number" << none << "" << none;
    // For depths, hauls and duration the refused text is replaced by "0", so pressing SAVE again
    // would find a number there.
    QTest::newRow("12 bottom depth letters") << "Text3"
                                             << "deep"
                                             << "Please input depth of water (Meter) in number" << none << "0" << none;
    QTest::newRow("12 fishing depth letters") << "Text13"
                                              << "deep"
                                              << "Please input depth of water (Meter) in number" << none << "0" << none;
    QTest::newRow("13 hauls") << "Text14"
                              << "three"
                              << "Please input number of haul/trip  in number" << none << "0" << none;
    QTest::newRow("14 duration") << "Text15"
                                 << ""
                                 << "Please input dulation of trip  in number" << none << "0" << none;
    // The text "0" is refused here, while "0.0" is saved as 0 in acceptedValues, so the two
    // spellings of the same value are not treated alike.
    QTest::newRow("15 total zero") << "Text16"
                                   << "0"
                                   << "Please input Estimate Total Catch(kg/trip)" << none << ""
                                   << "Text16";
    QTest::newRow("15 total empty") << "Text16"
                                    << ""
                                    << "Please input Estimate Total Catch(kg/trip)" << none << ""
                                    << "Text16";
    QTest::newRow("15 total letters") << "Text16"
                                      << "lots"
                                      << "Please input Estimate Total Catch(kg/trip)" << none << ""
                                      << "Text16";
    QTest::newRow("16 no method") << "DataCombo5"
                                  << ""
                                  << "Please select fushing method" << none << "-"
                                  << "DataCombo5";
}

// Expects exactly one message, because SAVE stops at the first check that fails.
void OperationSaveTest::checks()
{
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, afterwards);
    QFETCH(QString, focus);
    UiDriver& ui = *fixture_->ui;
    // The valid entry comes first, so that the message can only be due to the one control changed
    // after it.
    fixture_->fillValid();
    // The mark "-" also decides how the control is operated: lists are picked from, boxes are
    // typed into.
    if (afterwards == QLatin1String("-"))
        ui.pick(control, value);
    else
        ui.type(control, value);
    save();

    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{message + QLatin1Char('|') + title});
    if (afterwards != QLatin1String("-"))
        QCOMPARE(ui.text(control), afterwards);
    QCOMPARE(ui.focusName(), focus.isEmpty() ? QStringLiteral("Cmdsave") : focus);
    QCOMPARE(fixture_->operations(), 0);
    // The counts are those of the seed: a refused save must not have added a state or a vessel on
    // its way.
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from state")).toInt(), 3);
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from vessel")).toInt(), 3);
    QVERIFY(saveEnabled());
}

// The counterpart of checks_data(): values on the edge of the bounds, which belong to the allowed
// range, so 25 passes where 26 is refused.
void OperationSaveTest::acceptedValues_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<double>("stored");
    QTest::newRow("latitude 25") << "Text7"
                                 << "25"
                                 << "lat_dec" << 25.0;
    QTest::newRow("latitude 0") << "Text7"
                                << "0"
                                << "lat_dec" << 0.0;
    QTest::newRow("latitude minutes 60") << "Text8"
                                         << "60"
                                         << "lat_min" << 60.0;
    // 0 is let through although it lies outside 92 to 125.
    QTest::newRow("no longitude") << "Text10"
                                  << "0"
                                  << "lon_dec" << 0.0;
    QTest::newRow("longitude 92") << "Text10"
                                  << "92"
                                  << "lon_dec" << 92.0;
    QTest::newRow("longitude 125") << "Text10"
                                   << "125"
                                   << "lon_dec" << 125.0;
    QTest::newRow("longitude minutes 60") << "Text11"
                                          << "60"
                                          << "lon_min" << 60.0;
    QTest::newRow("total 0.0") << "Text16"
                               << "0.0"
                               << "estotal" << 0.0;
    // The comma is read as a group separator, so the stored total is 1250.5 and not 1.
    QTest::newRow("total grouped") << "Text16"
                                   << "1,250.5"
                                   << "estotal" << 1250.5;
    QTest::newRow("bottom depth fraction") << "Text3"
                                           << "12.75"
                                           << "bdepth" << 12.75;
}

void OperationSaveTest::acceptedValues()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, column);
    QFETCH(double, stored);
    fixture_->fillValid();
    fixture_->ui->type(box, value);
    save();
    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{"Insert Complete|"});
    // The column name is put into the statement as text because SQL cannot bind a name as a
    // parameter. Only one operation exists after the save, so no condition is needed to find it.
    QCOMPARE(fixture_->database.value(QStringLiteral("select %1 from fishoperation").arg(column)).toDouble(), stored);
}

void OperationSaveTest::savesEveryColumn()
{
    UiDriver& ui = *fixture_->ui;
    fixture_->fillValid();
    ui.find<QRadioButton>(QStringLiteral("Option1"))->setChecked(true);
    // Day and month are both at most 12, so swapping them would still give a valid date,
    // 2026-03-11, and only the comparison below would show it.
    ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->setValue(QDate(2026, 11, 3));
    // The apostrophe and the semicolon have a meaning in SQL. The note must come back with both
    // unchanged.
    ui.type(QStringLiteral("Text5"), QStringLiteral("skipper's estimate; net torn"));

    save();

    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{"Insert Complete|"});
    const db::Rows rows = fixture_->database.rows(QStringLiteral("select * from fishoperation"));
    QCOMPARE(rows.count(), 1);
    const db::Row& row = rows.first();
    // The values are fetched by column name, so the comparison does not depend on the column order
    // in the table.
    const QStringList columns{"optid",   "portid",   "interviewer", "optdate", "fishing_method", "lat_dec",
                              "lat_min", "lon_dec",  "lon_min",     "bdepth",  "fdepth",         "fishingtime",
                              "nohaul",  "dulation", "estotal",     "note",    "vesselid",       "areaid"};
    QStringList values;
    for (const QString& column : columns)
        values << row.text(column);
    // The choice of Option1 is stored as "Night", and vesselid receives the vessel's name although
    // the register id was picked in the window.
    QCOMPARE(values,
             (QStringList{"1", "1", "Trần Văn Bảo", "2026-11-03", "1", "9", "30", "104", "15", "40", "35.5", "Night",
                          "3", "2", "1200", "skipper's estimate; net torn", "Thanh Dat 01", "A1"}));
    QCOMPARE(Module1::curoptid, qint16(1));
    QVERIFY(!saveEnabled());
    // States and vessels already in the tables are used as they are and not added a second time.
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from state")).toInt(), 3);
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from vessel")).toInt(), 3);
}

// Follows the number through two rounds: a save keeps it on display and publishes it in curoptid,
// and the clear moves on to the next one.
void OperationSaveTest::consecutiveNumbersAcrossSaveAndClear()
{
    UiDriver& ui = *fixture_->ui;
    fixture_->fillValid();
    save();
    QCOMPARE(ui.text(QStringLiteral("optid")), QStringLiteral("1")); // still the saved one
    QCOMPARE(Module1::curoptid, qint16(1));
    ui.click(QStringLiteral("Command1"));
    // Clearing withdraws the hand-over too, so other windows no longer get the number of the
    // operation just saved.
    QCOMPARE(Module1::curoptid, qint16(0));
    QVERIFY(saveEnabled());
    QCOMPARE(ui.text(QStringLiteral("optid")), QStringLiteral("2"));
    // The boxes have to be filled again after the clear. Option3 is chosen this time to tell the
    // two stored rows apart by their fishing time.
    fixture_->fillValid();
    ui.find<QRadioButton>(QStringLiteral("Option3"))->setChecked(true);
    save();
    QCOMPARE(Module1::curoptid, qint16(2));
    // The inner select puts the rows in order before group_concat() joins them, so the result does
    // not depend on the order in which they are stored.
    QCOMPARE(fixture_->database
                 .value(QStringLiteral("select group_concat(optid || ':' || fishingtime, ',') from "
                                       "(select * from fishoperation order by optid)"))
                 .toString(),
             QStringLiteral("1:Day,2:Day and Night"));
}

void OperationSaveTest::removedReferencesAreAddedAgainOnYes()
{
    fixture_->fillValid();
    TestDatabase& database = fixture_->database;
    // The rows are deleted after the form was filled, so the window still shows a state, port and
    // vessel that the database no longer has.
    database.exec(QStringLiteral("delete from samplingport where samplingid = 1"));
    database.exec(QStringLiteral("delete from state where stateid = 1"));
    database.exec(QStringLiteral("delete from vessel where vesselid = 'KG-9001'"));
    // One Yes for each question, in the order state, port, vessel. The port needs the number of
    // its state, so the state has to be added before it.
    fixture_->prompter.answerYes();
    fixture_->prompter.answerYes();
    fixture_->prompter.answerYes();

    save();

    QStringList asked;
    for (const ScriptedPrompter::Prompt& prompt : fixture_->prompter.prompts())
        asked << prompt.text + QLatin1Char('|') + prompt.title;
    QCOMPARE(asked,
             (QStringList{"Are you sure to insert state 'Kien Giang'|Confirm",
                          "Are you sure to insert sampling port 'Rach Gia'|Confirm",
                          "Are you sure to insert this fishing vessel? |Confirm", "Insert Complete|"}));
    // Numbers 2 and 3 are left after the deletion, and the new state gets 4, the number after the
    // highest. The freed number 1 is not used again.
    QCOMPARE(database.value(QStringLiteral("select stateid from state where statename = 'Kien Giang'")).toInt(), 4);
    // Reads "4/4": the port has a new number of its own and points to the state just added, not to
    // the former number 1.
    QCOMPARE(database
                 .value(QStringLiteral("select samplingid || '/' || stateid from samplingport where samplingname = "
                                       "'Rach Gia'"))
                 .toString(),
             QStringLiteral("4/4"));
    // The operation joins to the rows added again.
    QCOMPARE(database
                 .value(QStringLiteral(
                     "select count(*) from fishoperation o inner join samplingport p on o.portid = p.samplingid "
                     "inner join state s on p.stateid = s.stateid inner join vessel v on o.vesselid = "
                     "v.vesselname where s.statename = 'Kien Giang' and v.vesselid = 'KG-9001'"))
                 .toInt(),
             1);
    QCOMPARE(Module1::curoptid, qint16(1));
}

void OperationSaveTest::answeringNoWritesNothing_data()
{
    QTest::addColumn<QString>("removed"); // what was removed after the window loaded
    QTest::addColumn<int>("yesBeforeNo");
    QTest::addColumn<int>("states");
    QTest::addColumn<int>("ports");
    QTest::addColumn<int>("vessels");
    // The last three values are the row counts expected after the save. Removing the state takes
    // its port along, so 2 states and 2 ports are left, and the No keeps it that way.
    QTest::newRow("state") << "state" << 0 << 2 << 2 << 3;
    QTest::newRow("port") << "port" << 0 << 3 << 2 << 3;
    QTest::newRow("vessel") << "vessel" << 0 << 3 << 3 << 2;
    // The state is confirmed and the port declined. The count of 3 shows that the state added
    // before the No is kept; only the port and the operation are not written.
    QTest::newRow("state yes, port no") << "state" << 1 << 3 << 2 << 3;
}

void OperationSaveTest::answeringNoWritesNothing()
{
    QFETCH(QString, removed);
    QFETCH(int, yesBeforeNo);
    QFETCH(int, states);
    QFETCH(int, ports);
    QFETCH(int, vessels);
    fixture_->fillValid();
    TestDatabase& database = fixture_->database;
    if (removed == QLatin1String("state")) {
        database.exec(QStringLiteral("delete from samplingport where stateid = 1 and samplingid = 1"));
        database.exec(QStringLiteral("delete from state where stateid = 1"));
    } else if (removed == QLatin1String("port")) {
        database.exec(QStringLiteral("delete from samplingport where samplingid = 1"));
    } else {
        database.exec(QStringLiteral("delete from vessel where vesselid = 'KG-9001'"));
    }
    // The answers are used in the order they are queued, so the Yes answers must come before the
    // final No.
    for (int i = 0; i < yesBeforeNo; ++i)
        fixture_->prompter.answerYes();
    fixture_->prompter.answerNo();

    save();

    // A No ends the save quietly, with neither an error nor a success message, and leaves SAVE
    // enabled for another try.
    QVERIFY(fixture_->prompter.messages().isEmpty());
    QCOMPARE(fixture_->operations(), 0);
    QCOMPARE(database.value(QStringLiteral("select count(*) from state")).toInt(), states);
    QCOMPARE(database.value(QStringLiteral("select count(*) from samplingport")).toInt(), ports);
    QCOMPARE(database.value(QStringLiteral("select count(*) from vessel")).toInt(), vessels);
    QVERIFY(saveEnabled());
    QCOMPARE(Module1::curoptid, qint16(0));
}

void OperationSaveTest::storedRowsAreFoundByName()
{
    // Removed and added again with new numbers while the window was open.
    fixture_->fillValid();
    TestDatabase& database = fixture_->database;
    database.exec(QStringLiteral("delete from samplingport where samplingid = 1"));
    database.exec(QStringLiteral("delete from state where stateid = 1"));
    // The name returns in capitals under number 8, and the port in small letters under 9, so both
    // are found only if the lookup ignores case and goes by name instead of the numbers loaded
    // with the window.
    database.exec(QStringLiteral("insert into state values (8, 'KIEN GIANG')"));
    database.exec(QStringLiteral("insert into samplingport values (9, 'rach gia', 8)"));
    // A port of the same name in another state is not the one picked.
    database.exec(QStringLiteral("insert into samplingport values (10, 'Rach Gia', 2)"));

    save();

    QCOMPARE(fixture_->prompter.messages(), QStringList{"Insert Complete"});
    // Number 9 is the port within the picked state. The old number 1 no longer exists, and 10 has
    // the right name but belongs to state 2.
    QCOMPARE(database.value(QStringLiteral("select portid from fishoperation")).toInt(), 9);
}

void OperationSaveTest::refusesWhenNumbersRunOut_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("what");
    // 32767 is the largest value of a qint16, the type curoptid is compared with, so the number
    // after it cannot be used.
    QTest::newRow("operations") << "insert into fishoperation (optid) values (32767)"
                                << "operation";
    // The picked state is deleted so that SAVE has to add it again, and the row 32767 makes the
    // next number 32768. The ports case works in the same way.
    QTest::newRow("states") << "delete from state where stateid = 1; insert into state values (32767, 'Far')"
                            << "state";
    QTest::newRow("ports") << "delete from samplingport where samplingid = 1; "
                              "insert into samplingport values (32767, 'Far', 3)"
                           << "sampling port";
}

void OperationSaveTest::refusesWhenNumbersRunOut()
{
    QFETCH(QString, setup);
    QFETCH(QString, what);
    fixture_->fillValid();
    // The statements are run one by one. The split is made at every semicolon, so a value in the
    // setup text must not contain one.
    for (const QString& statement : setup.split(QLatin1Char(';')))
        fixture_->database.exec(statement);
    // The number on display was fetched when the window opened, before the setup ran. The clear
    // fetches it again, and the form then has to be refilled.
    if (what == QLatin1String("operation")) {
        fixture_->ui->click(QStringLiteral("Command1")); // shows the next number, past the limit
        QCOMPARE(fixture_->ui->text(QStringLiteral("optid")), QStringLiteral("32768"));
        fixture_->fillValid();
    }
    // Counted after the setup, so the comparison at the end sees only what SAVE itself changed.
    const int states = fixture_->database.value(QStringLiteral("select count(*) from state")).toInt();
    const int ports = fixture_->database.value(QStringLiteral("select count(*) from samplingport")).toInt();

    save();

    const QList<ScriptedPrompter::Prompt>& prompts = fixture_->prompter.prompts();
    // A single prompt means that the refusal comes before the question whether to insert the state
    // or port: nobody is asked to confirm a row that cannot be numbered.
    QCOMPARE(prompts.size(), 1);
    QCOMPARE(prompts.first().title, QStringLiteral("ERROR"));
    QVERIFY2(prompts.first().text.contains(QStringLiteral("No new %1 number").arg(what)),
             qPrintable(prompts.first().text));
    // The condition leaves out operation 32767, which the setup of the operations case stores
    // itself.
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from fishoperation where optid < 32767")).toInt(),
             0);
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from state")).toInt(), states);
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from samplingport")).toInt(), ports);
    QVERIFY(saveEnabled());
}

void OperationSaveTest::failingInsertIsReportedAndRolledBack()
{
    fixture_->fillValid();
    fixture_->database.exec(QStringLiteral("delete from vessel where vesselid = 'KG-9001'"));
    // The trigger makes the database refuse the operation row itself, after the checks have passed
    // and the vessel has been added, with a text that the test can look for in the message.
    fixture_->database.exec(QStringLiteral("create trigger refuse before insert on fishoperation "
                                           "begin select raise(abort, 'disk is full'); end"));
    // A value other than 0 shows that a failed save leaves the earlier number alone instead of
    // clearing or replacing it.
    Module1::curoptid = 3;
    fixture_->prompter.answerYes(); // the vessel is added first

    save();

    const QList<ScriptedPrompter::Prompt>& prompts = fixture_->prompter.prompts();
    // The question about the vessel comes first and the error second. No success message may
    // follow.
    QCOMPARE(prompts.size(), 2);
    QCOMPARE(prompts.last().title, QStringLiteral("ERROR"));
    QVERIFY(prompts.last().text.contains(QStringLiteral("disk is full")));
    QCOMPARE(fixture_->operations(), 0);
    QVERIFY(saveEnabled());
    QCOMPARE(Module1::curoptid, qint16(3));
    // What was added before the failure stays.
    QCOMPARE(fixture_->database.value(QStringLiteral("select count(*) from vessel where vesselid = 'KG-9001'")).toInt(),
             1);
}

void OperationSaveTest::positionsInArabicIndicDigits_data()
{
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("message"); // empty: saved
    // The three digits spell 999, which has to be read as a number to be refused by the bounds.
    // The row after it spells 104, which lies within 92 to 125.
    QTest::newRow("999 refused") << QStringLiteral("\u0669\u0669\u0669") << "Dec of Longtitude between 92-125";
    QTest::newRow("104 stored") << QStringLiteral("\u0661\u0660\u0664") << "";
}

void OperationSaveTest::positionsInArabicIndicDigits()
{
    QFETCH(QString, longitude);
    QFETCH(QString, message);
    // A default-constructed QLocale is the current default, so this keeps the setting to be
    // restored after the save.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    UiDriver& ui = *fixture_->ui;
    fixture_->fillValid();
    // The remaining number boxes get valid values in the same digits, such as 9 and 30 for the
    // latitude, so that only the longitude decides the outcome.
    const std::pair<const char*, const char*> boxes[] = {
        {"Text7", "\u0669"},        {"Text8", "\u0663\u0660"},
        {"Text11", "\u0661\u0665"}, {"Text3", "\u0664\u0660"},
        {"Text13", "\u0663\u0665"}, {"Text14", "\u0663"},
        {"Text15", "\u0662"},       {"Text16", "\u0661\u0662\u0660\u0660"}};
    for (const auto& [box, text] : boxes)
        ui.type(QString::fromLatin1(box), QString::fromUtf8(text));
    ui.type(QStringLiteral("Text10"), longitude);
    save();
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // Arabic locale set for the tests that follow.
    QLocale::setDefault(saved);
    if (message.isEmpty()) {
        QCOMPARE(fixture_->prompter.messages(), QStringList{QStringLiteral("Insert Complete")});
        QCOMPARE(fixture_->database.value(QStringLiteral("select lon_dec from fishoperation")).toDouble(), 104.0);
    } else {
        QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{message + QStringLiteral("|ERROR")});
        QCOMPARE(fixture_->operations(), 0);
    }
}

// A second holder keeps the database locked while SAVE runs. The user waits for a while and then
// stops, and the window must come out of it unchanged.
void OperationSaveTest::lockedFileIsWaitedForAndStoppingWritesNothing()
{
    db::setBusyWaits(100);
    fixture_->fillValid();
    // Taken after the form is filled, so that only the save meets the lock, and held by a pointer
    // so that it can be released in the middle of the test.
    auto lock = std::make_unique<FileLock>(fixture_->database.path(), false);
    fixture_->prompter.answerWait(300);
    int ticksWhileWaiting = 0;
    QTimer ticker;
    // Adds to the count only while the prompter reports that it is waiting. The timer runs in the
    // same thread as the save, so a tick can arrive only if the wait lets events through.
    connect(&ticker, &QTimer::timeout, [&] { ticksWhileWaiting += fixture_->prompter.waiting(); });
    ticker.start(20);
    save();
    ticker.stop();
    // Put back straight after the save, before a failing check can end the test and leave the
    // changed setting behind.
    db::setBusyWaits(500);

    QVERIFY(ticksWhileWaiting > 0); // the program went on processing events
    const QStringList messages = fixture_->prompter.messagesWithTitles();
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().startsWith(
        QStringLiteral("The database is in use by another program. Nothing was saved.\n\n")));
    // The message names the database file, so the user can tell which one the other program holds.
    QVERIFY(messages.first().contains(fixture_->database.path()));
    QVERIFY(messages.first().endsWith(QStringLiteral("|ERROR")));
    QVERIFY(saveEnabled());
    QCOMPARE(Module1::curoptid, qint16(0));

    // The window is as it was: once the other program lets go, SAVE works.
    lock.reset();
    QCOMPARE(fixture_->operations(), 0);
    // Drops the message about the lock, so that the list compared below holds only what the second
    // save reports.
    fixture_->prompter.clear();
    save();
    QCOMPARE(fixture_->prompter.messages(), QStringList{QStringLiteral("Insert Complete")});
    // One row and not two: the stopped attempt left nothing behind that the second save would
    // repeat.
    QCOMPARE(fixture_->operations(), 1);
}

QTEST_MAIN(OperationSaveTest)
#include "tst_operation_save.moc"
