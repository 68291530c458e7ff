/*
 * Checks the search window as a whole: how a criterion and a value lead to a list of operations,
 * how the navigator Adodc1 shows one of them, and how deleting removes an operation's rows and
 * searches again. The fixture opens without samples, and tests that need them add them before the
 * search that should show them. Choosing a criterion or value changes nothing on display until
 * Command4 is clicked. Two empty states are kept apart throughout: the untouched window with a
 * blank caption, and "[No Record]" after a search that found nothing.
 */
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "platform/date_picker.h"
#include "platform/look.h"
#include "search_fixture.h"
#include "shell/module1.h"

// The search window: finding operations, showing one, clearing the display and
// deleting an operation with everything recorded for it.
class SearchWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithNothingShown();
    void ignoresTheHandedOverOperationAndTheToolbar();
    void tabActionsDoNothingWithoutAnOperation();
    void hitsInOrder_data();
    void hitsInOrder();
    void searchWithoutValueDoesNothing();
    void showsEveryField();
    void fishingTime_data();
    void fishingTime();
    void sharedRegisterIdKeepsTheVessel();
    void nameStoredTwiceFindsTheOperationOnce();
    void picksChangeNothingUntilSearch();
    void cascadesFollowTheLists();
    void searchWithoutHitsEmptiesEverything();
    void deleteRemovesTheOperationAndSearchesAgain_data();
    void deleteRemovesTheOperationAndSearchesAgain();
    void deleteAnsweredNoChangesNothing();
    void deleteAfterCriterionChangeShowsNothing();
    void failingRemovalKeepsEveryRow_data();
    void failingRemovalKeepsEveryRow();

private:
    // Replaced before each test, and once inside a test that needs rows in place before the window
    // opens.
    std::unique_ptr<SearchFixture> f;
};

void SearchWindowTest::init()
{
    // Without samples the three tabs stay empty unless a test adds rows itself.
    f = SearchFixture::opened(SearchFixture::NoSamples);
}

void SearchWindowTest::cleanup()
{
    closeChecked(f);
}

