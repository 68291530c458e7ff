#pragma once

#include <QDateEdit>

namespace platform {

// A date box with a drop-down calendar, showing the system's short date. Tab and
// Shift+Tab leave it for the next or previous control, as from any other box;
// Left and Right step between its day, month and year, and so does typing the
// separator.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);

    QDate value() const { return date(); }
    void setValue(const QDate& day) { setDate(day); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool steppedByTyping_ = false;
};

} // namespace platform
