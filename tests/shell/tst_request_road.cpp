/*
 * Walks the program from the login to deleting an operation, checking database rows, labels, lists
 * and grids along the way. Road holds a seeded database, a scripted prompter, the login window and
 * the driver ui; toolbar() and menu() open a window and move ui to it, so the calls that follow
 * act on that window. Saving an operation leaves its number in Module1::curoptid, and the entry
 * windows opened afterwards show that operation, so the tests log in and save one first. init()
 * builds a new Road for each test; cleanup() tears it down and reports prompts that did not match
 * the script.
 */
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "entry/gonad_entry.h"
#include "entry/length_entry.h"
#include "entry/operation_entry.h"
#include "entry/operation_fixture.h"
#include "entry/composition_entry.h"
#include "platform/record_navigator.h"
#include "reference/reference_window.h"
#include "reports/composition_report.h"
#include "search/search_window.h"
#include "shell/login.h"
#include "shell/main_window.h"
#include "shell/module1.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"
#include "support/ui_driver.h"

namespace {

// Both must equal genus and fishname, joined by a space, of the rows Road inserts, because lists
// are picked and grids compared by this text.
const QString rastrelliger = QStringLiteral("Rastrelliger kanagurta");
const QString lutjanus = QStringLiteral("Lutjanus russellii");

// The program from its start: the login window over a fresh database with a
// little reference data, then whatever the user opens from the main window.
class Road {
public:
    Road()
    {
        seedOperationReferences(database);
        // The highest fishno here is 2, and the species test expects its new fish to get 3; a
        // further row would shift that number.
        database.exec(QStringLiteral("insert into fish (fishno, family, genus, fishname, classinterval) values "
                                     "(0, 'None', 'No', 'species', 0), (1, 'Scombridae', 'Rastrelliger', "
                                     "'kanagurta', 0), (2, 'Lutjanidae', 'Lutjanus', 'russellii', 0)"));
    }

    ~Road()
    {
        // Done in the destructor body because the database and prompter members still exist here;
        // they are destroyed only after it. Without a login the instance is null and the delete
        // does nothing.
        delete MDIForm1::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These statics outlive the Road, so an operation number or a user left in them would
        // reach the next test.
        Module1::curoptid = 0;
        Module1::curlogin.clear();
        Module1::curpasswd.clear();
        Module1::curuname.clear();
    }

    // The login window as the program starts it, answered with the password.
    MDIForm1* logIn()
    {
        login.Form_Load();
        login.show();
        auto* password = login.findChild<QLineEdit*>(QStringLiteral("Text2"));
        QTest::keyClicks(password, TestDatabase::password);
        QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        mainWindow = MDIForm1::instance();
        // Ends the run at once, since toolbar(), menu(), closeAll() and found() use mainWindow
        // without checking it.
        if (!mainWindow)
            qFatal("the login opened no main window");
        return mainWindow;
    }

    // Presses a toolbar button and points ui at the window of that kind it opened.
    template <typename Window> Window* toolbar(int button)
    {
        mainWindow->toolbarButton(button)->trigger();
        return found<Window>();
    }

    // Chooses a menu entry ("search", "report2", ...) and points ui at its window.
    template <typename Window> Window* menu(const char* entry)
    {
        mainWindow->findChild<QAction*>(QString::fromLatin1(entry))->trigger();
        return found<Window>();
    }

    void fillAndSaveOperation()
    {
        fillValidOperation(*ui);
        ui->click(QStringLiteral("Cmdsave"));
    }

    // A single species weighed whole, added in the species composition window.
    void addSingle(const QString& species, const QString& weight)
    {
        ui->pick(QStringLiteral("DataCombo4"), species);
        ui->type(QStringLiteral("Text17"), weight);
        ui->click(QStringLiteral("Command3"));
    }

