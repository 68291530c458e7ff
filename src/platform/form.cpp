/*
 * Turns Qt's window events into the handlers a derived window overrides, and lets a form inside an
 * MDI frame and one standing alone be closed and moved by the same calls.
 */
#include "platform/form.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

#include "platform/failure.h"

namespace platform {

Form::Form(QWidget* parent)
    : QWidget(parent)
{
}

void Form::unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void Form::closeEvent(QCloseEvent* event)
{
    // The handler never sees the event, so it has no way to veto the close; whoever listens to
    // unloaded is told after it has run.
    guarded([this] { Form_Unload(); });
    event->accept();
    emit unloaded();
}

void Form::changeEvent(QEvent* event)
{
    // ActivationChange also arrives when the window loses activation; the second test keeps only
    // the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { Form_Activate(); });
    QWidget::changeEvent(event);
}

bool Form::event(QEvent* event)
{
    // A window of fixed size has nothing to maximize: its frame offers no such button.
    if (event->type() == QEvent::ParentChange && minimumSize() == maximumSize())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
            frame->setWindowFlags((frame->windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint |
                                  Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                  Qt::WindowCloseButtonHint);
    return QWidget::event(event);
}

void Form::moveTo(int left, int top)
{
    // An MDI child is placed relative to its frame, so moving the form itself would shift it
    // inside the frame.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    (frame ? frame : this)->move(twipsPoint(left, top));
}

} // namespace platform
