/*
 * Tests the login window Form1 against a usable database, a missing one and a read-only one. The
 * tests set up their own database, since one of them needs the file to be absent; init() only
 * makes the prompter and empties the session values in Module1. Whether a login succeeded is read
 * from MDIForm1::instance(), which stays null until a main window exists, and from the prompts and
 * Module1. cleanup() deletes any main window, so the next test starts from null again.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "db/location.h"
#include "platform/failure.h"
#include "shell/login.h"
#include "shell/main_window.h"
#include "shell/module1.h"
#include "support/faults.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void windowAsItOpens();
    void refusedPasswords_data();
    void refusedPasswords();
    void correctPasswordOpensTheMainWindow();
    void cancelEmptiesThePassword();
    void missingDatabaseIsReportedAndNoLoginSucceeds();
    void readOnlyDatabaseIsSaidOnceBeforeLogin();

private:
    void logIn(Form1& login, const QString& password);
    void closeMainWindow();

    ScriptedPrompter* prompter_ = nullptr;
};

void LoginTest::init()
{
    prompter_ = new ScriptedPrompter;
    // refusedPasswords() relies on this empty start: it checks that a refused login has left
    // curlogin and curuname empty.
    Module1::curlogin.clear();
    Module1::curpasswd.clear();
    Module1::curuname.clear();
}

void LoginTest::cleanup()
{
    // The main window goes while the prompter still exists, so a prompt raised during its
    // destruction would still be caught.
    closeMainWindow();
    const QStringList problems = prompter_->problems();
    delete prompter_;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void LoginTest::logIn(Form1& login, const QString& password)
{
    auto* box = login.findChild<QLineEdit*>(QStringLiteral("Text2"));
    // Emptied first so that repeated attempts on one window, as in
    // readOnlyDatabaseIsSaidOnceBeforeLogin(), do not run their texts together.
    box->clear();
    QTest::keyClicks(box, password);
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

void LoginTest::closeMainWindow()
{
    // Deleting null does nothing, so this may be called after a refused login, or a second time
    // from cleanup().
    delete MDIForm1::instance();
}

void LoginTest::windowAsItOpens()
{
    TestDatabase database;
    // Declared after the database and therefore destroyed before it, so the window does not
    // outlive the file it works on.
    Form1 login;
    login.Form_Load();
    login.show();
    QCOMPARE(login.windowTitle(), QStringLiteral("LOGIN"));
    auto* user = login.findChild<QLineEdit*>(QStringLiteral("Text1"));
    QCOMPARE(user->text(), QStringLiteral("Administrator"));
    // The account name is fixed; only the password can be typed.
    QVERIFY(!user->isEnabled());
    QCOMPARE(login.findChild<QLineEdit*>(QStringLiteral("Text2"))->echoMode(), QLineEdit::Password);
    QCOMPARE(login.findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("Log in"));
    QCOMPARE(login.findChild<QPushButton*>(QStringLiteral("Command2"))->text(), QStringLiteral("Cancel"));
    QVERIFY(prompter_->prompts().isEmpty());
}

void LoginTest::refusedPasswords_data()
{
    // The "other letter case" row needs a capital letter in TestDatabase::password. Without one,
    // toLower() would give the right password and the login would succeed.
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // What the password box holds after the refusal. It is empty in every row, so a refused
    // password has to be typed again in full.
    QTest::addColumn<QString>("leftInBox");
    QTest::newRow("empty") << QString() << "Please input Login and password" << QString();
    QTest::newRow("wrong") << "sea bream"
                           << "Your Password not correct please Try again " << QString();
    // The password is kept as a hash, which cannot be compared without regard to case.
    QTest::newRow("other letter case") << TestDatabase::password.toLower()
                                       << "Your Password not correct please Try again " << QString();
    // A lone quote would end an SQL string literal early, and the text of the next row would go on
    // to add a condition that is always true. Both must count as ordinary wrong passwords.
    QTest::newRow("a quote alone") << "'"
                                   << "Your Password not correct please Try again " << QString();
    QTest::newRow("quote trick") << "' or '1'='1"
                                 << "Your Password not correct please Try again " << QString();
}

void LoginTest::refusedPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, leftInBox);
    TestDatabase database;
    Form1 login;
    login.Form_Load();
    login.show();
    logIn(login, password);
    // The bar with nothing after it stands for an empty title.
    QCOMPARE(prompter_->messagesWithTitles(), QStringList{message + QLatin1Char('|')});
    QCOMPARE(login.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), leftInBox);
    QVERIFY(MDIForm1::instance() == nullptr);
    QVERIFY(login.isVisible());
    QVERIFY(Module1::curlogin.isEmpty());
    QVERIFY(Module1::curuname.isEmpty());
}

void LoginTest::correctPasswordOpensTheMainWindow()
{
    TestDatabase database;
    // In a new database uname equals the login, so a mix-up of the two would go unnoticed. A
    // different name with accented letters shows that curuname comes from this column and keeps
    // its characters.
    database.exec(QStringLiteral("update korvane_user set uname = ?"), {QStringLiteral("Nguyễn Thị Hoa")});
    Form1 login;
    login.Form_Load();
    login.show();
    logIn(login, TestDatabase::password); // holds a single quote
    QVERIFY(prompter_->prompts().isEmpty());
    QVERIFY(MDIForm1::instance() != nullptr);
    QVERIFY(MDIForm1::instance()->isVisible());
    QCOMPARE(MDIForm1::instance()->windowTitle(), QStringLiteral("Korvane"));
    // The login window hides itself on success; being a local object, it can still be asked here.
    QVERIFY(!login.isVisible());
    QCOMPARE(Module1::curlogin, QStringLiteral("Administrator"));
    QCOMPARE(Module1::curuname, QStringLiteral("Nguyễn Thị Hoa"));
    QCOMPARE(Module1::curpasswd, TestDatabase::password);
}

void LoginTest::cancelEmptiesThePassword()
{
    TestDatabase database;
    Form1 login;
    login.Form_Load();
    auto* box = login.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* cancel = login.findChild<QPushButton*>(QStringLiteral("Command2"));
    // The first click finds the box already empty and must do no harm; the second one, further
    // down, has text to remove.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(box->text().isEmpty());
    QTest::keyClicks(box, QStringLiteral("half typed"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(box->text().isEmpty());
    QVERIFY(prompter_->prompts().isEmpty());
    QVERIFY(MDIForm1::instance() == nullptr);
}

void LoginTest::missingDatabaseIsReportedAndNoLoginSucceeds()
{
    QTemporaryDir dir;
    // The directory is new and empty, so nothing exists at this path.
    const QString path = dir.filePath(QStringLiteral("korvane_db.sqlite"));
    db::setDatabasePath(path);
    Form1 login;
    // The load fails on the missing file. guarded() then yields false, and the failure turns up as
    // the first of the two prompts counted below.
    QVERIFY(!platform::guarded([&] { login.Form_Load(); }));
    login.show();
    // The window can still be used after the failed load, and the attempt looks for the database
    // again, which gives the second prompt.
    logIn(login, QStringLiteral("anything"));

    const QList<ScriptedPrompter::Prompt>& prompts = prompter_->prompts();
    QCOMPARE(prompts.size(), 2); // at opening, and again at the attempt
    for (const ScriptedPrompter::Prompt& prompt : prompts) {
        QCOMPARE(prompt.title, QStringLiteral("ERROR"));
        QVERIFY(prompt.text.contains(path));
        QVERIFY(prompt.text.contains(QStringLiteral("korvane-initdb")));
    }
    QVERIFY(MDIForm1::instance() == nullptr);
    // SQLite by default creates a missing file when it opens one. Neither the load nor the login
    // attempt may leave such an empty database behind.
    QVERIFY(!QFile::exists(path));
    // The path is a setting that outlives this test, so it is reset before the temporary directory
    // is removed.
    db::setDatabasePath(QString());
}

void LoginTest::readOnlyDatabaseIsSaidOnceBeforeLogin()
{
    TestDatabase database;
    // Leaves read permission for the owner and the group and write permission for nobody.
    QVERIFY(QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::ReadGroup));
    {
        // First in the block and so destroyed last: both windows come and go while it is in
        // effect.
        AsOtherUser other(QFileInfo(database.path()).absolutePath());
        Form1 login;
        login.Form_Load();
        login.show();
        QCOMPARE(prompter_->prompts().size(), 1);
        // This refers into the prompter's own list, so it is read before the logins below add to
        // that list.
        const ScriptedPrompter::Prompt& said = prompter_->prompts().first();
        QCOMPARE(said.text,
                 QStringLiteral("The database file \"%1\" can be read but not written: the file is "
                                "read-only for you. You can log in and look, but nothing can be saved "
                                "until the file and its folder may be written again.")
                     .arg(database.path()));
        QCOMPARE(said.title, QStringLiteral("Korvane"));
        // The count below is one notice from opening, one refusal and nothing for the successful
        // login, which makes 2. A read-only file therefore does not prevent a login, and the
        // attempts do not repeat the notice.
        logIn(login, QStringLiteral("wrong"));
        logIn(login, TestDatabase::password);
        QVERIFY(MDIForm1::instance() != nullptr);
        QCOMPARE(prompter_->messages().size(), 2); // the notice once, then the wrong password
        // Called here and not left to cleanup(), so that the main window is gone before the block
        // ends.
        closeMainWindow();
    }
    // Write permission is given back before the database object is destroyed at the end of the
    // function.
    QFile::setPermissions(database.path(), QFile::ReadOwner | QFile::WriteOwner);
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
