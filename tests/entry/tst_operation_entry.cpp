/*
 * Works the window by control name through a UiDriver and compares what the controls show, which
 * one has the focus and which messages came up. Tests that need stored rows call seed() before
 * open(). The window shares state with the rest of the program through Module1: CLEAR takes the
 * recorder from curuname, and both CLEAR and closing set curoptid back to 0. The prompter's record
 * shows whether a step raised a message, so several tests end by checking that it is empty.
 */
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "operation_fixture.h"
#include "platform/date_picker.h"

// The fishing operation window: its layout, lists, cascades, CLEAR and closing.
class OperationEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAsItOpensOnAnEmptyDatabase();
    void listsHoldTheStoredRows();
    void cascadesFillPortsAndMethods();
    void vesselListsFollowEachOther();
    void portListAsksForTheStateFirstOncePerEntry();
    void tabPassesOverTheDateInOneStep();
    void clearBringsBackTheDefaults();
    void closingGivesTheButtonBackAndForgetsTheOperation();

private:
    std::unique_ptr<OperationFixture> fixture_;
};

void OperationEntryTest::init()
{
    // Built without seeding, since one test needs the lists empty; the others call seed()
    // themselves.
    fixture_ = std::make_unique<OperationFixture>();
}

void OperationEntryTest::cleanup()
{
    closeChecked(fixture_);
}

