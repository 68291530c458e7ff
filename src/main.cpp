#include <QApplication>

#include "platform/failure.h"
#include "platform/look.h"
#include "shell/login.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    platform::applyLook(app);

    Form1 login;
    // A database that cannot be opened is reported here; the window still opens
    // so the user sees the login, but no login can succeed until the file is there.
    platform::guarded([&login] { login.Form_Load(); });
    login.show();
    return app.exec();
}
