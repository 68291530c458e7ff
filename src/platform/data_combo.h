#pragma once

#include <QComboBox>
#include <QVariant>

namespace db {
class Rows;
}

namespace platform {

// A drop-down list bound to the rows of a read: each entry shows one column and
// keeps another as its key. Pick-only unless typing is allowed.
class DataCombo : public QComboBox {
    Q_OBJECT

public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Replaces the entries by the rows, showing listField and keeping boundColumn;
    // nothing is chosen afterwards.
    void setRowSource(const db::Rows& rows, const QString& listField, const QString& boundColumn);

    void setTypingAllowed(bool allowed);

    // The text shown: the chosen entry's (or what was typed); empty when nothing is chosen.
    QString text() const;
    // The key of the chosen entry; invalid when nothing is chosen or the typed text
    // is no entry's.
    QVariant boundText() const;

    // Chooses the first entry that shows the text, or nothing when none does.
    void setText(const QString& text);
    void clearChoice();

    QStringList entryTexts() const;

signals:
    // The user picked an entry.
    void Click();
    // The list received the focus from the user (a click, Tab, or the program's
    // own setFocus), not by its window becoming active again after a message box.
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace platform
