#include "platform/date_picker.h"

#include <QKeyEvent>

#include "platform/conversions.h"

namespace platform {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortDateFormat());
    setDate(QDate::currentDate());
}

bool DatePicker::focusNextPrevChild(bool next)
{
    // QDateTimeEdit walks its sections on Tab; a user tabbing past the date would
    // type the next fields into it.
    return QWidget::focusNextPrevChild(next);
}

void DatePicker::keyPressEvent(QKeyEvent* event)
{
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
    QDateEdit::keyPressEvent(event);
}

} // namespace platform
