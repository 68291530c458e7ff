/*
 * Checks what the main window MDIForm1 shows and how it opens, tracks and closes other windows.
 * init() registers stub windows under "Form2" and "Form4", which toolbar buttons 1 and 4 open, so
 * that creations and unloads can be counted and a failing load can be forced. Unloading happens at
 * once when a window closes, but its deletion is queued, so tests call processDeletes() before
 * they expect a closed window to be gone. The change-password window takes another path: it is
 * opened from the menu and stands outside the MDI area.
 */
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include "platform/failure.h"
#include "platform/form.h"
#include "shell/change_password.h"
#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"

namespace {

// Stands in for an entry window, counting its windows and their unloads.
class StubEntryWindow : public platform::Form {
public:
    // The number only goes into the title. The creation is counted here and not in Form_Load(), so
    // a window whose load fails is counted as well.
    StubEntryWindow(int button, bool loadFails)
        : loadFails_(loadFails)
    {
        setWindowTitle(QStringLiteral("Stub %1").arg(button));
        ++created;
    }
    // The thrown text is what the user should see: windowWhoseLoadFailsIsNotShown() expects it in
    // a prompt titled "ERROR".
    void Form_Load() override
    {
        if (loadFails_)
            throw platform::Failure(QStringLiteral("Stub window cannot load."));
    }
    // The counters are static because the stubs are made by the registered functions and may be
    // deleted before a test looks. init() sets both to zero for each test.
    static int created;
    static int unloads;

protected:
    void Form_Unload() override { ++unloads; }

private:
    bool loadFails_;
};

int StubEntryWindow::created = 0;
int StubEntryWindow::unloads = 0;

void processDeletes()
{
    // Queued deletions normally wait for the event loop, which a test body does not return to, so
    // they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void menusToolbarAndStatusBar();
    void toolbarButtonOpensOnceAndComesBackOnUnload();
    void windowWhoseLoadFailsIsNotShown();
    void menuOpensChangePasswordOnce();
    void exitAnsweredNoChangesNothing();
    void closingTheMainWindowUnloadsItsChildren();

private:
    MDIForm1* mainWindow_ = nullptr;
    ScriptedPrompter* prompter_ = nullptr;
    TestDatabase* database_ = nullptr;
};

void MainWindowTest::init()
{
    database_ = new TestDatabase;
    prompter_ = new ScriptedPrompter;
    StubEntryWindow::created = 0;
    StubEntryWindow::unloads = 0;
    mainWindow_ = new MDIForm1;
    // A function is registered, not a window, so that each opening after an unload can build a new
    // one. Both entries are in place before MDIForm_Load() runs.
    mainWindow_->registry().add(QStringLiteral("Form2"), shell::Placement::Child,
                                [] { return new StubEntryWindow(1, false); });
    mainWindow_->registry().add(QStringLiteral("Form4"), shell::Placement::Child,
                                [] { return new StubEntryWindow(4, true); });
    mainWindow_->MDIForm_Load();
    mainWindow_->show();
}

void MainWindowTest::cleanup()
{
    // Deleted first, then the windows queued for deletion, and only then the prompter and the
    // database, so that no window outlives what it may use.
    delete mainWindow_;
    processDeletes();
    const QStringList problems = prompter_->problems();
    delete prompter_;
    delete database_;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void MainWindowTest::menusToolbarAndStatusBar()
{
    QCOMPARE(mainWindow_->windowTitle(), QStringLiteral("Korvane"));
    QStringList menus;
    for (QAction* menu : mainWindow_->menuBar()->actions()) {
        // Each menu is flattened into one string: its caption, then objectName=text for each item,
        // joined by commas. A menu without items, as "Windows" is here, gives its caption alone.
        QStringList entry{menu->text()};
        for (QAction* item : menu->menu()->actions())
            entry << item->objectName() + QLatin1Char('=') + item->text();
        menus << entry.join(QLatin1Char(','));
    }
    QCOMPARE(menus,
             (QStringList{"Main Menu,search=Search,gen6=Change password",
                          "Report,info=Fishing Information,report2=Species composition,length=Length Frequency,"
                          "gonad=Gonad Maturity",
                          "Windows"}));
    QStringList captions;
    // Toolbar buttons are numbered from 1, not 0; number 6 is Exit and opens no window.
    for (int index = 1; index <= 6; ++index)
        captions << mainWindow_->toolbarButton(index)->text();
    QCOMPARE(captions,
             (QStringList{"General Information", "Fishing Operation", "Species Composition", "Length Frequency",
                          "Gonad Maturity", "Exit"}));
    QVERIFY(!mainWindow_->toolbarButton(1)->icon().isNull());
    QCOMPARE(mainWindow_->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))->findChild<QLabel*>()->text(),
             QStringLiteral("Ulmerac"));
}

