#include "platform/look.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>

namespace platform {

void maskWithStars(QLineEdit* box, const QString& extraStyle)
{
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; %1 }").arg(extraStyle));
}

QColor systemWindowColor()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor systemScrollBarColor()
{
    // Windows' own scroll-bar grey; Qt's palettes have no scroll-bar role.
    return QColor(0xc8, 0xc8, 0xc8);
}

namespace {

// Gives the roles one colour in every state of the control.
void setRoleColor(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, const QColor& color)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : roles)
            palette.setColor(group, role, color);
    control->setPalette(palette);
}

} // namespace

void setBackground(QWidget* control, const QColor& color)
{
    setRoleColor(control, {QPalette::Base, QPalette::Button}, color);
}

void setTextColor(QWidget* control, const QColor& color)
{
    setRoleColor(control, {QPalette::WindowText, QPalette::Text}, color);
}

namespace {

// The program's icon: a fish, drawn rather than shipped.
QIcon fishIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x7d, 0xb3));
    painter.drawEllipse(QRectF(3, 9, 21, 14));
    QPainterPath tail;
    tail.moveTo(21, 16);
    tail.lineTo(30, 8);
    tail.lineTo(30, 24);
    tail.closeSubpath();
    painter.drawPath(tail);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(7, 13, 4, 4));
    return QIcon(picture);
}

} // namespace

void applyLook(QApplication& app)
{
    QApplication::setWindowIcon(fishIcon());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font = app.font();
    font.setPointSize(8);
    app.setFont(font);
}

} // namespace platform
