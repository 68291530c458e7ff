#pragma once

#include <QtTest>

#include <memory>

#include "shell/main_window.h"
#include "support/scripted_prompter.h"
#include "support/shown_main_window.h"
#include "support/test_database.h"
#include "support/ui_driver.h"

// The program as the user sees it after the login: a fresh database, the
// scripted prompter and the main window, from which a test opens its windows.
class ProgramFixture {
public:
    // Opens a child window the way the user does, with a toolbar button, and
    // points ui at it. A window that does not open stops the test run.
    template <typename Window> Window* openFromToolbar(int button)
    {
        Window* opened = shown.openFromToolbar<Window>(button);
        ui = std::make_unique<UiDriver>(opened);
        return opened;
    }

    // Opens a child window from a menu entry, by the entry's name, and points ui at it.
    template <typename Window> Window* openFromMenu(const QString& entry)
    {
        Window* opened = shown.openFromMenu<Window>(entry);
        ui = std::make_unique<UiDriver>(opened);
        return opened;
    }

    QStringList problems() const { return prompter.problems(); }

    TestDatabase database;
    ScriptedPrompter prompter;
    ShownMainWindow shown;
    MDIForm1* mainWindow = shown.get();
    std::unique_ptr<UiDriver> ui;
};

// Ends a test's program and fails the test on prompts left unanswered; they are
// taken before the prompter goes with the fixture.
template <typename Fixture> void closeChecked(std::unique_ptr<Fixture>& fixture)
{
    const QStringList problems = fixture->problems();
    fixture.reset();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}
