#pragma once

#include <QDateEdit>

namespace platform {

// A date box with a drop-down calendar, showing the system's short date.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate value() const { return date(); }
    void setValue(const QDate& day) { setDate(day); }
};

} // namespace platform