void SearchWindowTest::opensWithNothingShown()
{
    QCOMPARE(f->window->windowTitle(), QStringLiteral("Search"));
    // A blank caption means no search has run yet; one without hits would say "[No Record]".
    QCOMPARE(f->caption("Adodc1"), QString());
    QVERIFY(!f->visible("Command1"));
    QVERIFY(!f->enabled("Frame1"));
    QCOMPARE(f->ui->find<QGroupBox>("Frame1")->title(), QStringLiteral("Fishing Operation"));
    QCOMPARE(f->ui->find<QComboBox>("Combo1")->currentText(), QStringLiteral("State/Province"));
    // State/Province is chosen from the start, so the value list is filled although no value is
    // selected.
    QCOMPARE(f->ui->list("DataCombo3")->entryTexts(), (QStringList{"Đà Nẵng", "Kien Giang"}));
    QCOMPARE(f->ui->list("DataCombo3")->text(), QString());
    // These boxes open with "0"; after a search without hits they are empty instead.
    for (const char* box : {"Text7", "Text8", "Text10", "Text11", "Text3", "Text13", "Text14", "Text15", "Text16"})
        QCOMPARE(f->ui->text(box), QStringLiteral("0"));
    QCOMPARE(f->ui->text("optid"), QString());
    QCOMPARE(f->ui->text("Text1"), QString());
    // Option2, the option for Day, is the one set until an operation says otherwise.
    QVERIFY(f->ui->find<QRadioButton>("Option2")->isChecked());
    QCOMPARE(f->ui->find<platform::DatePicker>("DTPicker1")->value(), QDate::currentDate());
    for (const char* list : {"cstate", "comboport", "carea", "DataCombo1", "DataCombo2", "DataCombo4", "combovessel"})
        QCOMPARE(f->ui->list(list)->text(), QString());
    // The list includes a gear without any method, which can be searched for but finds nothing.
    QCOMPARE(f->ui->list("DataCombo2")->entryTexts(), (QStringList{"Gill net", "Trawl", "Unused gear"}));
    QCOMPARE(f->ui->box("Text7")->maxLength(), 3);
    QCOMPARE(f->ui->box("Text8")->maxLength(), 2);
    QCOMPARE(f->ui->box("Text3")->palette().color(QPalette::Base), platform::systemScrollBarColor());

    auto* tabs = f->ui->find<QTabWidget>("SSTab1");
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("&Species Composition"));
    // Captions are compared character by character, including this leading space and the '&' of
    // the first tab.
    QCOMPARE(tabs->tabText(1), QStringLiteral(" Length Frequency"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Gonad Matuarity"));
    QCOMPARE(f->ui->list("stage")->entryTexts().first(), QStringLiteral("1-Immature"));
    QVERIFY(!f->enabled("Command7"));
    // The box is enabled from the start although the button for adding is not; a search that finds
    // no gonad sample switches both off.
    QVERIFY(f->enabled("tl"));
}

void SearchWindowTest::ignoresTheHandedOverOperationAndTheToolbar()
{
    f->window->unload();
    // Runs the deletions still waiting for the event loop, so that the old window is gone before
    // another is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Set while no window is open, so the next one could take it over when opening. It must
    // neither show operation 1 nor change the value.
    Module1::curoptid = 1;
    f->open();
    QCOMPARE(f->ui->text("optid"), QString());
    QCOMPARE(Module1::curoptid, qint16(1));
    f->window->unload();
    // Opening and closing the window must leave the six toolbar buttons enabled.
    for (int button = 1; button <= 6; ++button)
        QVERIFY(f->mainWindow->toolbarButton(button)->isEnabled());
    // A static value that outlives the fixture, so it is set back for the tests that follow.
    Module1::curoptid = 0;
}

void SearchWindowTest::tabActionsDoNothingWithoutAnOperation()
{
    // Gives the actions real rows they could damage, although no operation is shown.
    f->seedSamples();
    // Valid numbers, so that a wrong input cannot be the reason why nothing happens.
    f->ui->type("Text2", "9");
    f->ui->type("Text6", "9");
    // QPushButton::click does nothing on a disabled button but does reach the handler of a hidden
    // one. The handlers therefore have to notice for themselves that nothing is current.
    for (const char* button : {"Command10", "Command5", "Command6", "Command3", "Command8", "Command7"})
        f->ui->find<QPushButton>(button)->click();
    QVERIFY(f->prompter.prompts().isEmpty());
    QCOMPARE(f->database.value("select weight from length where optid = 1 and spid = 1").toDouble(), 2.5);
    // The samples hold three classes, two for the first species and one for the second; ADD must
    // not have made a fourth.
    QCOMPARE(f->database.value("select count(*) from length_detail").toInt(), 3);
    // The box has the colour of one that is off even though it is enabled at this point.
    QCOMPARE(f->ui->box("tl")->palette().color(QPalette::Base), platform::systemScrollBarColor());
}

void SearchWindowTest::hitsInOrder_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    // Which of several entries with the same text to pick, counted from 0.
    QTest::addColumn<int>("occurrence");
    QTest::addColumn<QList<int>>("hits");

    // Operation 4 has no vessel row and operation 5 no area row: no search finds them.
    QTest::newRow("state") << int(SearchFixture::State) << "Kien Giang" << 0 << QList<int>{1, 2, 6};
    QTest::newRow("other state") << int(SearchFixture::State) << "Đà Nẵng" << 0 << QList<int>{3};
    QTest::newRow("port") << int(SearchFixture::Port) << "Rach Gia" << 0 << QList<int>{1, 6};
    // Two states each have a port "Cua Song". Occurrence 0 finds operation 2 and occurrence 1
    // operation 3, so the search must go by the port chosen and not by its name.
    QTest::newRow("port of one name, first state") << int(SearchFixture::Port) << "Cua Song" << 0 << QList<int>{2};
    QTest::newRow("port of one name, second state") << int(SearchFixture::Port) << "Cua Song" << 1 << QList<int>{3};
    QTest::newRow("area by description") << int(SearchFixture::Area) << "Gulf of Thailand" << 0 << QList<int>{1, 3};
    // An apostrophe would end a quoted SQL text early if the value were simply pasted into the
    // query.
    QTest::newRow("area with apostrophes") << int(SearchFixture::Area) << "Sea's coast" << 0 << QList<int>{2, 6};
    QTest::newRow("vessel with apostrophe") << int(SearchFixture::Vessel) << "Sea's Pride" << 0 << QList<int>{2};
    // "Beta" and "Sea's Pride" have the same register id. Searching by that id would mix their
    // operations; here Beta finds 3 and 6, and the row above finds 2 alone.
    QTest::newRow("vessel sharing a register id") << int(SearchFixture::Vessel) << "Beta" << 0 << QList<int>{3, 6};
    // The hits of a gear are gathered over its methods, and an operation appears once in the list.
    QTest::newRow("gear with two methods") << int(SearchFixture::Gear) << "Trawl" << 0 << QList<int>{1, 2, 6};
    QTest::newRow("gear without method") << int(SearchFixture::Gear) << "Unused gear" << 0 << QList<int>{};
}

