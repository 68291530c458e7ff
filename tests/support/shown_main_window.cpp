/*
 * Owns a main window for tests that skip the login, and triggers its actions to open child
 * windows.
 */
#include "shown_main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "shell/main_window.h"

ShownMainWindow::ShownMainWindow()
    : window_(new MDIForm1)
{
    window_->MDIForm_Load();
    window_->show();
    window_->activateWindow();
    // Only a warning, because tests that do not check focus can still pass.
    if (!QTest::qWaitForWindowActive(window_))
        qWarning("the main window did not become active; focus checks may fail");
}

ShownMainWindow::~ShownMainWindow()
{
    delete window_;
    // Runs deletions still pending, so none reaches into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction* ShownMainWindow::toolbarButton(int button) const
{
    return window_->toolbarButton(button);
}

QAction* ShownMainWindow::menuEntry(const QString& entry) const
{
    auto* action = window_->findChild<QAction*>(entry);
    if (!action)
        qFatal("no menu entry %s", qPrintable(entry));
    return action;
}

QList<QWidget*> ShownMainWindow::childrenAfterTriggering(QAction* action) const
{
    action->trigger();
    QList<QWidget*> children;
    // StackingOrder runs from bottom to top; prepending puts the topmost first, so opened() meets
    // it before an older window of the same type.
    for (QMdiSubWindow* frame : window_->findChild<QMdiArea*>()->subWindowList(QMdiArea::StackingOrder))
        children.prepend(frame->widget());
    return children;
}
