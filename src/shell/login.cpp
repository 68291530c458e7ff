/*
 * Builds the login window, checks the typed password against the stored one and, when it matches,
 * hands over to the main window. Form_Load opens the connection and Command1_Click queries it,
 * opening it again first if that failed. A match fills the Module1 values before openMainWindow
 * runs, so they are set before the main window exists. The login window is then hidden, not
 * closed.
 */
#include "shell/login.h"

#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "db/location.h"
#include "db/password.h"
#include "platform/failure.h"
#include "platform/look.h"
#include "platform/prompter.h"
#include "shell/main_window.h"
#include "shell/module1.h"

using platform::Prompter;

namespace {

// The login window's picture: a sea at dawn, drawn rather than shipped.
QPixmap seaPicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0.0, QColor(0xe8, 0xf4, 0xfb));
    sky.setColorAt(0.55, QColor(0xb9, 0xdc, 0xef));
    sky.setColorAt(1.0, QColor(0x3f, 0x86, 0xb5));
    // A new QPixmap has undefined contents, so this fill must cover the whole picture before the
    // waves are drawn over it.
    painter.fillRect(picture.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
    for (int line = 0; line < 4; ++line) {
        // The waves stack upwards from the bottom, 9 pixels apart: at a height of 200 their base
        // lines are at 186, 177, 168 and 159.
        const qreal y = size.height() - 14 - line * 9;
        QPainterPath wave(QPointF(0, y));
        // Each step draws a crest and then a trough, 10 pixels wide each, and ends at x + 20,
        // where the next step starts. The last step may pass the right edge, where the picture
        // cuts it off.
        for (int x = 0; x <= size.width(); x += 20)
            wave.quadTo(x + 5, y - 4, x + 10, y), wave.quadTo(x + 15, y + 4, x + 20, y);
        painter.drawPath(wave);
    }
    return picture;
}

} // namespace

Form1::Form1(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("LOGIN"));
    setFixedSize(platform::twipsSize(4500, 3000));

    // The picture is as large as the window and is made first, because Qt stacks later siblings
    // above earlier ones.
    Image1 = control<QLabel>("Image1", 0, 0, 4500, 3000);
    Image1->setPixmap(seaPicture(Image1->size()));

    Label1 = control<QLabel>("Label1", 720, 840, 615, 255);
    Label1->setText(QStringLiteral("LOGIN"));
    Text1 = control<QLineEdit>("Text1", 1800, 840, 1815, 375);
    Text1->setText(QStringLiteral("Administrator"));
    // The login is fixed, so the password is the one thing the user types.
    Text1->setEnabled(false);

    Label2 = control<QLabel>("Label2", 720, 1320, 1095, 255);
    Label2->setText(QStringLiteral("PASSWORD"));
    Text2 = control<QLineEdit>("Text2", 1800, 1320, 1815, 375);
    platform::maskWithStars(Text2);

    Command1 = control<QPushButton>("Command1", 1800, 1800, 855, 375);
    Command1->setText(QStringLiteral("Log in"));
    Command2 = control<QPushButton>("Command2", 2760, 1800, 855, 375);
    Command2->setText(QStringLiteral("Cancel"));
    handle(Command1, &QPushButton::clicked, &Form1::Command1_Click);
    handle(Command2, &QPushButton::clicked, &Form1::Command2_Click);
}

void Form1::Form_Load()
{
    moveTo(4890, 4290);
    // A missing or damaged file makes open throw Failure, which skips the read-only check below.
    connection_.open(db::Timeout::Connection90);
    // Said once, before anything is typed that could not be saved.
    const QString readOnly = connection_.whyReadOnly();
    if (!readOnly.isEmpty())
        Prompter::current().message(
            QStringLiteral("The database file \"%1\" can be read but not written: %2. You can log in and look, "
                           "but nothing can be saved until the file and its folder may be written again.")
                .arg(db::databasePath(), readOnly),
            QStringLiteral("Korvane"), Prompter::Icon::Warning);
}

void Form1::Form_Activate()
{
    // Text1 is disabled and cannot take the focus, so typing starts in the password box.
    Text2->setFocus();
}

void Form1::Command2_Click()
{
    // Cancel empties the password and leaves the window open.
    Text2->clear();
}

void Form1::Command1_Click()
{
    if (Text1->text().isEmpty() || Text2->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please input Login and password"));
        return;
    }
    // The file may have been missing when the window opened: try again, which
    // reports the same problem while it lasts.
    if (!connection_.isOpen())
        connection_.open(db::Timeout::Connection90);

    // The statement selects by login alone. The password is stored as a salted hash, which SQL
    // cannot compare with the typed text, so the loop checks each row with verifyPassword.
    const db::Rows accounts = connection_.query(
        QStringLiteral("select login, passwd, uname from korvane_user where login = ?"), {Text1->text()});
    for (const db::Row& account : accounts) {
        if (!db::verifyPassword(account.text(QStringLiteral("passwd")), Text2->text()))
            continue;
        Module1::curlogin = account.text(QStringLiteral("login"));
        Module1::curpasswd = Text2->text();
        Module1::curuname = account.text(QStringLiteral("uname"));
        openMainWindow();
        return;
    }
    // An unknown login gives no rows and ends here too, with the same message as a wrong password.
    Prompter::current().message(QStringLiteral("Your Password not correct please Try again "));
    Text2->clear();
}

void Form1::openMainWindow()
{
    auto* mainWindow = new MDIForm1;
    // The main window has no parent to delete it, so it deletes itself when closed.
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    mainWindow->MDIForm_Load();
    // The data entry windows are about 1000 by 620 pixels; opened maximized, the
    // main window gives them the whole screen. The geometry covers a desktop whose
    // window manager does not maximize.
    if (const QScreen* screen = mainWindow->screen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    // Hidden after the main window is shown, so that one of the two is visible throughout.
    hide();
}