void SearchWindowTest::hitsInOrder()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(int, occurrence);
    QFETCH(QList<int>, hits);

    f->search(SearchFixture::Criterion(criterion), value, occurrence);

    // Compares the order as well as the content: ascending by operation number.
    QCOMPARE(f->hits(), hits);
    if (hits.isEmpty()) {
        QCOMPARE(f->caption("Adodc1"), QStringLiteral("[No Record]"));
        QVERIFY(!f->visible("Command1"));
        QCOMPARE(f->ui->text("optid"), QString());
    } else {
        // The first hit is shown at once, and the checks below expect its number in optid.
        QCOMPARE(f->caption("Adodc1"), QStringLiteral("RESULT: [1 / %1]").arg(hits.size()));
        QVERIFY(f->visible("Command1"));
        QVERIFY(f->enabled("Frame1"));
        QCOMPARE(f->ui->text("optid"), QString::number(hits.first()));
        if (hits.size() > 1) {
            f->navigator("Adodc1")->moveLast();
            // Both places take the same number, so the last of three hits reads "[3 / 3]".
            QCOMPARE(f->caption("Adodc1"), QStringLiteral("RESULT: [%1 / %1]").arg(hits.size()));
        }
    }
}

void SearchWindowTest::searchWithoutValueDoesNothing()
{
    f->ui->click("Command4");
    // The caption stays blank, not "[No Record]": without a value no search is run at all.
    QCOMPARE(f->caption("Adodc1"), QString());
    QVERIFY(!f->enabled("Frame1"));
    QVERIFY(f->prompter.prompts().isEmpty());
}