void OperationEntryTest::windowAsItOpensOnAnEmptyDatabase()
{
    Add* window = fixture_->open();
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(window->windowTitle(), QStringLiteral("Fishing Information"));
    // Its size is fixed, so its frame offers no maximize button.
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // The minimize, maximize and close buttons belong to the MDI frame around the window, so the
    // flags are read from the frame. Without this check a failed cast would be dereferenced below.
    QVERIFY(frame);
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(ui.find<QLabel>(QStringLiteral("Label2"))->text(), QStringLiteral("FISHING OPERATION"));
    QStringList captions;
    // The labels are named Row1Label to Row19Label from top to bottom, so the comparison covers
    // their order as well as their text. The leading spaces are part of the captions.
    for (int row = 1; row <= 19; ++row)
        captions << ui.find<QLabel>(QStringLiteral("Row%1Label").arg(row))->text();
    QCOMPARE(
        captions,
        (QStringList{" No.", " Vessel Name", " Vessel Register id", " Fishing Gear", " Fishing Method", " Fishing Area",
                     " Landing State/Province", " Landing Port", " Sampling Date", " Latitude", " Longtitude",
                     " Fishing time", " Bottom Depth(Meter)", " Fishing Depth(Meter)", " No of haul per Trip(haul)",
                     " Duration of Trip(days)", " Total Catch (kg/trip)", " Recorder", " Note"}));
    // Indented rows stand further right.
    QVERIFY(ui.find<QLabel>(QStringLiteral("Row3Label"))->x() > ui.find<QLabel>(QStringLiteral("Row2Label"))->x());

    // The number offered is one above the highest stored, which gives 1 when there is none.
    QCOMPARE(ui.text(QStringLiteral("optid")), QStringLiteral("1"));
    QVERIFY(!ui.box(QStringLiteral("optid"))->isEnabled());
    for (const char* list : {"DataCombo1", "combovessel", "DataCombo2", "DataCombo5", "carea", "cstate", "comboport"}) {
        QCOMPARE(ui.list(QString::fromLatin1(list))->count(), 0);
        // With typing ruled out, a list's value can come only from its rows.
        QVERIFY(!ui.list(QString::fromLatin1(list))->isEditable());
    }
    for (const char* box : {"Text7", "Text8", "Text10", "Text11", "Text3", "Text13", "Text14", "Text15", "Text16"})
        QCOMPARE(ui.text(QString::fromLatin1(box)), QStringLiteral("0"));
    QCOMPARE(ui.box(QStringLiteral("Text7"))->maxLength(), 3);
    QCOMPARE(ui.box(QStringLiteral("Text8"))->maxLength(), 2);
    QCOMPARE(ui.box(QStringLiteral("Text10"))->maxLength(), 3);
    QCOMPARE(ui.box(QStringLiteral("Text11"))->maxLength(), 2);
    QVERIFY(ui.find<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    QCOMPARE(ui.find<QRadioButton>(QStringLiteral("Option1"))->text(), QStringLiteral("Night"));
    QCOMPARE(ui.find<QRadioButton>(QStringLiteral("Option3"))->text(), QStringLiteral("Day and Night"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate::currentDate());
    // The recorder starts filled in; clearBringsBackTheDefaults() shows that CLEAR takes the name
    // from Module1::curuname.
    QCOMPARE(ui.text(QStringLiteral("Text1")), QStringLiteral("Trần Văn Bảo"));
    QVERIFY(ui.find<QPlainTextEdit>(QStringLiteral("Text5"))->toPlainText().isEmpty());
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Cmdsave"))->text(), QStringLiteral("SAVE"));
    QCOMPARE(ui.find<QPushButton>(QStringLiteral("Command1"))->text(), QStringLiteral("CLEAR"));
    QVERIFY(ui.find<QPushButton>(QStringLiteral("Cmdsave"))->isEnabled());
    // The toolbar button is disabled while the window is open;
    // closingGivesTheButtonBackAndForgetsTheOperation() checks that it comes back.
    QVERIFY(!fixture_->mainWindow->toolbarButton(2)->isEnabled());
}

void OperationEntryTest::listsHoldTheStoredRows()
{
    fixture_->seed();
    // The higher number goes in first, so neither the last row inserted nor the row count gives
    // the right answer: the highest, 41, plus one is 42.
    fixture_->database.exec(QStringLiteral("insert into fishoperation (optid) values (41), (7)"));
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    QCOMPARE(ui.text(QStringLiteral("optid")), QStringLiteral("42"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->entryTexts(),
             (QStringList{"Bien Xanh", "No Register", "Thanh Dat 01"}));
    // These stand in the order of the vessel names above, not in an order of their own: the blank
    // in the middle belongs to "No Register".
    QCOMPARE(ui.list(QStringLiteral("combovessel"))->entryTexts(), (QStringList{"DNa-123", "", "KG-9001"}));
    // A gear without any method is not offered.
    QCOMPARE(ui.list(QStringLiteral("DataCombo2"))->entryTexts(), (QStringList{"Gill net", "Trawl"}));
    QCOMPARE(ui.list(QStringLiteral("carea"))->entryTexts(), (QStringList{"A1", "B2"}));
    // By code point Đ would come after K; the expected order places it with D.
    QCOMPARE(ui.list(QStringLiteral("cstate"))->entryTexts(), (QStringList{"Ca Mau", "Đà Nẵng", "Kien Giang"}));
    // Ports and methods stay empty until a state and a gear are picked.
    QCOMPARE(ui.list(QStringLiteral("comboport"))->count(), 0);
    QCOMPARE(ui.list(QStringLiteral("DataCombo5"))->count(), 0);
    // Loading the rows must not choose one of them.
    for (const char* list : {"DataCombo1", "combovessel", "DataCombo2", "carea", "cstate"})
        QVERIFY(ui.list(QString::fromLatin1(list))->text().isEmpty());
}

void OperationEntryTest::cascadesFillPortsAndMethods()
{
    fixture_->seed();
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    ui.pick(QStringLiteral("cstate"), QStringLiteral("Kien Giang"));
    QCOMPARE(ui.list(QStringLiteral("comboport"))->entryTexts(), (QStringList{"Ha Tien", "Rach Gia"}));
    ui.pick(QStringLiteral("comboport"), QStringLiteral("Rach Gia"));
    // boundText() gives the key behind the chosen row, not its position: "Rach Gia" is second in
    // the list but has key 1.
    QCOMPARE(ui.list(QStringLiteral("comboport"))->boundText().toInt(), 1);
    ui.pick(QStringLiteral("cstate"), QStringLiteral("Đà Nẵng"));
    QCOMPARE(ui.list(QStringLiteral("comboport"))->entryTexts(), QStringList{"Thọ Quang"});
    // The earlier port is not among the new rows, so nothing stays chosen.
    QVERIFY(ui.list(QStringLiteral("comboport"))->text().isEmpty());
    ui.pick(QStringLiteral("cstate"), QStringLiteral("Ca Mau"));
    // A state without ports has to empty the list; otherwise a port of the state picked before
    // could still be chosen.
    QCOMPARE(ui.list(QStringLiteral("comboport"))->count(), 0);

    ui.pick(QStringLiteral("DataCombo2"), QStringLiteral("Trawl"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo5"))->entryTexts(), (QStringList{"Pair trawl", "Single trawl"}));
    ui.pick(QStringLiteral("DataCombo5"), QStringLiteral("Single trawl"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo5"))->boundText().toInt(), 2);
    // Changing the gear replaces the methods in the same way, so neither of the trawl methods may
    // remain.
    ui.pick(QStringLiteral("DataCombo2"), QStringLiteral("Gill net"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo5"))->entryTexts(), QStringList{"Drift gill net"});
    QVERIFY(fixture_->prompter.prompts().isEmpty());
}

void OperationEntryTest::vesselListsFollowEachOther()
{
    fixture_->seed();
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    // Both directions are tried in one window, so the second pick also has to replace what the
    // first one put in the other list.
    ui.pick(QStringLiteral("combovessel"), QStringLiteral("DNa-123"));
    QCOMPARE(ui.list(QStringLiteral("DataCombo1"))->text(), QStringLiteral("Bien Xanh"));
    ui.pick(QStringLiteral("DataCombo1"), QStringLiteral("Thanh Dat 01"));
    QCOMPARE(ui.list(QStringLiteral("combovessel"))->text(), QStringLiteral("KG-9001"));
    // A vessel without a register id leaves the register id list empty.
    ui.pick(QStringLiteral("DataCombo1"), QStringLiteral("No Register"));
    // The list showed "KG-9001" just before, so an empty text proves that it was changed and not
    // merely left alone.
    QVERIFY(ui.list(QStringLiteral("combovessel"))->text().isEmpty());
}

void OperationEntryTest::portListAsksForTheStateFirstOncePerEntry()
{
    fixture_->seed();
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    platform::DataCombo* ports = ui.list(QStringLiteral("comboport"));
    // The reason passed with the focus decides: arriving by Tab or mouse without a state brings up
    // the message, while the window becoming active again does not.
    ports->setFocus(Qt::TabFocusReason);
    QCOMPARE(fixture_->prompter.messagesWithTitles(), QStringList{" Please input state first|ERROR"});
    QVERIFY(ui.list(QStringLiteral("cstate"))->text().isEmpty());

    // The focus coming back once the message is closed does not ask again.
    ui.box(QStringLiteral("Text3"))->setFocus();
    ports->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(fixture_->prompter.messages().size(), 1);

    ui.box(QStringLiteral("Text3"))->setFocus();
    // The focus was moved to Text3 first because setting it on a widget that already has it sends
    // no new focus event, and the count would stay at 1 for the wrong reason.
    ports->setFocus(Qt::MouseFocusReason);
    QCOMPARE(fixture_->prompter.messages().size(), 2);

    ui.pick(QStringLiteral("cstate"), QStringLiteral("Kien Giang"));
    ui.box(QStringLiteral("Text3"))->setFocus();
    ports->setFocus(Qt::TabFocusReason);
    // With a state chosen the list can be entered freely, so the count stays at 2.
    QCOMPARE(fixture_->prompter.messages().size(), 2);
}

void OperationEntryTest::tabPassesOverTheDateInOneStep()
{
    const QLocale saved;
    // The typed dates below rely on day, month, year order, so the locale is set before the window
    // is opened.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); // dd/MM/yyyy
    fixture_->seed();
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->setValue(QDate(2025, 1, 2));
    // Without a state, entering the port list by Tab would bring up a message, here and again on
    // the way back at the end.
    ui.pick(QStringLiteral("cstate"), QStringLiteral("Kien Giang"));
    ui.list(QStringLiteral("comboport"))->setFocus(Qt::TabFocusReason);
    // Looks up the focused control for each key, so a key sent after a Tab goes where the Tab led.
    const auto press = [&ui](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(ui.find<QWidget>(ui.focusName()), key, modifiers);
    };

    press(Qt::Key_Tab);
    QCOMPARE(ui.focusName(), QStringLiteral("DTPicker1"));
    // The arrow keys step through the sections: Right selects the month, which
    // digits then replace; Left goes back to the day and no further.
    press(Qt::Key_Right);
    // From 02/01/2025 the month becomes 03. The two Left presses reach the day, and 25 there gives
    // 25 March 2025.
    QTest::keyClicks(ui.find<QWidget>(QStringLiteral("DTPicker1")), QStringLiteral("03"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    QTest::keyClicks(ui.find<QWidget>(QStringLiteral("DTPicker1")), QStringLiteral("25"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate(2025, 3, 25));

    // A whole date typed with its separators fills day, month and year, whether or
    // not a section was full before its separator, and the focus stays in the
    // date; Ctrl+Left steps back a section as well.
    const auto typeDate = [&ui, &press](const QString& text) {
        // Two presses are enough from any section: the year is two steps from the day, and a press
        // too many stays on the day.
        press(Qt::Key_Left);
        press(Qt::Key_Left);
        // The characters go one at a time to whatever has the focus, so if a separator moved it
        // out of the date, the rest would land in another field and the checks would notice.
        for (const QChar typed : text)
            QTest::keyClicks(ui.find<QWidget>(ui.focusName()), typed);
    };
    // Day and month could both pass for the other here, so a swapped order would show as 4 May.
    // "05" fills its section before the separator comes.
    typeDate(QStringLiteral("05/04/2024"));
    QCOMPARE(ui.focusName(), QStringLiteral("DTPicker1"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate(2024, 4, 5));
    // The single "1" leaves the day section half full, so the separator has to close it; the
    // result is 1 December.
    typeDate(QStringLiteral("1/12/2023"));
    QCOMPARE(ui.focusName(), QStringLiteral("DTPicker1"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate(2023, 12, 1));
    // The year was typed last, so one step back is the month: 03 turns 1 December into 1 March
    // 2023.
    press(Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(ui.focusName(), QStringLiteral("DTPicker1"));
    QTest::keyClicks(ui.find<QWidget>(QStringLiteral("DTPicker1")), QStringLiteral("03"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate(2023, 3, 1));
    // None of the digits typed so far may have spilled into the field after the date.
    QCOMPARE(ui.text(QStringLiteral("Text7")), QStringLiteral("0"));

    // One Tab from any section leaves the date, and the digits typed next are the latitude's.
    press(Qt::Key_Left);
    press(Qt::Key_Tab);
    QCOMPARE(ui.focusName(), QStringLiteral("Text7"));
    // The field held "0". Ending up with "12" means that entering it by Tab lets the digits
    // replace the old text.
    QTest::keyClicks(ui.find<QWidget>(QStringLiteral("Text7")), QStringLiteral("12"));
    press(Qt::Key_Tab);
    QTest::keyClicks(ui.find<QWidget>(QStringLiteral("Text8")), QStringLiteral("30"));
    QCOMPARE(ui.text(QStringLiteral("Text7")), QStringLiteral("12"));
    QCOMPARE(ui.text(QStringLiteral("Text8")), QStringLiteral("30"));
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate(2023, 3, 1));

    // Shift+Tab walks back over it in one step as well.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(ui.focusName(), QStringLiteral("DTPicker1"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(ui.focusName(), QStringLiteral("comboport"));
    QVERIFY(fixture_->prompter.prompts().isEmpty());
    QLocale::setDefault(saved);
}

void OperationEntryTest::clearBringsBackTheDefaults()
{
    fixture_->seed();
    fixture_->open();
    UiDriver& ui = *fixture_->ui;
    fixture_->fillValid();
    // These steps move the remaining controls off their defaults; one still at its default would
    // pass the checks below even if CLEAR ignored it.
    ui.find<QRadioButton>(QStringLiteral("Option3"))->setChecked(true);
    ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->setValue(QDate(2025, 1, 2));
    ui.type(QStringLiteral("Text1"), QStringLiteral("Someone else"));
    ui.type(QStringLiteral("Text5"), QStringLiteral("rough sea"));
    // The next three lines change things behind the open window. CLEAR has to look again: the
    // highest number is now 5, so it must offer 6, and the recorder must be the new user.
    fixture_->database.exec(QStringLiteral("insert into fishoperation (optid) values (5)"));
    Module1::curuname = QStringLiteral("Lê Thị Mai");
    // Not zero, so that the reset by CLEAR can be seen.
    Module1::curoptid = 4;

    ui.click(QStringLiteral("Command1"));

    for (const char* list : {"DataCombo1", "combovessel", "DataCombo2", "DataCombo5", "carea", "cstate", "comboport"})
        QVERIFY2(ui.list(QString::fromLatin1(list))->text().isEmpty(), list);
    for (const char* box : {"Text7", "Text8", "Text10", "Text11", "Text3", "Text13", "Text14", "Text15", "Text16"})
        QCOMPARE(ui.text(QString::fromLatin1(box)), QStringLiteral("0"));
    QCOMPARE(ui.text(QStringLiteral("Text1")), QStringLiteral("Lê Thị Mai"));
    QVERIFY(ui.find<QPlainTextEdit>(QStringLiteral("Text5"))->toPlainText().isEmpty());
    QVERIFY(ui.find<QRadioButton>(QStringLiteral("Option2"))->isChecked());
    QCOMPARE(ui.find<platform::DatePicker>(QStringLiteral("DTPicker1"))->value(), QDate::currentDate());
    QCOMPARE(ui.focusName(), QStringLiteral("DataCombo1"));
    QCOMPARE(ui.text(QStringLiteral("optid")), QStringLiteral("6"));
    // QCOMPARE needs both sides to have the same type, hence the qint16.
    QCOMPARE(Module1::curoptid, qint16(0));
    // The lists keep their rows: the ports and methods of the state and gear picked last.
    QCOMPARE(ui.list(QStringLiteral("comboport"))->entryTexts(), (QStringList{"Ha Tien", "Rach Gia"}));
    QCOMPARE(ui.list(QStringLiteral("DataCombo5"))->entryTexts(), (QStringList{"Pair trawl", "Single trawl"}));
    QVERIFY(fixture_->prompter.prompts().isEmpty());
}

void OperationEntryTest::closingGivesTheButtonBackAndForgetsTheOperation()
{
    Add* window = fixture_->open();
    Module1::curoptid = 12;
    window->unload();
    // Deferred deletions wait for the event loop, which does not run inside the test. They are
    // carried out here so that the checks below see the window and its frame really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(fixture_->mainWindow->toolbarButton(2)->isEnabled());
    QCOMPARE(Module1::curoptid, qint16(0));
    QVERIFY(fixture_->mainWindow->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

QTEST_MAIN(OperationEntryTest)
#include "tst_operation_entry.moc"
