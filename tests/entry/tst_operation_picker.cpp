/*
 * Drives an OperationPicker inside a small host window over a freshly seeded database, and
 * compares its labels, navigator caption and hook calls with the seeded rows. A test may set
 * Module1::curoptid first to hand over an operation; open() then builds and loads the window, and
 * search() or the navigator moves through the hits. Module1::curoptid is shared by the whole
 * program, so init() and cleanup() both set it back to 0. The widgets are reached by object name
 * through a UiDriver, which is rebuilt with the window.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>

#include "db/connection.h"
#include "entry/operation_picker.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/failure.h"
#include "platform/form.h"
#include "platform/look.h"
#include "platform/record_navigator.h"
#include "shell/module1.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"
#include "support/ui_driver.h"

namespace {

// A window that carries the picker and records what its hooks saw.
class PickerHostWindow : public platform::Form {
public:
    // The hooks are put into the host before it is moved into the picker, because the picker
    // receives the host only once, in its constructor.
    explicit PickerHostWindow(OperationPickerHost host)
    {
        // Reads picker when the hook runs, not when it is set, since the pointer is still null on
        // this line. Storing the operation key on each call lets a test check both how often the
        // lists were refreshed and for which number.
        host.RefreshSampleLists = [this] { refreshed << picker->operationKey(); };
        host.ResetSampleGrids = [this] { ++resets; };
        picker = new OperationPicker(std::move(host), connection, this);
        resize(400, 700);
    }

    void Form_Load() override
    {
        // The picker was given this connection while it was still closed, so it has to be open
        // before load() fills the state list and shows an operation handed over.
        connection.open(db::Timeout::Command90);
        picker->load();
    }

    db::Connection connection{QStringLiteral("PickerHost")};
    OperationPicker* picker = nullptr;
    QStringList refreshed; // Label5 each time RefreshSampleLists ran
    int resets = 0;
};

// The value labels of the species composition window, in the order their rows stand.
const QStringList detailLabels = {"Label6",  "Label8",  "Label41", "Label9",  "Label18", "Label19",
                                  "Label27", "Label28", "Label47", "Label48", "Label32", "Label33",
                                  "Label34", "Label35", "Label36", "Label37", "Label38"};

} // namespace

// The operation picker: its criteria, the hits and their captions, the display
// of an operation, the clears, the hand-over and its lock.
class OperationPickerTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each test function and each of its data rows,
    // so no row sees what an earlier one changed in the database.
    void init();
    void cleanup();
    void criteria_data();
    void criteria();
    void portsOfTheSameNameFindTheirOwnOperations();
    void showsEveryField();
    void resultCaptionAlsoAfterAClear();
    void clears_data();
    void clears();
    void searchWithoutValueDoesNothing();
    void handOverLocksTheSearch();
    void searchLockWithoutHandOver();
    void hostsWithoutCriterionAtLoad();
    void vanishedOperation();
    void operationStoredButNotShown();
    void vesselNameFitsItsLabel_data();
    void vesselNameFitsItsLabel();

private:
    void open(OperationPickerHost host = OperationPickerHost::form10());
    // The occurrence counts from 0 among values with the same text: 1 picks the second "Rach Gia"
    // in the port list.
    void search(const QString& criterion, const QString& value, int occurrence = 0);
    // Label5 for every hit, stepping from the first with Next.
    QStringList hits();
    QString label(const QString& name) { return ui_->find<QLabel>(name)->text(); }
    QString caption() { return ui_->find<platform::RecordNavigator>(QStringLiteral("Adodc3"))->caption(); }
    platform::RecordNavigator* navigator() { return ui_->find<platform::RecordNavigator>(QStringLiteral("Adodc3")); }

    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ScriptedPrompter> prompter_;
    std::unique_ptr<PickerHostWindow> window_;
    std::unique_ptr<UiDriver> ui_;
};

// Seeds five operations so that each criterion has a known answer. Operations 1 and 3 are in Kien
// Giang, 2 in Đà Nẵng and 5 in Ca Mau; operation 4 would match Kien Giang, Trawl and Thanh Dat 01,
// but its area keeps it out of the hits.
void OperationPickerTest::init()
{
    Module1::curoptid = 0;
    database_ = std::make_unique<TestDatabase>();
    prompter_ = std::make_unique<ScriptedPrompter>();
    TestDatabase& db = *database_;
    db.exec(QStringLiteral("insert into state values (1, 'Kien Giang'), (2, 'Đà Nẵng'), (3, 'Ca Mau')"));
    // Two ports share the name Rach Gia, number 1 in state 1 and number 4 in state 3, so a search
    // that went by name alone would mix up operations 1 and 5.
    db.exec(QStringLiteral("insert into samplingport values (1, 'Rach Gia', 1), (2, 'Ha Tien', 1), "
                           "(3, 'Thọ Quang', 2), (4, 'Rach Gia', 3)"));
    db.exec(QStringLiteral("insert into vessel (vesselname, vesselid) values ('Thanh Dat 01', 'KG-9001'), "
                           "('Bien Xanh', 'DNa-123')"));
    // Trawl has two methods, which shows that a gear search covers both, while gear 3 has none and
    // gives the empty result.
    db.exec(QStringLiteral("insert into Fishing_gear values (1, 'Trawl'), (2, 'Gill net'), (3, 'Unused gear')"));
    db.exec(QStringLiteral(
        "insert into Fishing_method values (1, 'Pair trawl', 1), (2, 'Single trawl', 1), (3, 'Drift gill net', 2)"));
    db.exec(QStringLiteral(
        "insert into fishing_area (aname, describ) values ('B2', 'Central coast'), ('A1', 'Gulf of Thailand')"));
    // Stored out of order; operation 4's area is missing, so it is never found.
    const QString operation =
        QStringLiteral("insert into fishoperation values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The values follow the column order of fishoperation. The last but one goes into the column
    // vesselid yet holds the vessel's name, not its register id such as KG-9001.
    const auto add = [&](int optid, int port, int method, const QString& vessel, const QString& area) {
        db.exec(operation,
                {optid, port, QStringLiteral("Trần Văn Bảo"), QStringLiteral("2026-03-14"), method, 9, 30, 104, 15, 40,
                 35.5, QStringLiteral("Night"), 3, 2, 1200, QStringLiteral("calm sea"), vessel, area});
    };
    add(5, 4, 3, QStringLiteral("Thanh Dat 01"), QStringLiteral("B2"));
    add(3, 2, 2, QStringLiteral("Bien Xanh"), QStringLiteral("A1"));
    add(1, 1, 1, QStringLiteral("Thanh Dat 01"), QStringLiteral("A1"));
    add(2, 3, 3, QStringLiteral("Bien Xanh"), QStringLiteral("B2"));
    add(4, 1, 1, QStringLiteral("Thanh Dat 01"), QStringLiteral("Z9"));
}

void OperationPickerTest::cleanup()
{
    // The problems are read while the prompter still exists but checked last: a failing QVERIFY2
    // returns at once and would skip the rest of the teardown. The driver goes before the window
    // it points to, and the window before the database.
    const QStringList problems = prompter_->problems();
    ui_.reset();
    window_.reset();
    prompter_.reset();
    database_.reset();
    Module1::curoptid = 0;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Can be called twice in one test. The second call replaces the window, and the driver is then
// rebuilt so that later lookups go to the new one.
void OperationPickerTest::open(OperationPickerHost host)
{
    window_ = std::make_unique<PickerHostWindow>(std::move(host));
    ui_ = std::make_unique<UiDriver>(window_.get());
    QVERIFY(platform::guarded([&] { window_->Form_Load(); }));
    window_->show();
}

// The criterion is chosen first, because choosing it is what fills the value list.
void OperationPickerTest::search(const QString& criterion, const QString& value, int occurrence)
{
    auto* combo = ui_->find<QComboBox>(QStringLiteral("Combo1"));
    const int index = combo->findText(criterion);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand here and for the value below.
    emit combo->activated(index);

    platform::DataCombo* values = ui_->list(QStringLiteral("DataCombo1"));
    // The counter seen goes up only when the text matches, because && skips the right side
    // otherwise. With "Rach Gia" and occurrence 1, the first match compares 0 with 1 and the
    // second compares 1 with 1, which sets found.
    int found = -1;
    for (int i = 0, seen = 0; i < values->count(); ++i)
        if (values->itemText(i) == value && seen++ == occurrence)
            found = i;
    QVERIFY2(found >= 0, qPrintable(value));
    values->setCurrentIndex(found);
    emit values->activated(found);
    ui_->click(QStringLiteral("Command1"));
}

QStringList OperationPickerTest::hits()
{
    QStringList numbers;
    // Without a current row there is nothing to step through, so an empty search gives an empty
    // list.
    if (!navigator()->onRow())
        return numbers;
    navigator()->moveFirst();
    for (;;) {
        numbers << label(QStringLiteral("Label5"));
        // position() counts from 0, so with two hits the loop goes on at 0 (1 >= 2 is false) and
        // stops at 1, without stepping past the last hit.
        if (navigator()->position() + 1 >= navigator()->count())
            break;
        navigator()->moveNext();
    }
    return numbers;
}

void OperationPickerTest::criteria_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("found");

    // The rows were stored as 5, 3, 1, 2, 4, so getting 1 before 3 shows that the hits are sorted
    // and not in order of insertion.
    QTest::newRow("state, in order of number, missing area left out") << "State/Province"
                                                                      << "Kien Giang" << QStringList{"1", "3"};
    QTest::newRow("state with one operation") << "State/Province"
                                              << "Đà Nẵng" << QStringList{"2"};
    QTest::newRow("port") << "Sampling Port"
                          << "Ha Tien" << QStringList{"3"};
    QTest::newRow("area by its description") << "Fishing Area"
                                             << "Gulf of Thailand" << QStringList{"1", "3"};
    QTest::newRow("vessel by its name, not its register id") << "Vessel"
                                                             << "Bien Xanh" << QStringList{"2", "3"};
    QTest::newRow("vessel, missing area left out") << "Vessel"
                                                   << "Thanh Dat 01" << QStringList{"1", "5"};
    // Operation 1 uses Pair trawl and operation 3 Single trawl, and both methods belong to gear 1.
    QTest::newRow("gear over all its methods") << "Fishing Gear"
                                               << "Trawl" << QStringList{"1", "3"};
    QTest::newRow("gear without methods") << "Fishing Gear"
                                          << "Unused gear" << QStringList{};
}

void OperationPickerTest::criteria()
{
    QFETCH(QString, criterion);
    QFETCH(QString, value);
    QFETCH(QStringList, found);
    open();
    search(criterion, value);
    if (found.isEmpty()) {
        // A search without hits says so in the caption, unlike a window in which no search has
        // run, where the caption is blank.
        QCOMPARE(caption(), QStringLiteral("[No Record]"));
        QCOMPARE(label(QStringLiteral("Label5")), QString());
        QVERIFY(window_->refreshed.isEmpty());
        return;
    }
    QCOMPARE(caption(), QStringLiteral("Result 1 Of %1").arg(found.size()));
    QCOMPARE(label(QStringLiteral("Label5")), found.first());
    // Checked before hits() is called, because moving through the navigator runs the refresh hook
    // again and would lengthen the list.
    QCOMPARE(window_->refreshed, QStringList{found.first()});
    QCOMPARE(hits(), found);
}

void OperationPickerTest::portsOfTheSameNameFindTheirOwnOperations()
{
    open();
    search(QStringLiteral("Sampling Port"), QStringLiteral("Rach Gia"), 0);
    const QStringList first = hits();
    search(QStringLiteral("Sampling Port"), QStringLiteral("Rach Gia"), 1);
    const QStringList second = hits();
    QStringList both = first + second;
    // Which of the two equal names comes first in the list is left open, so the results are sorted
    // before they are compared.
    both.sort();
    QCOMPARE(both, (QStringList{"1", "5"}));
    // With two numbers in total, one hit in the first search leaves one for the second, so neither
    // search found both operations.
    QCOMPARE(first.size(), 1);
}

void OperationPickerTest::showsEveryField()
{
    // A position of 0 must show as "Dec 0 Min 0" and not as blank. The sum 0.1 + 0.2 is
    // 0.30000000000000004 as a double, and the label must show it as 0.3.
    database_->exec(QStringLiteral("update fishoperation set lat_dec = 0, lat_min = 0, bdepth = 12.5, "
                                   "fdepth = 0.1 + 0.2 where optid = 1"));
    open();
    search(QStringLiteral("Fishing Area"), QStringLiteral("Gulf of Thailand"));
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("1"));
    QStringList shown;
    for (const QString& name : detailLabels)
        shown << label(name);
    // Stands in the order of detailLabels, so the two lists have to change together: the third
    // entry, "Pair trawl", belongs to Label41.
    const QStringList expected = {"Thanh Dat 01",
                                  "Trawl",
                                  "Pair trawl",
                                  "A1",
                                  "Kien Giang",
                                  "Rach Gia",
                                  platform::shortDate(QDate(2026, 3, 14)),
                                  "Night",
                                  "Dec 0 Min 0",
                                  "Dec 104 Min 15",
                                  "12.5",
                                  "0.3",
                                  "3",
                                  "2",
                                  "1200",
                                  "Trần Văn Bảo",
                                  "calm sea"};
    QCOMPARE(shown, expected);
}

void OperationPickerTest::resultCaptionAlsoAfterAClear()
{
    open();
    search(QStringLiteral("Vessel"), QStringLiteral("Thanh Dat 01"));
    navigator()->moveNext();
    QCOMPARE(caption(), QStringLiteral("Result 2 Of 2"));
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("5"));

    // Pressing the value list blanks the operation, but the hits stay.
    QTest::mousePress(ui_->list(QStringLiteral("DataCombo1")), Qt::LeftButton);
    // The press opens the list's popup, which is closed again so that it does not stay in front of
    // the window.
    ui_->list(QStringLiteral("DataCombo1"))->hidePopup();
    QCOMPARE(label(QStringLiteral("Label5")), QString());
    QCOMPARE(caption(), QString());
    QCOMPARE(navigator()->count(), 2);

    navigator()->moveFirst();
    QCOMPARE(caption(), QStringLiteral("Result 1 Of 2"));
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("1"));
    QCOMPARE(label(QStringLiteral("Label6")), QStringLiteral("Thanh Dat 01"));
    // The blanking in between added no entry: the hook ran for the search, for Next and for the
    // return to the first hit.
    QCOMPARE(window_->refreshed, (QStringList{"1", "5", "1"}));
}

void OperationPickerTest::clears_data()
{
    QTest::addColumn<bool>("byCriterion"); // choosing a criterion, or a click on the value list

    QTest::newRow("criterion chosen") << true;
    QTest::newRow("value list clicked") << false;
}

void OperationPickerTest::clears()
{
    QFETCH(bool, byCriterion);
    open();
    search(QStringLiteral("State/Province"), QStringLiteral("Kien Giang"));
    QCOMPARE(label(QStringLiteral("Label18")), QStringLiteral("Kien Giang"));
    // Counted after the search, so that only the reset caused by the clear itself is measured,
    // whatever loading and searching added before.
    const int resetsBefore = window_->resets;

    platform::DataCombo* values = ui_->list(QStringLiteral("DataCombo1"));
    if (byCriterion) {
        auto* combo = ui_->find<QComboBox>(QStringLiteral("Combo1"));
        // Entry 3 is the vessel criterion, as the vessel name looked for in the refilled value
        // list shows.
        combo->setCurrentIndex(3);
        emit combo->activated(3);
        QCOMPARE(values->text(), QString());
        QVERIFY(values->entryTexts().contains(QStringLiteral("Bien Xanh")));
    } else {
        values->setCurrentIndex(values->findText(QStringLiteral("Ca Mau")));
        emit values->activated(values->currentIndex());
        // Choosing a value blanks the operation but keeps the choice, whereas a new criterion
        // empties the value as well.
        QCOMPARE(values->text(), QStringLiteral("Ca Mau"));
    }
    QCOMPARE(window_->resets, resetsBefore + 1);
    QCOMPARE(label(QStringLiteral("Label5")), QString());
    QCOMPARE(caption(), QString());
    for (const QString& name : detailLabels)
        QVERIFY2(label(name).isEmpty(), qPrintable(name));
    // Only the display is cleared. The two hits of the earlier search remain in the navigator and
    // can still be stepped through.
    QCOMPARE(navigator()->count(), 2);
    QCOMPARE(window_->refreshed, QStringList{"1"});
}

void OperationPickerTest::searchWithoutValueDoesNothing()
{
    open();
    ui_->click(QStringLiteral("Command1"));
    QCOMPARE(caption(), QString());
    QCOMPARE(navigator()->count(), 0);
    QVERIFY(window_->refreshed.isEmpty());
}

void OperationPickerTest::handOverLocksTheSearch()
{
    // Set before open(), because the picker takes over the number while it loads.
    Module1::curoptid = 3;
    open();
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("3"));
    QCOMPARE(label(QStringLiteral("Label19")), QStringLiteral("Ha Tien"));
    QCOMPARE(window_->refreshed, QStringList{"3"});
    auto* frame = ui_->find<QGroupBox>(QStringLiteral("Frame3"));
    QVERIFY(!frame->isEnabled());
    // In Qt a widget also counts as disabled when a parent is, so this holds whether the lock is
    // put on the frame or on the controls themselves.
    for (const char* name : {"Combo1", "DataCombo1", "Command1", "Adodc3"})
        QVERIFY2(!ui_->find<QWidget>(QString::fromLatin1(name))->isEnabled(), name);
    // The state list was filled before the hand-over.
    QVERIFY(ui_->list(QStringLiteral("DataCombo1"))->entryTexts().contains(QStringLiteral("Kien Giang")));

    // A sample window's own lock comes and goes; the hand-over's stays.
    window_->picker->setSearchLocked(true);
    window_->picker->setSearchLocked(false);
    QVERIFY(!frame->isEnabled());

    // Reopening with nothing handed over unlocks.
    Module1::curoptid = 0;
    open();
    QVERIFY(ui_->find<QGroupBox>(QStringLiteral("Frame3"))->isEnabled());
    QCOMPARE(label(QStringLiteral("Label5")), QString());
    // The second window has a list of its own, so the entry "3" from the first does not count
    // here.
    QVERIFY(window_->refreshed.isEmpty());
}

void OperationPickerTest::searchLockWithoutHandOver()
{
    open();
    search(QStringLiteral("State/Province"), QStringLiteral("Kien Giang"));
    auto* frame = ui_->find<QGroupBox>(QStringLiteral("Frame3"));
    window_->picker->setSearchLocked(true);
    QVERIFY(!frame->isEnabled());
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("1"));
    window_->picker->setSearchLocked(false);
    QVERIFY(frame->isEnabled());
}

void OperationPickerTest::hostsWithoutCriterionAtLoad()
{
    // This host starts with no criterion and an empty value list, yet still shows the operation
    // handed over.
    Module1::curoptid = 1;
    open(OperationPickerHost::form4());
    QCOMPARE(ui_->find<QComboBox>(QStringLiteral("Combo1"))->currentIndex(), -1);
    QCOMPARE(ui_->list(QStringLiteral("DataCombo2"))->count(), 0);
    QVERIFY(ui_->find<QPushButton>(QStringLiteral("Command7")));
    // The same label name can mean another field in another host: here Label10 has the vessel and
    // Label6 the note, while form10 shows the vessel in Label6. detailLabels therefore fits form10
    // only.
    QCOMPARE(label(QStringLiteral("Label10")), QStringLiteral("Thanh Dat 01"));
    QCOMPARE(label(QStringLiteral("Label4")), QStringLiteral("Pair trawl"));
    QCOMPARE(label(QStringLiteral("Label6")), QStringLiteral("calm sea"));
}

void OperationPickerTest::vanishedOperation()
{
    open();
    search(QStringLiteral("State/Province"), QStringLiteral("Kien Giang"));
    QCOMPARE(label(QStringLiteral("Label6")), QStringLiteral("Thanh Dat 01"));
    // Deleted after the search, so the navigator still counts operation 3 as a hit while its
    // record can no longer be read.
    database_->exec(QStringLiteral("delete from fishoperation where optid = 3"));

    navigator()->moveNext();
    QCOMPARE(caption(), QStringLiteral("Result 2 Of 2"));
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("3"));
    for (const QString& name : detailLabels)
        QVERIFY2(label(name).isEmpty(), qPrintable(name));
    // The window lists the samples of the number shown, not of the one before.
    QCOMPARE(window_->refreshed, (QStringList{"1", "3"}));
    // A number on display does not mean that the record exists; operationStored() tells the two
    // apart.
    QVERIFY(!window_->picker->operationStored());
}

void OperationPickerTest::operationStoredButNotShown()
{
    Module1::curoptid = 4; // its area is missing
    open();
    QCOMPARE(label(QStringLiteral("Label5")), QStringLiteral("4"));
    QCOMPARE(label(QStringLiteral("Label6")), QString());
    // The record exists but its area Z9 does not, so the details stay blank while the number is
    // kept and the samples are still listed. Unlike a deleted operation, it counts as stored.
    QCOMPARE(window_->refreshed, QStringList{"4"});
    QVERIFY(window_->picker->operationStored());
    QCOMPARE(window_->picker->operation(), qint16(4));
}

void OperationPickerTest::vesselNameFitsItsLabel_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("vesselLabel");
    QTest::addColumn<QString>("vessel");
    QTest::addColumn<bool>("mayElide");
    const QString longName = QStringLiteral("Sri Mutiara Samudera 88");
    // mayElide allows the name to be cut but does not demand it, since that depends on the font
    // the machine has.
    const auto row = [](const char* name, const char* host, const char* label, const QString& vessel, bool mayElide) {
        QTest::newRow(name) << QString::fromLatin1(host) << QString::fromLatin1(label) << vessel << mayElide;
    };
    row("species composition", "Form10", "Label6", longName, true);
    row("length frequency", "Form4", "Label10", longName, true);
    row("gonad maturity", "Form3", "Label10", longName, true);
    row("short name", "Form10", "Label6", QStringLiteral("Bien Xanh"), false);
}

void OperationPickerTest::vesselNameFitsItsLabel()
{
    QFETCH(QString, host);
    QFETCH(QString, vesselLabel);
    QFETCH(QString, vessel);
    QFETCH(bool, mayElide);
    // "Bien Xanh" is already seeded and is skipped, while the long name is new. Operation 1 is
    // then pointed to the vessel by name and handed over, which shows it in all three hosts
    // without a search.
    database_->exec(QStringLiteral("insert or ignore into vessel (vesselname) values (?)"), {vessel});
    database_->exec(QStringLiteral("update fishoperation set vesselid = ? where optid = 1"), {vessel});
    Module1::curoptid = 1;
    // A host named in the data rows needs an entry here, because value() returns a null function
    // pointer for an unknown key.
    const QHash<QString, OperationPickerHost (*)()> hosts{{QStringLiteral("Form10"), &OperationPickerHost::form10},
                                                          {QStringLiteral("Form4"), &OperationPickerHost::form4},
                                                          {QStringLiteral("Form3"), &OperationPickerHost::form3}};
    open(hosts.value(host)());

    auto* label = ui_->find<platform::FittedLabel>(vesselLabel);
    QCOMPARE(label->text(), vessel);
    const platform::FittedText shown = label->shown();
    // Measured with the font the label settled on, not the one it was given, because the label may
    // have shrunk it.
    QVERIFY(QFontMetrics(shown.font).horizontalAdvance(shown.text) <= label->contentsRect().width());
    QVERIFY(shown.font.pointSizeF() >= 7);
    QVERIFY(shown.font.bold());
    // A stand-in is made smaller before anything is cut; the name does not fit
    // at 12 pt in any of them.
    const bool standIn = QFontInfo(label->font()).family() != QStringLiteral("CordiaUPC");
    if (standIn && mayElide)
        QVERIFY(shown.font.pointSizeF() < 12);
    // Rendering the label into a pixmap makes its paint code run with the long name.
    label->grab();

    // The event is sent directly to the label, so the tooltip can be checked without moving the
    // mouse or waiting for the hover delay.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), label->mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(label, &hover);
    if (shown.elided) {
        QVERIFY(mayElide);
        QVERIFY(shown.text.endsWith(QChar(0x2026)));
        // The ellipsis is a single character, so taking off one leaves the part of the name that
        // is shown, which must be its beginning. The tooltip then has to give the whole name.
        QVERIFY(vessel.startsWith(shown.text.chopped(1)));
        QCOMPARE(QToolTip::text(), vessel);
    } else {
        QCOMPARE(shown.text, vessel);
        QVERIFY(!QToolTip::isVisible() || QToolTip::text() != vessel);
    }
}

QTEST_MAIN(OperationPickerTest)
#include "tst_operation_picker.moc"