void SearchWindowTest::showsEveryField()
{
    f->search(SearchFixture::Vessel, "Thanh Dat 01");

    QCOMPARE(f->ui->text("optid"), QStringLiteral("1"));
    QCOMPARE(f->ui->list("cstate")->text(), QStringLiteral("Kien Giang"));
    // The list holds the ports of the operation's state, and the operation's own port is selected
    // in it. Gear and method further down work in the same way.
    QCOMPARE(f->ui->list("comboport")->entryTexts(), (QStringList{"Cua Song", "Rach Gia"}));
    QCOMPARE(f->ui->list("comboport")->text(), QStringLiteral("Rach Gia"));
    QCOMPARE(f->ui->find<platform::DatePicker>("DTPicker1")->value(), QDate(2024, 3, 5));
    QVERIFY(f->ui->find<QRadioButton>("Option1")->isChecked());
    QCOMPARE(f->ui->list("carea")->text(), QStringLiteral("A1"));
    QCOMPARE(f->ui->text("Text7"), QStringLiteral("9"));
    QCOMPARE(f->ui->text("Text8"), QStringLiteral("30"));
    QCOMPARE(f->ui->text("Text10"), QStringLiteral("104"));
    QCOMPARE(f->ui->text("Text11"), QStringLiteral("15"));
    QCOMPARE(f->ui->list("DataCombo2")->text(), QStringLiteral("Trawl"));
    QCOMPARE(f->ui->list("DataCombo4")->entryTexts(), (QStringList{"Pair trawl", "Single trawl"}));
    QCOMPARE(f->ui->list("DataCombo4")->text(), QStringLiteral("Pair trawl"));
    QCOMPARE(f->ui->list("DataCombo1")->text(), QStringLiteral("Thanh Dat 01"));
    // The register id has its own list, which must name the same vessel as DataCombo1.
    QCOMPARE(f->ui->list("combovessel")->text(), QStringLiteral("KG-9001"));
    QCOMPARE(f->ui->text("Text3"), QStringLiteral("40"));
    QCOMPARE(f->ui->text("Text13"), QStringLiteral("15"));
    QCOMPARE(f->ui->text("Text14"), QStringLiteral("3"));
    QCOMPARE(f->ui->text("Text15"), QStringLiteral("2"));
    QCOMPARE(f->ui->text("Text16"), QStringLiteral("1200"));
    QCOMPARE(f->ui->text("Text1"), QStringLiteral("Lan"));
    // The apostrophe in the note must arrive unchanged.
    QCOMPARE(f->ui->find<QPlainTextEdit>("Text5")->toPlainText(), QStringLiteral("Sea's note"));
}

void SearchWindowTest::fishingTime_data()
{
    QTest::addColumn<QString>("vessel");
    QTest::addColumn<QString>("option");
    QTest::newRow("Night") << "Thanh Dat 01"
                           << "Option1";
    QTest::newRow("Day and Night") << "Sea's Pride"
                                   << "Option3";
    // Beta has two hits, 3 and 6; the option checked is that of the first, which is the one shown.
    QTest::newRow("Day") << "Beta"
                         << "Option2";
}

void SearchWindowTest::fishingTime()
{
    QFETCH(QString, vessel);
    QFETCH(QString, option);
    f->search(SearchFixture::Vessel, vessel);
    QVERIFY(f->ui->find<QRadioButton>(option)->isChecked());
}

void SearchWindowTest::sharedRegisterIdKeepsTheVessel()
{
    // "Beta" comes first in both lists with the id "Sea's Pride" shares.
    f->search(SearchFixture::Vessel, "Sea's Pride");
    // Selecting by the register id would stop at "Beta", the first entry that has it.
    QCOMPARE(f->ui->list("DataCombo1")->text(), QStringLiteral("Sea's Pride"));
    QCOMPARE(f->ui->list("combovessel")->text(), QStringLiteral("KG-1"));
    // Names and ids can repeat, so the position is what ties the two lists together.
    QCOMPARE(f->ui->list("combovessel")->currentIndex(), f->ui->list("DataCombo1")->currentIndex());

    // A pick in either list moves the other: first from name to id, then from id to name, where
    // index 0 is Beta.
    f->ui->pick("DataCombo1", "Thanh Dat 01");
    QCOMPARE(f->ui->list("combovessel")->text(), QStringLiteral("KG-9001"));
    f->ui->list("combovessel")->setCurrentIndex(0);
    QCOMPARE(f->ui->list("DataCombo1")->text(), QStringLiteral("Beta"));
}

