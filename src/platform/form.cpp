#include "platform/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QStyleFactory>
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
    guarded([this] { Form_Unload(); });
    event->accept();
    emit unloaded();
}

void Form::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([this] { Form_Activate(); });
    QWidget::changeEvent(event);
}

void Form::moveTo(int left, int top)
{
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    (frame ? frame : this)->move(twipsPoint(left, top));
}

void maskWithStars(QLineEdit* box, const QString& extraStyle)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; %1 }").arg(extraStyle));
}

void applyLook(QApplication& app)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font = app.font();
    font.setPointSize(8);
    app.setFont(font);
}

} // namespace platform
