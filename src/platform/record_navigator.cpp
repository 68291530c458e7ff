/*
 * Turns clicks and the owner's calls into a position within a row count and announces the result
 * by signal. The four step functions only compute a target; moveTo clamps it, refreshes the
 * buttons and then emits. A new row count sets the position itself, as it may leave no row to
 * stand on. The position is -1 exactly when the count is 0.
 */
#include "platform/record_navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace platform {

namespace {

QToolButton* navigatorButton(QWidget* parent, const char* name, const QString& arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(arrow);
    button->setAutoRaise(false);
    // A click leaves the keyboard focus in the control that had it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return button;
}

} // namespace

RecordNavigator::RecordNavigator(QWidget* parent)
    : QWidget(parent)
    , first_(navigatorButton(this, "First", QStringLiteral("|◀")))
    , previous_(navigatorButton(this, "Previous", QStringLiteral("◀")))
    , next_(navigatorButton(this, "Next", QStringLiteral("▶")))
    , last_(navigatorButton(this, "Last", QStringLiteral("▶|")))
    , caption_(new QLabel(this))
{
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Sunken);
    // With Ignored, a long caption does not widen the navigator; the label takes the width the
    // buttons leave.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(first_);
    layout->addWidget(previous_);
    layout->addWidget(caption_, 1);
    layout->addWidget(next_);
    layout->addWidget(last_);

    connect(first_, &QToolButton::clicked, this, &RecordNavigator::moveFirst);
    connect(previous_, &QToolButton::clicked, this, &RecordNavigator::movePrevious);
    connect(next_, &QToolButton::clicked, this, &RecordNavigator::moveNext);
    connect(last_, &QToolButton::clicked, this, &RecordNavigator::moveLast);
    // The count is still 0, so all four buttons start disabled.
    updateButtons();
}

QString RecordNavigator::caption() const
{
    return caption_->text();
}

void RecordNavigator::setCaption(const QString& caption)
{
    caption_->setText(caption);
}

void RecordNavigator::setRowCount(int count)
{
    count_ = std::max(0, count);
    position_ = count_ > 0 ? 0 : -1;
    updateButtons();
    // Emitted for an empty set as well, so a listener has to check onRow() before it reads a row.
    emit moveComplete();
}

void RecordNavigator::moveTo(int position)
{
    // Without rows the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow. No signal is emitted.
    if (count_ == 0)
        return;
    // With 5 rows, 9 lands on 4 and -1 on 0. The signal follows even when the position stays the
    // same, so a slot that calls moveTo unconditionally would recurse without end.
    position_ = std::clamp(position, 0, count_ - 1);
    updateButtons();
    emit moveComplete();
}

void RecordNavigator::moveFirst()
{
    moveTo(0);
}

void RecordNavigator::movePrevious()
{
    moveTo(position_ - 1);
}

void RecordNavigator::moveNext()
{
    moveTo(position_ + 1);
}

void RecordNavigator::moveLast()
{
    moveTo(count_ - 1);
}

void RecordNavigator::updateButtons()
{
    // Of 3 rows, position 0 enables only Next and Last, 1 enables all, and 2 only First and
    // Previous; a single row enables none.
    const bool canGoBack = position_ > 0;
    const bool canGoOn = position_ >= 0 && position_ < count_ - 1;
    first_->setEnabled(canGoBack);
    previous_->setEnabled(canGoBack);
    next_->setEnabled(canGoOn);
    last_->setEnabled(canGoOn);
}

} // namespace platform