void SearchWindowTest::nameStoredTwiceFindsTheOperationOnce()
{
    // The fixture from init has already opened its window and filled the lists. A new one is
    // seeded, given the extra rows and only then opened, so that its lists contain them.
    closeChecked(f);
    f = std::make_unique<SearchFixture>();
    f->seed();
    // Operation 1's vessel and area names stored again in other letter case; the
    // second vessel row has the smaller register id.
    f->database.exec("insert into vessel (vesselname, vesselid) values ('THANH DAT 01', 'KG-0001')");
    f->database.exec("insert into fishing_area values ('a1', 'Gulf of Thailand again')");
    f->open();

    f->search(SearchFixture::State, "Kien Giang");
    // Two vessel rows and two area rows now match operation 1, yet it must appear once and not
    // once per matching pair.
    QCOMPARE(f->hits(), (QList<int>{1, 2, 6}));
    // Of the two matching vessels the one with the smaller register id is shown.
    QCOMPARE(f->ui->list("combovessel")->text(), QStringLiteral("KG-0001"));
    // The value list still holds both vessel rows; either finds the operation once.
    f->search(SearchFixture::Vessel, "THANH DAT 01");
    // The count is case-sensitive, so it finds the new spelling only. Searching with that spelling
    // still finds the operation, which is stored under the other one.
    QCOMPARE(f->ui->list("DataCombo3")->entryTexts().count(QStringLiteral("THANH DAT 01")), 1);
    QCOMPARE(f->hits(), QList<int>{1});
    f->search(SearchFixture::Area, "Gulf of Thailand");
    // The second area row has another description, and the search by the first description must
    // not lose or repeat operation 1.
    QCOMPARE(f->hits(), (QList<int>{1, 3}));
}

void SearchWindowTest::picksChangeNothingUntilSearch()
{
    f->search(SearchFixture::State, "Kien Giang");
    f->navigator("Adodc1")->moveNext();
    f->pickCriterion(SearchFixture::Gear);
    // A new criterion refills the value list and leaves nothing selected in it.
    QCOMPARE(f->ui->list("DataCombo3")->text(), QString());
    QCOMPARE(f->ui->list("DataCombo3")->entryTexts(), (QStringList{"Gill net", "Trawl", "Unused gear"}));
    f->ui->pick("DataCombo3", "Gill net");
    // The second hit of the earlier search is still shown, with its caption and delete button,
    // although criterion and value no longer match it.
    QCOMPARE(f->ui->text("optid"), QStringLiteral("2"));
    QCOMPARE(f->caption("Adodc1"), QStringLiteral("RESULT: [2 / 3]"));
    QVERIFY(f->visible("Command1"));
    // Six counts operations 4 and 5 too, which no search finds.
    QCOMPARE(f->database.value("select count(*) from fishoperation").toInt(), 6);
}

void SearchWindowTest::cascadesFollowTheLists()
{
    f->search(SearchFixture::State, "Kien Giang");
    f->ui->pick("cstate", "Đà Nẵng");
    QCOMPARE(f->ui->list("comboport")->entryTexts(), QStringList{"Cua Song"});
    // "Rach Gia" belongs to the other state, so the selection is dropped and not carried over.
    QCOMPARE(f->ui->list("comboport")->text(), QString());
    f->ui->pick("DataCombo2", "Gill net");
    QCOMPARE(f->ui->list("DataCombo4")->entryTexts(), QStringList{"Drift gill net"});
    QCOMPARE(f->ui->list("DataCombo4")->text(), QString());
    // Nothing of the frame is stored.
    QCOMPARE(f->database.value("select portid from fishoperation where optid = 1").toInt(), 1);
}

