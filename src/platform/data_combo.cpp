#include "platform/data_combo.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace platform {

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { emit Click(); });
}

void DataCombo::setEntries(const std::vector<ComboEntry>& entries)
{
    clear();
    for (const ComboEntry& entry : entries)
        addItem(entry.text, entry.key);
    clearChoice();
}

void DataCombo::setTypingAllowed(bool allowed)
{
    setEditable(allowed);
    if (allowed)
        setCompleter(nullptr); // typed text stays as typed, never completed to an entry's letter case
}

QString DataCombo::text() const
{
    if (isEditable())
        return lineEdit()->text();
    return currentIndex() < 0 ? QString() : currentText();
}

QVariant DataCombo::boundText() const
{
    if (currentIndex() < 0 || (isEditable() && itemText(currentIndex()) != lineEdit()->text()))
        return QVariant();
    return itemData(currentIndex());
}

void DataCombo::setText(const QString& text)
{
    const int index = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        lineEdit()->setText(text);
}

void DataCombo::clearChoice()
{
    setCurrentIndex(-1);
    if (isEditable())
        lineEdit()->clear();
}

QStringList DataCombo::entryTexts() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

void DataCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        break; // coming back after a message box or the list's own drop-down
    default:
        emit GotFocus();
    }
}

} // namespace platform
