// korvane-initdb [--password-stdin] [PATH]
//
// Creates a new, empty Korvane database (at the program's fixed place unless PATH
// is given) with the maturity stages and the "Administrator" account. The first
// password is asked twice on the terminal, or read once from standard input.

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

#include "db/location.h"
#include "db/setup.h"
#include "platform/failure.h"

namespace {

// Bad arguments exit with 2; an existing file or a caught failure exits with 1.
int usage()
{
    std::cerr << "usage: korvane-initdb [--password-stdin] [PATH]\n";
    return 2;
}

// Echo is turned off only when hidden is set and standard input is a terminal, so with piped input
// both prompts still read one line each.
std::string readLine(bool hidden)
{
    termios saved{};
    const bool terminal = hidden && isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // TCSAFLUSH also discards unread input, so keys typed before the prompt do not become part
        // of the password.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool ok = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        // The saved settings go back before the throw below, which would otherwise leave the shell
        // without echo. The newline stands in for the Enter that was not shown.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::cerr << '\n';
    }
    // Only end of input before any character fails; a last line without a newline is still
    // accepted, and a bare Enter returns an empty string.
    if (!ok && line.empty())
        throw platform::Failure(QStringLiteral("No password was given; nothing was created."));
    // getline strips only the line feed, so a piped "abc\r\n" arrives as "abc\r" and becomes
    // "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

QString askPassword()
{
    std::cerr << "First password for the Administrator account: " << std::flush;
    const std::string first = readLine(true);
    std::cerr << "Type it again: " << std::flush;
    const std::string second = readLine(true);
    if (first != second)
        throw platform::Failure(QStringLiteral("The two passwords differ; nothing was created."));
    return QString::fromStdString(first);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Korvane"));

    bool fromStdin = false;
    QString path;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (const QString& arg : args) {
        if (arg == QLatin1String("--password-stdin"))
            fromStdin = true;
        else if (arg.startsWith(QLatin1Char('-')) || !path.isEmpty())
            return usage();
        else
            path = arg;
    }
    if (path.isEmpty())
        path = db::defaultDatabasePath();

    // Checked before the password is read, so nobody types one in vain.
    if (QFileInfo::exists(path)) {
        std::cerr << "korvane-initdb: the file " << path.toStdString() << " already exists; it was left as it is.\n";
        return 1;
    }
    try {
        const QString password = fromStdin ? QString::fromStdString(readLine(false)) : askPassword();
        db::createDatabase(path, password);
    } catch (const platform::Failure& failure) {
        std::cerr << "korvane-initdb: " << failure.what() << '\n';
        return 1;
    }
    std::cout << "Created the Korvane database " << path.toStdString() << '\n';
    return 0;
}