void SearchWindowTest::searchWithoutHitsEmptiesEverything()
{
    f->seedSamples();
    f->search(SearchFixture::State, "Kien Giang");
    // Makes sure there is something on display, two fish here, before the empty search has to
    // clear it.
    QVERIFY(f->ui->gridBody("MSHFlexGrid4").size() == 2);

    f->search(SearchFixture::Gear, "Unused gear");

    QCOMPARE(f->caption("Adodc1"), QStringLiteral("[No Record]"));
    QVERIFY(!f->visible("Command1"));
    // The frame stays enabled after a search without hits, unlike in the window that has not
    // searched yet.
    QVERIFY(f->enabled("Frame1"));
    for (const char* box : {"optid", "Text7", "Text8", "Text10", "Text11", "Text3", "Text13", "Text14", "Text15",
                            "Text16", "Text1", "Text2", "Text9", "Text4", "tl", "bw", "gw"})
        QVERIFY2(f->ui->text(box).isEmpty(), box);
    QVERIFY(f->ui->find<QPlainTextEdit>("Text5")->toPlainText().isEmpty());
    for (const char* list :
         {"cstate", "comboport", "carea", "DataCombo1", "DataCombo2", "DataCombo4", "combovessel", "stage"})
        QVERIFY2(f->ui->list(list)->text().isEmpty(), list);
    QCOMPARE(f->ui->find<QComboBox>("sex")->currentText(), QStringLiteral("Male"));
    QVERIFY(f->ui->find<QRadioButton>("Option2")->isChecked());
    // One row is the blank one a grid keeps when it has no data.
    for (const char* grid : {"MSHFlexGrid1", "MSHFlexGrid2", "MSHFlexGrid3", "MSHFlexGrid4"})
        QCOMPARE(f->ui->gridBody(grid).size(), 1);
    QCOMPARE(f->ui->gridBody("MSHFlexGrid4").first(), QStringLiteral("|||||||||"));
    // Emptying a grid removes its rows but leaves the headings.
    QCOMPARE(f->header("MSHFlexGrid2").at(1), QStringLiteral("Sampling weight(kg.)"));
    for (const char* navigator : {"Adodc2", "Adodc3", "Adodc4"}) {
        QCOMPARE(f->caption(navigator), QString());
        // The navigators of the tabs must stand on no row, or their buttons would still act on a
        // species of the operation shown before.
        QVERIFY(!f->navigator(navigator)->onRow());
    }
    QVERIFY(!f->enabled("Command8"));
    QVERIFY(!f->enabled("Command7"));
    QVERIFY(!f->visible("Frame2"));
    QVERIFY(!f->visible("Command3"));
}

void SearchWindowTest::deleteRemovesTheOperationAndSearchesAgain_data()
{
    QTest::addColumn<int>("criterion");
    QTest::addColumn<QString>("value");
    // Counted from 0: position 1 in the hits 1, 2, 6 is operation 2.
    QTest::addColumn<int>("position"); // of the hit deleted
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");

    QTest::newRow("middle of three") << int(SearchFixture::State) << "Kien Giang" << 1 << 2 << "RESULT: [1 / 2]"
                                     << "1";
    // Deleting the last hit leaves no row at its position; the repeated search starts at the first
    // hit again.
    QTest::newRow("last of three") << int(SearchFixture::State) << "Kien Giang" << 2 << 6 << "RESULT: [1 / 2]"
                                   << "1";
    QTest::newRow("only hit") << int(SearchFixture::State) << "Đà Nẵng" << 0 << 3 << "[No Record]"
                              << "";
}

void SearchWindowTest::deleteRemovesTheOperationAndSearchesAgain()
{
    QFETCH(int, criterion);
    QFETCH(QString, value);
    QFETCH(int, position);
    QFETCH(int, deleted);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    // The operations a search can find all get samples, so the deletion can be checked for what it
    // removes and for what it leaves.
    for (int optid : {1, 2, 3, 6})
        sample_rows::addSamples(f->database, optid);
    f->search(SearchFixture::Criterion(criterion), value);
    f->navigator("Adodc1")->moveTo(position);
    // Guards the test itself: the operation about to be deleted must be the one intended.
    QCOMPARE(f->ui->text("optid"), QString::number(deleted));

    f->prompter.answerYes();
    f->ui->click("Command1");

    QCOMPARE(f->prompter.prompts().first().text, QStringLiteral("Are you sure to delete all data in this operation?"));
    QCOMPARE(f->prompter.prompts().first().title, QStringLiteral("CONFIRM"));
    // The question is the only prompt; a successful deletion is not announced.
    QCOMPARE(f->prompter.prompts().size(), 1);
    // Seven counts that are expected to be 0, while each of the other operations still has a 1 in
    // all seven places.
    QCOMPARE(sample_rows::rowsOf(f->database, deleted), QList<int>(7, 0));
    for (int other : {1, 2, 3, 6})
        if (other != deleted)
            QCOMPARE(sample_rows::rowsOf(f->database, other), QList<int>(7, 1));
    QCOMPARE(f->caption("Adodc1"), caption);
    QCOMPARE(f->ui->text("optid"), shown);
    // The delete button is visible exactly when an operation is shown.
    QCOMPARE(f->visible("Command1"), !shown.isEmpty());
}

