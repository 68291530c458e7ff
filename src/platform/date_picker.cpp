#include "platform/date_picker.h"

#include <QKeyEvent>

#include <utility>

#include "platform/conversions.h"

namespace platform {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortDateFormat());
    setDate(QDate::currentDate());
}

bool DatePicker::event(QEvent* event)
{
    // QDateTimeEdit walks its sections on Tab; a user tabbing past the date would
    // type the next fields into it. Only Tab leaves it here: the separator and
    // Ctrl+Left/Right still step between the sections.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::MouseButtonPress)
        steppedByTyping_ = false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(next);
            return true;
        }
    }
    return QDateEdit::event(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    const bool stepped = std::exchange(steppedByTyping_, false);
    const bool left = event->key() == Qt::Key_Left;
    if ((left || event->key() == Qt::Key_Right) && event->modifiers() == Qt::NoModifier) {
        // Select the whole neighbouring section, so that digits typed replace it;
        // at either end the selection stays.
        const int section = currentSectionIndex() + (left ? -1 : 1);
        if (section >= 0 && section < sectionCount()) {
            setCurrentSectionIndex(section);
            setSelectedSection(sectionAt(section));
        }
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool separator = typed.size() == 1 && !typed.front().isLetterOrNumber() && displayFormat().contains(typed);
    if (separator && stepped) {
        // A full section already moved on by itself; the separator typed after
        // it must not skip the section just reached.
        event->accept();
        return;
    }
    const int section = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    steppedByTyping_ = !separator && !typed.isEmpty() && currentSectionIndex() != section;
}

} // namespace platform