    // Closes every child window through its frame, as the user does.
    void closeAll()
    {
        // subWindowList() returns a list of its own, so closing frames does not disturb the loop.
        // Deferred deletes wait for an event loop that a test function does not return to, hence
        // the explicit flush afterwards.
        for (QMdiSubWindow* frame : mainWindow->findChild<QMdiArea*>()->subWindowList())
            frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // label() and enabled() look in the window ui points at, the one opened last, while
    // buttonEnabled() asks the main window.
    QString label(const char* name) const { return ui->find<QLabel>(QString::fromLatin1(name))->text(); }
    bool enabled(const char* name) const { return ui->find<QWidget>(QString::fromLatin1(name))->isEnabled(); }
    bool buttonEnabled(int button) const { return mainWindow->toolbarButton(button)->isEnabled(); }

    // The order matters: members go in reverse, so the driver and the login window are destroyed
    // before the prompter, and the database goes last.
    TestDatabase database;
    ScriptedPrompter prompter;
    Form1 login;
    MDIForm1* mainWindow = nullptr;
    std::unique_ptr<UiDriver> ui;

private:
    template <typename Window> Window* found()
    {
        // Takes the first window of the type anywhere below the main window, so a test should have
        // no second one of that type open, or still waiting to be deleted.
        auto* window = mainWindow->findChild<Window*>();
        if (!window)
            qFatal("no %s opened", Window::staticMetaObject.className());
        // Replaces the previous driver; to act on an earlier window again, a test needs the
        // pointer that toolbar() or menu() returned.
        ui = std::make_unique<UiDriver>(window);
        return window;
    }
};

} // namespace

// The road a user walks across the windows, from the login on.
class RequestRoadTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void operationReachesCompositionAndReport();
    void samplesAreFoundAndDeletedWithTheOperation();
    void speciesAddedLaterReachesSampleWindowsOpenedAfterwards();

private:
    std::unique_ptr<Road> road_;
};

void RequestRoadTest::init()
{
    road_ = std::make_unique<Road>();
}

