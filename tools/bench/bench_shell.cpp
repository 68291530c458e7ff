// The shell's actions: start-up to the login window, and the login.

#include <QLineEdit>
#include <QPushButton>

#include <sqlite3.h>

#include <memory>

#include "bench.h"
#include "db/password.h"
#include "platform/failure.h"
#include "shell/login.h"
#include "shell/main_window.h"

namespace bench {

namespace {

double startUp(Context& context)
{
    // Messages are cleared first, so the text joined into a failure below comes from this run
    // alone.
    context.prompter->messages.clear();
    double elapsed = 0;
    {
        // The inner block ends after the time is taken, so destroying the window is not part of
        // the result, while loading, showing and the pending events are.
        Stopwatch stopwatch;
        Form1 login;
        platform::guarded([&login] { login.Form_Load(); });
        login.show();
        settle();
        elapsed = stopwatch.stop();
    }
    if (!context.prompter->messages.isEmpty())
        fail(QStringLiteral("start-up"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

double logIn(Context& context)
{
    context.prompter->messages.clear();
    Form1 login;
    platform::guarded([&login] { login.Form_Load(); });
    login.show();
    settle();
    login.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(context.password);
    // The clock starts once the window is loaded, shown and filled in, so the result covers the
    // click and the events it leaves behind.
    Stopwatch stopwatch;
    login.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    settle();
    const double elapsed = stopwatch.stop();
    // The unique_ptr takes ownership, so the main window is destroyed on return and does not stay
    // behind for the next run.
    std::unique_ptr<MDIForm1> mainWindow(MDIForm1::instance());
    if (!mainWindow || !mainWindow->isVisible())
        fail(QStringLiteral("login"), context.prompter->messages.join(QLatin1Char('\n')));
    return elapsed;
}

} // namespace

void addShellActions(Actions& actions)
{
    actions.push_back({QStringLiteral("start-up to the login window shown"), startUp});
    Action login{QStringLiteral("\"Log in\" to the main window shown (with the argon2id check)"), logIn};
    // The bare run checks the password against the stored hash too: it is most of the work.
    auto hash = std::make_shared<QString>();
    // Both lambdas hold the same shared string, and so does the copy pushed into the list: what
    // prepare reads here is what bareExtra checks later. Without a row the string keeps its
    // earlier value.
    login.prepare = [hash](Context& context) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(context.admin, "select passwd from korvane_user", -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW)
            *hash = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    };
    login.bareExtra = [hash](Context& context) {
        if (!db::verifyPassword(*hash, context.password))
            fail(QStringLiteral("login"), QStringLiteral("the bare password check failed"));
    };
    actions.push_back(login);
}

} // namespace bench
