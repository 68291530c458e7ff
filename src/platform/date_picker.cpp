#include "platform/date_picker.h"

#include "platform/conversions.h"

namespace platform {

DatePicker::DatePicker(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(shortDateFormat());
    setDate(QDate::currentDate());
}

} // namespace platform
