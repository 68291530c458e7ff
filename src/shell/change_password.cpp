/*
 * Prefills its boxes from the session values in Module1. A click on the button checks the two
 * password entries, updates the row with that login and then copies the new values back to
 * Module1.
 */
#include "shell/change_password.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "db/password.h"
#include "platform/failure.h"
#include "platform/look.h"
#include "platform/prompter.h"
#include "shell/module1.h"

using platform::Prompter;

Form8::Form8(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(QStringLiteral("CHANGE PASSWORD"));
    setFixedSize(platform::twipsSize(4215, 2535));

    struct BoxRow {
        const char* caption;
        const char* name;
        int top;
    };
    const BoxRow rows[] = {{"Username", "Text4", 240},
                           {"Login name", "Text1", 600},
                           {"Password", "Text2", 960},
                           {"Re-password", "Text3", 1320}};
    // Must keep the order of rows, since the index ties a box to its caption: i = 1 gives Label2,
    // Login name and Text1.
    QLineEdit** boxes[] = {&Text4, &Text1, &Text2, &Text3};
    for (int i = 0; i < 4; ++i) {
        auto* label =
            control<QLabel>(QStringLiteral("Label%1").arg(i + 1).toLatin1().constData(), 120, rows[i].top, 1260, 315);
        label->setText(QString::fromLatin1(rows[i].caption));
        *boxes[i] = control<QLineEdit>(rows[i].name, 1440, rows[i].top, 2415, 315);
    }
    // The login is the key of the update, so it can be read but not edited.
    Text1->setEnabled(false);
    for (QLineEdit* password : {Text2, Text3})
        platform::maskWithStars(password, QStringLiteral("background: #FFFFC0;")); // light yellow

    Command1 = control<QPushButton>("Command1", 1440, 1800, 1815, 315);
    Command1->setText(QStringLiteral("CHANGE PASSWORD"));
    handle(Command1, &QPushButton::clicked, &Form8::Command1_Click);
}

void Form8::Form_Load()
{
    connection_.open(db::Timeout::ProviderDefault);
    Text1->setText(Module1::curlogin);
    Text4->setText(Module1::curuname);
    // With both password boxes prefilled, the user name can be changed alone and the password
    // stays as it was.
    Text2->setText(Module1::curpasswd);
    Text3->setText(Module1::curpasswd);
    moveTo(4890, 4290);
}

void Form8::Command1_Click()
{
    if (Text2->text().isEmpty())
        return;
    if (Text2->text() != Text3->text()) {
        Prompter::current().message(QStringLiteral("Password not match please retry again"), QStringLiteral("ERROR"));
        return;
    }
    // The table gets the hash, while Module1 keeps the text as typed, which Form_Load puts into
    // the boxes.
    const int changed =
        connection_.execute(QStringLiteral("update korvane_user set passwd = ?, uname = ? where login = ?"),
                            {db::hashPassword(Text2->text()), Text4->text(), Text1->text()});
    // Thrown before Module1 is touched, so the session keeps its old values when no row matched.
    if (changed == 0)
        throw platform::Failure(
            QStringLiteral("The account \"%1\" is no longer in the database; nothing was changed.").arg(Text1->text()));
    Prompter::current().message(QStringLiteral("Complete"));
    Module1::curuname = Text4->text();
    Module1::curpasswd = Text2->text();
    unload();
}
