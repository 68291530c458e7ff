/*
 * Gives widgets colours that hold in every state, stars in password boxes, text fitted to a fixed
 * width, and the application its style, font and icon. Fitting is one function that measures,
 * shrinks and then elides. The label calls it afresh for each paint and each tool tip request, so
 * nothing is cached and a changed text, font or width counts from the next paint on.
 */
#include "platform/look.h"

#include <algorithm>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

namespace platform {

void maskWithStars(QLineEdit* box, const QString& extraStyle)
{
    box->setEchoMode(QLineEdit::Password);
    // 42 is the character code of "*". The call replaces whatever style sheet the box had, and
    // extraStyle lands inside the braces, so it may hold declarations but no selectors.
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
    // Starting from the control's current palette leaves the roles that are not listed as they
    // were.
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
    // Labels draw their text with WindowText, boxes and lists with Text, so both are set.
    setRoleColor(control, {QPalette::WindowText, QPalette::Text}, color);
}

namespace {

constexpr qreal smallestStandInSize = 7;
constexpr qreal standInStep = 0.5;

bool installed(const QFont& font)
{
    return QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

bool fits(const QFont& font, const QString& text, int width)
{
    return QFontMetrics(font).horizontalAdvance(text) <= width;
}

} // namespace

FittedText fitText(const QFont& asked, const QString& text, int width)
{
    FittedText fitted{asked, text};
    if (!installed(asked))
        while (!fits(fitted.font, text, width) && fitted.font.pointSizeF() > smallestStandInSize)
            fitted.font.setPointSizeF(std::max(smallestStandInSize, fitted.font.pointSizeF() - standInStep));
    // Measured again because the loop also ends at the smallest size, and because an installed
    // font skips it.
    if (!fits(fitted.font, text, width)) {
        fitted.text = QFontMetrics(fitted.font).elidedText(text, Qt::ElideRight, width);
        fitted.elided = true;
    }
    return fitted;
}

FittedLabel::FittedLabel(const QFont& asked, QWidget* parent)
    : QLabel(parent)
{
    setFont(asked);
}

FittedText FittedLabel::shown() const
{
    return fitText(font(), text(), textRect().width());
}

QRect FittedLabel::textRect() const
{
    // Where QLabel puts its text: inside the margin, and half an "x" in from a frame.
    QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // An indent set by the caller wins, 0 included. A negative one means automatic: with a frame,
    // no margin and an "x" 7 pixels wide, the inset is 7 / 2 = 3; without a frame it is 0.
    const int inset =
        indent() >= 0 ? indent() : (frameWidth() > 0 ? fontMetrics().horizontalAdvance(u'x') / 2 - margin() : 0);
    if (inset > 0) {
        // The alignment is resolved for the layout direction first, so a leading alignment in a
        // right-to-left layout takes its inset on the right.
        const Qt::Alignment side = QStyle::visualAlignment(layoutDirection(), alignment());
        if (side & Qt::AlignLeft)
            room.setLeft(room.left() + inset);
        else if (side & Qt::AlignRight)
            room.setRight(room.right() - inset);
    }
    return room;
}

bool FittedLabel::event(QEvent* event)
{
    // A tool tip set by the owner is left to QLabel. Otherwise the request ends here, and a tip
    // still on screen is hidden when the text fits.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shown().elided)
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent*)
{
    // QLabel's own painting is not called, as it would draw the whole text; that is why the frame
    // has to be drawn here too.
    const FittedText fitted = shown();
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(fitted.font);
    style()->drawItemText(&painter, textRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), fitted.text, foregroundRole());
}

namespace {

// The program's icon: a fish, drawn rather than shipped.
QIcon fishIcon()
{
    QPixmap picture(32, 32);
    // A new pixmap has undefined content, so it is cleared before anything is drawn on it.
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
    // Only the size is changed; the family stays the application's default.
    QFont font = app.font();
    font.setPointSize(8);
    app.setFont(font);
}

} // namespace platform
