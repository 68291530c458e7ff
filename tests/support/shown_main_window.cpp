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
    if (!QTest::qWaitForWindowActive(window_))
        qWarning("the main window did not become active; focus checks may fail");
}

ShownMainWindow::~ShownMainWindow()
{
    delete window_;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* ShownMainWindow::childOpenedBy(int button) const
{
    window_->toolbarButton(button)->trigger();
    const QList<QMdiSubWindow*> frames = window_->findChild<QMdiArea*>()->subWindowList();
    return frames.isEmpty() ? nullptr : frames.first()->widget();
}
