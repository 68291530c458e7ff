#pragma once

#include <QString>
#include <QTimer>

struct sqlite3;

// Another program holding the database file: a connection of its own that has
// begun an exclusive transaction and written in it. With blockReaders it also
// keeps every other connection from reading, as a tool in exclusive locking
// mode does.
class FileLock {
public:
    FileLock(const QString& path, bool blockReaders);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // The other program ends its transaction (rolled back) and lets go of the file.
    void release();

private:
    sqlite3* handle_ = nullptr;
};

class ScriptedPrompter;

// Another program that holds the file from now on and, once the window waits for
// it, writes `sql` in a transaction of its own and lets go: the window's reads
// before its write saw the file as it was, its write sees the change.
class ChangeWhileWaiting {
public:
    ChangeWhileWaiting(ScriptedPrompter& prompter, const QString& path, const QString& sql);
    ~ChangeWhileWaiting();
    ChangeWhileWaiting(const ChangeWhileWaiting&) = delete;
    ChangeWhileWaiting& operator=(const ChangeWhileWaiting&) = delete;

    // Whether the change was made while the window waited.
    bool made() const { return made_; }

private:
    FileLock lock_;
    QTimer timer_;
    bool made_ = false;
};

// A full disk, as far as this process can tell: while it lives, no file can
// grow past `bytes` (a file-size limit), and a write past it fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long saved_ = 0;
    void (*savedHandler_)(int) = nullptr;
};

// File permissions do not bind root. Run as root, this makes the folder and its
// files another user's and acts as that user until it goes out of scope; run as
// anyone else it does nothing.
class AsOtherUser {
public:
    explicit AsOtherUser(const QString& folder);
    ~AsOtherUser();
    AsOtherUser(const AsOtherUser&) = delete;
    AsOtherUser& operator=(const AsOtherUser&) = delete;

private:
    bool switched_ = false;
};