void SearchWindowTest::deleteAnsweredNoChangesNothing()
{
    sample_rows::addSamples(f->database, 2);
    // The first "Cua Song" in the list, whose single hit is operation 2.
    f->search(SearchFixture::Port, "Cua Song");
    f->prompter.answerNo();
    f->ui->click("Command1");
    QCOMPARE(sample_rows::rowsOf(f->database, 2), QList<int>(7, 1));
    QCOMPARE(f->ui->text("optid"), QStringLiteral("2"));
    QCOMPARE(f->caption("Adodc1"), QStringLiteral("RESULT: [1 / 1]"));
}

void SearchWindowTest::deleteAfterCriterionChangeShowsNothing()
{
    f->search(SearchFixture::State, "Kien Giang");
    // Leaves the new criterion without a value. Deleting still concerns operation 1, which is
    // shown, but the search that follows has nothing to look for.
    f->pickCriterion(SearchFixture::Area);
    f->prompter.answerYes();
    f->ui->click("Command1");

    QCOMPARE(sample_rows::rowsOf(f->database, 1), QList<int>(7, 0));
    QCOMPARE(f->ui->text("optid"), QString());
    // A click on search without a value leaves the display as it was. After a deletion that would
    // keep showing a removed operation, so here the display is emptied.
    QCOMPARE(f->caption("Adodc1"), QStringLiteral("[No Record]"));
    QVERIFY(!f->visible("Command1"));
    QVERIFY(!f->enabled("Command7"));
}

void SearchWindowTest::failingRemovalKeepsEveryRow_data()
{
    QTest::addColumn<QString>("table");
    // Two points of failure, one at the operation's own row and one among its samples. Rows
    // deleted before the failing statement have to come back in both cases.
    QTest::newRow("operation row") << "fishoperation";
    QTest::newRow("last sample table") << "length_detail";
}

void SearchWindowTest::failingRemovalKeepsEveryRow()
{
    QFETCH(QString, table);
    sample_rows::addSamples(f->database, 1);
    f->database.exec(
        QStringLiteral("create trigger refuse before delete on %1 begin select raise(abort, 'refused'); end")
            .arg(table));
    // The trigger is already in place, and searching does not set it off because it reacts to
    // deletes alone.
    f->search(SearchFixture::Vessel, "Thanh Dat 01");
    f->prompter.answerYes();
    f->ui->click("Command1");

    // The seven counts are 1 as before, so the deletion takes effect as a whole or not at all.
    QCOMPARE(sample_rows::rowsOf(f->database, 1), QList<int>(7, 1));
    QCOMPARE(f->prompter.messages().size(), 1);
    QCOMPARE(f->prompter.prompts().last().title, QStringLiteral("ERROR"));
    // Accepts either the trigger's own text or a message that speaks of the database.
    QVERIFY(f->prompter.prompts().last().text.contains(QStringLiteral("refused")) ||
            f->prompter.messages().first().contains(QStringLiteral("database")));
    // After the failure the operation stays on display, in step with the rows that were kept.
    QCOMPARE(f->ui->text("optid"), QStringLiteral("1"));
}

QTEST_MAIN(SearchWindowTest)
#include "tst_search_window.moc"