// The problems are copied out first because the prompter dies with the Road. The Road goes before
// the check because QVERIFY2 returns from the function when it fails.
void RequestRoadTest::cleanup()
{
    const QStringList problems = road_->prompter.problems();
    road_.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void RequestRoadTest::operationReachesCompositionAndReport()
{
    Road& r = *road_;
    // Must precede logIn(), which puts the name in Module1::curuname. The accented letters show
    // that it survives unchanged into the form and the saved interviewer column.
    r.database.exec(QStringLiteral("update korvane_user set uname = 'Trần Văn Bảo'"));
    r.logIn();
    QVERIFY(!r.login.isVisible());
    QCOMPARE(Module1::curuname, QStringLiteral("Trần Văn Bảo"));

    r.toolbar<Add>(2);
    QVERIFY(!r.buttonEnabled(2));
    QCOMPARE(r.ui->text(QStringLiteral("optid")), QStringLiteral("1"));
    QCOMPARE(r.ui->text(QStringLiteral("Text1")), QStringLiteral("Trần Văn Bảo"));
    fillValidOperation(*r.ui);
    // The state, its port and the vessel go from the database after they were
    // picked; SAVE asks to add each back.
    r.database.exec(QStringLiteral("delete from samplingport where stateid = 1"));
    r.database.exec(QStringLiteral("delete from state where stateid = 1"));
    r.database.exec(QStringLiteral("delete from vessel where vesselid = 'KG-9001'"));
    // One answer each for state, port and vessel. The fourth prompt expected below, "Insert
    // Complete", is an OK box and takes no answer from the queue.
    for (int i = 0; i < 3; ++i)
        r.prompter.answerYes();
    r.ui->click(QStringLiteral("Cmdsave"));

    QStringList asked;
    for (const ScriptedPrompter::Prompt& prompt : r.prompter.prompts())
        asked << prompt.text + QLatin1Char('|') + prompt.title;
    QCOMPARE(asked,
             (QStringList{"Are you sure to insert state 'Kien Giang'|Confirm",
                          "Are you sure to insert sampling port 'Rach Gia'|Confirm",
                          "Are you sure to insert this fishing vessel? |Confirm", "Insert Complete|"}));
    // QCOMPARE needs the same type on both sides, hence the qint16.
    QCOMPARE(Module1::curoptid, qint16(1));
    QVERIFY(!r.enabled("Cmdsave"));
    // The operation joins to the rows added on the way.
    QCOMPARE(r.database.texts(QStringLiteral(
                 "select o.optid, o.interviewer, s.statename, p.samplingname, v.vesselid from fishoperation o "
                 "join samplingport p on o.portid = p.samplingid join state s on p.stateid = s.stateid "
                 "join vessel v on o.vesselid = v.vesselname")),
             QStringList{"1|Trần Văn Bảo|Kien Giang|Rach Gia|KG-9001"});
    // Empties the record so that the later check for no prompts covers only the composition
    // window. It also drops unexpected prompts and unused answers, which cleanup() can then no
    // longer report.
    r.prompter.clear();

    r.toolbar<Form10>(3);
    QVERIFY(!r.buttonEnabled(3));
    QCOMPARE(r.label("Label5"), QStringLiteral("1"));
    QCOMPARE(r.label("Label6"), QStringLiteral("Thanh Dat 01"));
    QVERIFY(!r.enabled("Frame3"));
    // Both species must land in the same group: 37.5 + 12.5 gives its totalsampling of 50, and
    // each composition row carries groupid 1.
    r.addSingle(rastrelliger, QStringLiteral("37.5"));
    r.addSingle(lutjanus, QStringLiteral("12.5"));
    QVERIFY(r.prompter.prompts().isEmpty());
    QCOMPARE(r.database.texts(QStringLiteral("select groupid, optid, groupname, totalsampling from group_main")),
             QStringList{"1|1|Single species|50"});
    QCOMPARE(r.database.texts(QStringLiteral(
                 "select optid, spid, groupid, totalweight, estotal from group_composition order by spid")),
             (QStringList{"1|1|1|37.5|37.5", "1|2|1|12.5|12.5"}));

    r.menu<Form11>("report2");
    const QString year = QString::number(QDate::currentDate().year());
    QCOMPARE(r.ui->list(QStringLiteral("DataCombo8"))->entryTexts(), QStringList{year});
    r.ui->pick(QStringLiteral("DataCombo8"), year);
    r.ui->click(QStringLiteral("Command1"));
    QCOMPARE(r.label("Label4"), QStringLiteral("50.00"));
    r.ui->click(QStringLiteral("Option1"));
    r.ui->pick(QStringLiteral("DataCombo1"), QStringLiteral("Kien Giang"));
    // The shares are taken of the 50 kg total: 12.5 / 50 is 25% and 37.5 / 50 is 75%. Lutjanus
    // comes first although it was added second, so the rows are not in order of entry.
    QCOMPARE(r.ui->gridTexts(QStringLiteral("MSHFlexGrid1")),
             (QStringList{"Species|Composition(Kg.)|%Composition", "Lutjanus russellii|12.50|25.00",
                          "Rastrelliger kanagurta|37.50|75.00"}));
    QVERIFY(r.prompter.prompts().isEmpty());
}

void RequestRoadTest::samplesAreFoundAndDeletedWithTheOperation()
{
    Road& r = *road_;
    r.logIn();
    r.toolbar<Add>(2);
    r.fillAndSaveOperation();
    QCOMPARE(r.prompter.messagesWithTitles(), QStringList{"Insert Complete|"});
    r.prompter.clear();
    r.toolbar<Form10>(3);
    r.addSingle(rastrelliger, QStringLiteral("20"));

    // Each sample window opened after the save takes the operation.
    r.toolbar<Form4>(4);
    QVERIFY(!r.buttonEnabled(4));
    QCOMPARE(r.label("Label5"), QStringLiteral("1"));
    QVERIFY(!r.enabled("Frame3"));
    // Lutjanus is in the fish table but not in this operation's composition, so it must not be
    // offered.
    QCOMPARE(r.ui->list(QStringLiteral("DataCombo1"))->entryTexts(), QStringList{rastrelliger});
    r.ui->pick(QStringLiteral("DataCombo1"), rastrelliger);
    // Interval 2 and start 10 give the classes: the first Return stores frequency 3 for 10 to 12
    // with midpoint 11, the second stores 5 for 12 to 14 with midpoint 13. The 1.5 is the weight
    // in the length row.
    r.ui->type(QStringLiteral("Text3"), QStringLiteral("2"));
    r.ui->type(QStringLiteral("Text1"), QStringLiteral("1.5"));
    r.ui->type(QStringLiteral("Text2"), QStringLiteral("10"));
    r.ui->click(QStringLiteral("Command4"));
    for (const char* frequency : {"3", "5"}) {
        r.ui->type(QStringLiteral("Text4"), QString::fromLatin1(frequency));
        QTest::keyClick(r.ui->box(QStringLiteral("Text4")), Qt::Key_Return);
    }
    r.ui->click(QStringLiteral("Command1"));
    // Queued ahead of the click because the prompter answers from its queue while the click is
    // still being handled.
    r.prompter.answerYes();
    r.ui->click(QStringLiteral("Command2"));
    QCOMPARE(r.database.texts(QStringLiteral("select optid, spid, weight from length")), QStringList{"1|1|1.5"});
    QCOMPARE(r.database.texts(QStringLiteral("select lower1, upper1, midlength1, frequency1 from length_detail "
                                             "where optid = 1 order by lower1")),
             (QStringList{"10|12|11|3", "12|14|13|5"}));
    QVERIFY(!r.enabled("Frame3")); // still on the handed-over operation

    r.toolbar<Form3>(5);
    QVERIFY(!r.buttonEnabled(5));
    QCOMPARE(r.label("Label5"), QStringLiteral("1"));
    QVERIFY(!r.enabled("Frame3"));
    r.ui->pick(QStringLiteral("DataCombo1"), rastrelliger);
    r.ui->click(QStringLiteral("Command4"));
    // The values all differ, so two boxes saved or shown in each other's column would fail the
    // comparisons below.
    const std::pair<const char*, const char*> measures[] = {{"tl", "120"}, {"bl", "110"}, {"fl", "115"},
                                                            {"sl", "100"}, {"bw", "200"}, {"gw", "5"}};
    for (const auto& [box, value] : measures)
        r.ui->type(QString::fromLatin1(box), QString::fromLatin1(value));
    auto* sex = r.ui->find<QComboBox>(QStringLiteral("sex"));
    sex->setCurrentIndex(sex->findText(QStringLiteral("Female")));
    r.ui->pick(QStringLiteral("stage"), QStringLiteral("3-Mature"));
    r.prompter.answerYes();
    r.ui->click(QStringLiteral("Command6"));
    r.prompter.answerYes();
    r.ui->click(QStringLiteral("Command2"));
    // The gsi of 2.5 is 5 / 200 * 100, from gw and bw. The same 200 appears as 0.2 in
    // gonad.samplingw, a thousandth of it, and the stage is stored as the 3 in front of
    // "3-Mature".
    QCOMPARE(r.database.texts(
                 QStringLiteral("select optid, spid, samplingno, tl, bw, sex, stage, gw, gsi from gonad_detail")),
             QStringList{"1|1|1|120|200|Female|3|5|2.5"});
    QCOMPARE(r.database.texts(QStringLiteral("select optid, spid, samplingw from gonad")), QStringList{"1|1|0.2"});
    QVERIFY(!r.enabled("Frame3"));
    QVERIFY(r.prompter.messages().isEmpty());

    // The search window finds the operation with its three kinds of samples.
    r.menu<Form5>("search");
    auto* criterion = r.ui->find<QComboBox>(QStringLiteral("Combo1"));
    criterion->setCurrentIndex(criterion->findText(QStringLiteral("Vessel")));
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so the test emits it itself.
    emit criterion->activated(criterion->currentIndex());
    r.ui->pick(QStringLiteral("DataCombo3"), QStringLiteral("Thanh Dat 01"));
    r.ui->click(QStringLiteral("Command4"));
    QCOMPARE(r.ui->text(QStringLiteral("optid")), QStringLiteral("1"));
    auto* tabs = r.ui->find<QTabWidget>(QStringLiteral("SSTab1"));
    QCOMPARE(tabs->count(), 3);
    // mid(1) drops the heading row. The only species weighed makes up 100% of the 20 kg.
    QCOMPARE(r.ui->gridTexts(QStringLiteral("MSHFlexGrid1")).mid(1),
             QStringList{"Rastrelliger kanagurta|20.00|100.00"});
    QCOMPARE(r.ui->gridTexts(QStringLiteral("MSHFlexGrid3")).mid(1), (QStringList{"10|12|11|3", "12|14|13|5"}));
    QCOMPARE(r.ui->gridTexts(QStringLiteral("MSHFlexGrid4")).mid(1),
             QStringList{"1|120|110|115|100|200.00|Female|3|5|2.50"});

    // Cleared so that the count of one below covers the delete alone: a single question and no
    // message after it.
    r.prompter.clear();
    r.prompter.answerYes();
    r.ui->click(QStringLiteral("Command1"));
    QCOMPARE(r.prompter.prompts().size(), 1);
    QCOMPARE(r.prompter.prompts().first().text, QStringLiteral("Are you sure to delete all data in this operation?"));
    QCOMPARE(r.prompter.prompts().first().title, QStringLiteral("CONFIRM"));
    // The operation's own row and its composition, length and gonad rows must all be gone, so no
    // sample is left without its operation.
    for (const char* table :
         {"fishoperation", "gonad", "gonad_detail", "group_composition", "group_main", "length", "length_detail"})
        QCOMPARE(r.database.value(QStringLiteral("select count(*) from ") + QLatin1String(table)).toInt(), 0);
    QCOMPARE(r.ui->find<platform::RecordNavigator>(QStringLiteral("Adodc1"))->caption(), QStringLiteral("[No Record]"));

    // Closing the windows ends the hand-over and gives every toolbar button back.
    r.closeAll();
    QCOMPARE(Module1::curoptid, qint16(0));
    for (int button = 1; button <= 5; ++button)
        QVERIFY2(r.buttonEnabled(button), qPrintable(QString::number(button)));
}

void RequestRoadTest::speciesAddedLaterReachesSampleWindowsOpenedAfterwards()
{
    Road& r = *road_;
    const QString decapterus = QStringLiteral("Decapterus maruadsi");
    r.logIn();
    r.toolbar<Add>(2);
    r.fillAndSaveOperation();
    r.prompter.clear();
    // The pointer is kept because ui moves on to the reference window, and this window has to be
    // unloaded later.
    Form10* before = r.toolbar<Form10>(3);
    QVERIFY(!r.ui->list(QStringLiteral("DataCombo4"))->entryTexts().contains(decapterus));

    Form2* reference = r.toolbar<Form2>(1);
    QVERIFY(!r.buttonEnabled(1));
    r.ui->find<QTabWidget>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
    r.ui->type(QStringLiteral("Text14"), QStringLiteral("Carangidae"));
    r.ui->type(QStringLiteral("Text7"), QStringLiteral("Decapterus"));
    r.ui->type(QStringLiteral("Text9"), QStringLiteral("maruadsi"));
    r.ui->click(QStringLiteral("Command8"));
    QVERIFY(r.prompter.prompts().isEmpty());
    QCOMPARE(r.database.value(QStringLiteral("select fishno from fish where genus = 'Decapterus'")).toInt(), 3);
    reference->unload();
    QVERIFY(r.buttonEnabled(1));

    // The window open before keeps the lists it filled at load; opened again, it has the species.
    before->unload();
    // Flushes the deletion before reopening; otherwise found() could return the old window, whose
    // lists lack the new species.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(r.buttonEnabled(3));
    r.toolbar<Form10>(3);
    // Unloading the composition window did not end the hand-over: the reopened one still shows
    // operation 1.
    QCOMPARE(r.label("Label5"), QStringLiteral("1"));
    QVERIFY(r.ui->list(QStringLiteral("DataCombo4"))->entryTexts().contains(decapterus));
    QVERIFY(r.ui->list(QStringLiteral("DataCombo3"))->entryTexts().contains(decapterus));
    r.addSingle(decapterus, QStringLiteral("4"));
    r.addSingle(lutjanus, QStringLiteral("1"));
    QVERIFY(r.prompter.prompts().isEmpty());

    // Just the two species added to the composition; Rastrelliger is in the fish table too, but
    // must not appear in either sample window.
    const QStringList sampled{decapterus, lutjanus};
    r.toolbar<Form4>(4);
    QCOMPARE(r.ui->list(QStringLiteral("DataCombo1"))->entryTexts(), sampled);
    r.toolbar<Form3>(5);
    QCOMPARE(r.ui->list(QStringLiteral("DataCombo1"))->entryTexts(), sampled);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here as well.
QTEST_MAIN(RequestRoadTest)
#include "tst_request_road.moc"