void MainWindowTest::toolbarButtonOpensOnceAndComesBackOnUnload()
{
    auto* area = mainWindow_->findChild<QMdiArea*>();
    QAction* button = mainWindow_->toolbarButton(1);
    // trigger() runs the connected code before it returns, so the results can be checked on the
    // next line.
    button->trigger();
    QCOMPARE(StubEntryWindow::created, 1);
    QCOMPARE(area->subWindowList().size(), 1);
    // A button stays disabled while its window is open, which keeps it from opening a second one.
    QVERIFY(!button->isEnabled());

    // Reached again another way, it only comes forward.
    platform::Form* again = mainWindow_->openWindow(QStringLiteral("Form2"));
    QCOMPARE(StubEntryWindow::created, 1);
    QCOMPARE(area->subWindowList().size(), 1);
    // openWindow() returns the window that is already open, and that window must now be the active
    // one.
    QCOMPARE(area->activeSubWindow()->widget(), again);

    // This closes the window from its frame; the second round further down closes it from the
    // inside through unload(). Both ways must free the button.
    area->subWindowList().first()->close();
    // Back as the window unloads, before any event is handled.
    QCOMPARE(StubEntryWindow::unloads, 1);
    QVERIFY(button->isEnabled());
    processDeletes();
    QVERIFY(area->subWindowList().isEmpty());

    button->trigger();
    // The count goes from 1 to 2: the button builds a new window and does not bring back the
    // closed one.
    QCOMPARE(StubEntryWindow::created, 2);
    QVERIFY(!button->isEnabled());
    // Closing from inside the window closes its frame too.
    qobject_cast<platform::Form*>(area->subWindowList().first()->widget())->unload();
    processDeletes();
    QVERIFY(area->subWindowList().isEmpty());
    QVERIFY(button->isEnabled());
}

void MainWindowTest::windowWhoseLoadFailsIsNotShown()
{
    QAction* button = mainWindow_->toolbarButton(4);
    button->trigger();
    QCOMPARE(prompter_->messagesWithTitles(), QStringList{"Stub window cannot load.|ERROR"});
    // The button must stay usable after a failed load, so that the user can try again.
    QVERIFY(button->isEnabled());
    // No queued deletions are sent before this check, so the failed window must not be waiting in
    // the area for a later removal.
    QVERIFY(mainWindow_->findChild<QMdiArea*>()->subWindowList().isEmpty());
}

void MainWindowTest::menuOpensChangePasswordOnce()
{
    QAction* item = mainWindow_->findChild<QAction*>(QStringLiteral("gen6"));
    // The second trigger must find the window opened by the first; this menu item is not disabled
    // in between.
    item->trigger();
    item->trigger();
    QList<Form8*> windows;
    // The window is not in the MDI area, so it is looked for among the top-level widgets. Hidden
    // ones are not counted.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form8*>(widget); form && form->isVisible())
            windows << form;
    QCOMPARE(windows.size(), 1);
    QVERIFY(windows.first()->parentWidget() == nullptr); // a window of its own, not a child
    // None of the six buttons belongs to this window, so all must stay enabled while it is open.
    for (int index = 1; index <= 6; ++index)
        QVERIFY(mainWindow_->toolbarButton(index)->isEnabled());
    // The window has no parent, so deleting the main window would not delete it through Qt's
    // ownership.
    windows.first()->close();
}

void MainWindowTest::exitAnsweredNoChangesNothing()
{
    mainWindow_->toolbarButton(1)->trigger();
    // The answer has to be set before the button is triggered, because the question is asked
    // during trigger().
    prompter_->answerNo();
    mainWindow_->toolbarButton(6)->trigger();
    QCOMPARE(prompter_->prompts().size(), 1);
    const ScriptedPrompter::Prompt& question = prompter_->prompts().first();
    QCOMPARE(question.kind, ScriptedPrompter::Kind::Question);
    QCOMPARE(question.text, QStringLiteral("Do you want to exit program?"));
    QCOMPARE(question.title, QStringLiteral("Question"));
    QCOMPARE(question.icon, platform::Prompter::Icon::Question);
    // Had the answer "no" still queued a window for deletion, it would disappear here and the
    // checks below would fail.
    processDeletes();
    QVERIFY(mainWindow_->isVisible());
    QCOMPARE(mainWindow_->findChild<QMdiArea*>()->subWindowList().size(), 1);
    QCOMPARE(StubEntryWindow::unloads, 0);
    // Still disabled, because its window is still open.
    QVERIFY(!mainWindow_->toolbarButton(1)->isEnabled());
}

void MainWindowTest::closingTheMainWindowUnloadsItsChildren()
{
    mainWindow_->toolbarButton(1)->trigger();
    // Now one window is open inside the area and one without a parent outside it. Closing the main
    // window must take both along, and the second does not follow through Qt's parent links.
    mainWindow_->findChild<QAction*>(QStringLiteral("gen6"))->trigger();
    // cleanup() still deletes mainWindow_ after this test, so closing must leave the object itself
    // in existence.
    mainWindow_->close();
    processDeletes();
    QCOMPARE(StubEntryWindow::unloads, 1);
    // The loop also covers the main window itself. Menus are top-level widgets too and are left
    // out of the check.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || qobject_cast<QMenu*>(widget), qPrintable(widget->objectName()));
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
