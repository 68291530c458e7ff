/*
 * Stages trouble from outside the program: a file-size limit, a lock held by a second SQLite
 * connection, a change made during a wait, and files owned by another user. Each lasts as long as
 * its object, though AsOtherUser does not hand the files back. ChangeWhileWaiting builds on
 * FileLock and acts from a timer, which fires when ScriptedPrompter::keepWaiting() processes
 * events.
 */
#include "faults.h"

#include <QDir>
#include <QFile>

#include <csignal>

#include "db/connection.h"
#include "support/scripted_prompter.h"

#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
constexpr uid_t otherUser = 65534; // nobody
}

FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("the file-size limit cannot be read");
    // Only the soft limit is changed; the hard one stays, so the destructor may raise it again
    // without privileges.
    saved_ = limit.rlim_cur;
    // Past the limit a write fails instead of the process being killed.
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("the file-size limit cannot be set");
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The limit goes back before the signal handler, so no write can raise a fatal SIGXFSZ in
    // between.
    limit.rlim_cur = saved_;
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, savedHandler_);
}

FileLock::FileLock(const QString& path, bool blockReaders)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr);
    if (blockReaders)
        sqlite3_exec(handle_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (sqlite3_exec(handle_, "BEGIN EXCLUSIVE; insert into gonad_stage values (99, 'held');", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        qFatal("the lock could not be taken: %s", sqlite3_errmsg(handle_));
}

FileLock::~FileLock()
{
    release();
}

void FileLock::release()
{
    // Makes a second call harmless: ChangeWhileWaiting releases early and the destructor releases
    // again.
    if (!handle_)
        return;
    sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

ChangeWhileWaiting::ChangeWhileWaiting(ScriptedPrompter& prompter, const QString& path, const QString& sql)
    : lock_(path, false)
{
    db::setBusyWaits(50);
    // With -1 the user never presses Stop, so the wait can end only through the released lock.
    prompter.answerWait(-1);
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this, &prompter, path, sql] {
        if (!prompter.waiting())
            return;
        // Stopped first so the change is made once; the lock must then go, or it would block the
        // write below.
        timer_.stop();
        lock_.release();
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        if (sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            qFatal("the other program's change failed: %s", sqlite3_errmsg(other));
        sqlite3_close_v2(other);
        made_ = true;
    });
    timer_.start();
}

ChangeWhileWaiting::~ChangeWhileWaiting()
{
    db::setBusyWaits(500);
}

AsOtherUser::AsOtherUser(const QString& folder)
{
    if (geteuid() != 0)
        return;
    const auto give = [](const QString& path) {
        if (::chown(QFile::encodeName(path).constData(), otherUser, otherUser) != 0)
            qFatal("cannot give %s away", qPrintable(path));
    };
    // Giving files away needs root, so it comes before seteuid().
    give(folder);
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        give(dir.filePath(entry));
    if (::seteuid(otherUser) != 0)
        qFatal("cannot act as another user");
    switched_ = true;
}

AsOtherUser::~AsOtherUser()
{
    if (switched_ && ::seteuid(0) != 0)
        qFatal("cannot act as root again");
}
