#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"
#include "support/ui_driver.h"

// The program as the user sees it after the login: a fresh database, the
// scripted prompter and the main window, from which a test opens its windows.
class ProgramFixture {
public:
    ProgramFixture()
    {
        mainWindow = new MDIForm1;
        mainWindow->MDIForm_Load();
        mainWindow->show();
        mainWindow->activateWindow();
        if (!QTest::qWaitForWindowActive(mainWindow))
            qWarning("the main window did not become active; focus checks may fail");
    }

    ~ProgramFixture()
    {
        delete mainWindow;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens a child window the way the user does, with a toolbar button, and
    // points ui at it. A window that does not open stops the test run.
    template <typename Window> Window* openFromToolbar(int button)
    {
        mainWindow->toolbarButton(button)->trigger();
        Window* opened = nullptr;
        for (QMdiSubWindow* frame : mainWindow->findChild<QMdiArea*>()->subWindowList())
            if (auto* form = qobject_cast<Window*>(frame->widget()))
                opened = form;
        if (!opened)
            qFatal("toolbar button %d opened no %s", button, Window::staticMetaObject.className());
        ui = std::make_unique<UiDriver>(opened);
        return opened;
    }

    QStringList problems() const { return prompter.problems(); }

    TestDatabase database;
    ScriptedPrompter prompter;
    MDIForm1* mainWindow = nullptr;
    std::unique_ptr<UiDriver> ui;
};
