/*
 * Shows the program's modal boxes with Qt widgets and holds the pointer that decides which
 * prompter answers. The choice is made on each call of current(), so a replacement takes effect
 * from the next call. A wait is a sequence: beginning builds the notice, each poll runs the event
 * loop and reads the cancel state, and ending destroys the notice.
 */
#include "platform/prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QStringList>

namespace platform {

namespace {

Prompter* installedPrompter = nullptr;

QString boxTitle(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("Korvane") : title;
}

QMessageBox::Icon boxIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

Prompter& Prompter::current()
{
    static QtPrompter qtPrompter;
    return installedPrompter ? *installedPrompter : qtPrompter;
}

void Prompter::install(Prompter* prompter)
{
    // Only the pointer is kept, so a prompter has to be replaced here before it is destroyed;
    // current() would otherwise return a dangling reference.
    installedPrompter = prompter;
}

void Prompter::beginWait(const QString&, const QString&) { }

bool Prompter::keepWaiting()
{
    // Without a notice nobody can stop the wait, so a loop polling this ends only by its own
    // condition.
    return true;
}

void Prompter::endWait() { }

void QtPrompter::beginWait(const QString& text, const QString& title)
{
    // The range 0 to 0 turns the bar into a busy indicator, as there is no progress to measure.
    waiting_ =
        std::make_unique<QProgressDialog>(text, QStringLiteral("Stop waiting"), 0, 0, QApplication::activeWindow());
    waiting_->setWindowTitle(boxTitle(title));
    waiting_->setWindowModality(Qt::ApplicationModal);
    waiting_->setMinimumDuration(0);
    // show() returns at once, unlike exec(), so the caller can go on with its tries while the
    // modality blocks input to the other windows.
    waiting_->show();
}

bool QtPrompter::keepWaiting()
{
    // Events come first, so that a click on the stop button is delivered before wasCanceled is
    // read. Without a wait begun the answer is false.
    QCoreApplication::processEvents();
    return waiting_ && !waiting_->wasCanceled();
}

void QtPrompter::endWait()
{
    waiting_.reset();
}

void QtPrompter::message(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), boxTitle(title), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

bool QtPrompter::question(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), boxTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Anything but the Yes button, closing the box included, counts as No.
    return box.exec() == QMessageBox::Yes;
}

QString QtPrompter::input(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), boxTitle(title), prompt, QLineEdit::Normal,
                                               defaultText, &ok);
    // Cancel gives a null string, which a caller testing isEmpty() cannot tell from an empty entry
    // confirmed with OK.
    return ok ? text : QString();
}

QString QtPrompter::openFileName(const QString& filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), QStringLiteral("Open"), QString(),
                                        qtFileFilter(filter), nullptr, QFileDialog::DontUseNativeDialog);
}

QString QtPrompter::saveFileName(const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), QStringLiteral("Save As"), QString(),
                                        qtFileFilter(filter), nullptr,
                                        QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
}

QString qtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs: "Text|*.TXT|All|*.*" becomes "Text (*.TXT);;All (*.*)". A last
    // part without a partner is dropped, and an empty filter gives an empty result.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters.join(QStringLiteral(";;"));
}

} // namespace platform
