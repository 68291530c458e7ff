/*
 * Drives the change-password window Form8 with simulated keys and clicks, then checks the outcome
 * in three places: the stored row in korvane_user, the session values in Module1, and the messages
 * caught by ScriptedPrompter. init() gives each test a new database and prompter, and cleanup()
 * turns anything the prompter lists as a problem into a failure. Tests compare the stored hash
 * before and after an action instead of expecting a fixed text, because hashing one password twice
 * gives different results. The last test also goes through the login window Form1, to show that a
 * later login needs the new password.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "db/password.h"
#include "shell/change_password.h"
#include "shell/login.h"
#include "shell/main_window.h"
#include "shell/module1.h"
#include "support/scripted_prompter.h"
#include "support/test_database.h"

class ChangePasswordTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensWithTheAccountsValues();
    void changeAtOnceWritesTheSamePasswordBack();
    void differentBoxesAreRefused_data();
    void differentBoxesAreRefused();
    void emptyPasswordDoesNothing();
    void newPasswordAndNameAreStored();

private:
    Form8* open();
    void type(Form8* window, const char* box, const QString& text);
    void change(Form8* window);
    QString storedHash();
    bool logsIn(const QString& password);

    // Both objects live for one test function or one data row: init() creates them and cleanup()
    // deletes them.
    TestDatabase* database_ = nullptr;
    ScriptedPrompter* prompter_ = nullptr;
};

void ChangePasswordTest::init()
{
    database_ = new TestDatabase;
    prompter_ = new ScriptedPrompter;
    // Form8 is opened here without a login before it, so the three values that a successful login
    // leaves in Module1 are set by hand.
    Module1::curlogin = QStringLiteral("Administrator");
    Module1::curpasswd = TestDatabase::password;
    Module1::curuname = QStringLiteral("Administrator");
}

void ChangePasswordTest::cleanup()
{
    // Windows closed by a test are only queued for deletion. Sending the queued deletions now
    // destroys them while the prompter and database still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The list is copied before the prompter goes and checked last, because a failing QVERIFY2
    // returns at once and would skip the deletes.
    const QStringList problems = prompter_->problems();
    delete prompter_;
    delete database_;
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

Form8* ChangePasswordTest::open()
{
    auto* window = new Form8;
    // A closed window deletes itself, so tests end with close() and no delete. A pointer that is
    // looked at after the deletion must be a QPointer.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
    return window;
}

void ChangePasswordTest::type(Form8* window, const char* box, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
    // The boxes open already filled, so without this the keys would add to the old text. With an
    // empty text no key is sent and the box is simply left empty.
    edit->clear();
    QTest::keyClicks(edit, text);
}

void ChangePasswordTest::change(Form8* window)
{
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
}

QString ChangePasswordTest::storedHash()
{
    return database_->value(QStringLiteral("select passwd from korvane_user where login = 'Administrator'")).toString();
}

bool ChangePasswordTest::logsIn(const QString& password)
{
    Form1 login;
    login.Form_Load();
    login.show();
    QTest::keyClicks(login.findChild<QLineEdit*>(QStringLiteral("Text2")), password);
    QTest::mouseClick(login.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    // A successful login shows as an existing main window. The result is noted before that window
    // is deleted, and the delete keeps it from counting as a success in the next call.
    const bool opened = MDIForm1::instance() != nullptr;
    delete MDIForm1::instance();
    return opened;
}

void ChangePasswordTest::opensWithTheAccountsValues()
{
    Form8* window = open();
    QCOMPARE(window->windowTitle(), QStringLiteral("CHANGE PASSWORD"));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Text1"))->text(), QStringLiteral("Administrator"));
    QVERIFY(!window->findChild<QLineEdit*>(QStringLiteral("Text1"))->isEnabled());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("Administrator"));
    // Both password boxes start with the current password, so pressing Command1 at once finds them
    // equal. changeAtOnceWritesTheSamePasswordBack() depends on this.
    for (const char* box : {"Text2", "Text3"}) {
        auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
        QCOMPARE(edit->text(), TestDatabase::password);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
    }
    QCOMPARE(window->findChild<QPushButton*>(QStringLiteral("Command1"))->text(), QStringLiteral("CHANGE PASSWORD"));
    window->close();
}

void ChangePasswordTest::changeAtOnceWritesTheSamePasswordBack()
{
    const QString before = storedHash();
    QPointer<Form8> window = open();
    change(window);
    // Each entry is the message text, a bar and the title, so "Complete|" is a message with an
    // empty title.
    QCOMPARE(prompter_->messagesWithTitles(), QStringList{"Complete|"});
    // The window's deletion is still queued at this point; the QPointer turns null only once it
    // has been carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull()); // closed itself
    const QString after = storedHash();
    QVERIFY(after != before); // a fresh hash of the same password
    QVERIFY(db::verifyPassword(after, TestDatabase::password));
    QCOMPARE(Module1::curpasswd, TestDatabase::password);
}

void ChangePasswordTest::differentBoxesAreRefused_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("again");
    QTest::newRow("different") << "harbour1"
                               << "harbour2";
    // The two boxes are compared with regard to case, so "Harbour" and "harbour" count as
    // different.
    QTest::newRow("only letter case") << "Harbour"
                                      << "harbour";
    // An empty second box is an ordinary mismatch with a message, while an empty first box is
    // passed over silently, as emptyPasswordDoesNothing() shows.
    QTest::newRow("second empty") << "harbour"
                                  << "";
}

void ChangePasswordTest::differentBoxesAreRefused()
{
    QFETCH(QString, password);
    QFETCH(QString, again);
    const QString before = storedHash();
    Form8* window = open();
    type(window, "Text2", password);
    type(window, "Text3", again);
    change(window);
    QCOMPARE(prompter_->messagesWithTitles(), QStringList{"Password not match please retry again|ERROR"});
    // A refusal must leave everything as it was: the stored hash, the open window, both typed
    // texts and the session password.
    QCOMPARE(storedHash(), before);
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), password);
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("Text3"))->text(), again);
    QCOMPARE(Module1::curpasswd, TestDatabase::password);
    window->close();
}

void ChangePasswordTest::emptyPasswordDoesNothing()
{
    const QString before = storedHash();
    Form8* window = open();
    // Text3 still holds the current password, so the boxes differ as well. That no mismatch
    // message appears shows that the empty password is dealt with before the comparison.
    type(window, "Text2", QString());
    // The name is changed too, so the check on uname below would notice an update that skipped the
    // password but still stored the name.
    type(window, "Text4", QStringLiteral("Someone"));
    change(window);
    QVERIFY(prompter_->prompts().isEmpty());
    QCOMPARE(storedHash(), before);
    QCOMPARE(database_->value(QStringLiteral("select uname from korvane_user")).toString(),
             QStringLiteral("Administrator"));
    QVERIFY(window->isVisible());
    window->close();
}

void ChangePasswordTest::newPasswordAndNameAreStored()
{
    Form8* window = open();
    // The apostrophes in the name and the password would end an SQL string literal early if put in
    // unescaped, so both must come through whole.
    type(window, "Text4", QStringLiteral("Mary O'Neill"));
    type(window, "Text2", QStringLiteral("Tide'Table"));
    type(window, "Text3", QStringLiteral("Tide'Table"));
    change(window);
    QCOMPARE(prompter_->messages(), QStringList{"Complete"});
    QCOMPARE(database_->value(QStringLiteral("select uname from korvane_user")).toString(),
             QStringLiteral("Mary O'Neill"));
    QCOMPARE(Module1::curuname, QStringLiteral("Mary O'Neill"));
    QCOMPARE(Module1::curpasswd, QStringLiteral("Tide'Table"));
    QVERIFY(!storedHash().contains(QStringLiteral("Tide")));

    // The next run logs in with the new password only.
    prompter_->clear();
    QVERIFY(!logsIn(TestDatabase::password));
    QCOMPARE(prompter_->messages(), QStringList{"Your Password not correct please Try again "});
    QVERIFY(logsIn(QStringLiteral("Tide'Table")));

    // Opening the window again shows the new values.
    Form8* reopened = open();
    QCOMPARE(reopened->findChild<QLineEdit*>(QStringLiteral("Text4"))->text(), QStringLiteral("Mary O'Neill"));
    QCOMPARE(reopened->findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("Tide'Table"));
    reopened->close();
}

// QTEST_MAIN supplies main(). The moc file is included below because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_MAIN(ChangePasswordTest)
#include "tst_change_password.moc"
