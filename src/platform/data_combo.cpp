#include "platform/data_combo.h"

#include <QAbstractListModel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>

#include <algorithm>

namespace platform {

// The entries as plain values, replaced in one reset: a list of thousands of
// vessels fills in a fraction of what one item object and one insertion per
// entry cost in QComboBox's own model.
class ComboEntryModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<ComboEntry> entries)
    {
        beginResetModel();
        entries_ = std::move(entries);
        endResetModel();
    }

    const std::vector<ComboEntry>& entries() const { return entries_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(entries_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        const ComboEntry& entry = entries_[static_cast<size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return entry.text;
        case Qt::UserRole:
            return entry.key;
        default:
            return QVariant();
        }
    }

private:
    std::vector<ComboEntry> entries_;
};

DataCombo::DataCombo(QWidget* parent)
    : QComboBox(parent)
    , entries_(new ComboEntryModel(this))
{
    setModel(entries_);
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(20);
    // The size policy stays QComboBox's own: the windows place their lists at
    // fixed sizes, so no size hint measures the entries, and changing the policy
    // would build every list's drop-down up front.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] { emit Click(); });
}

void DataCombo::setEntries(std::vector<ComboEntry> entries)
{
    entries_->setEntries(std::move(entries));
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
    const std::vector<ComboEntry>& entries = entries_->entries();
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&text](const ComboEntry& entry) { return entry.text == text; });
    const int index = found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    setCurrentIndex(index);
    if (isEditable() && index < 0)
        lineEdit()->setText(text);
}

void DataCombo::setBoundText(const QVariant& key)
{
    for (int i = 0; i < count(); ++i) {
        if (itemData(i) == key) {
            setCurrentIndex(i);
            return;
        }
    }
    clearChoice();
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
    texts.reserve(count());
    for (const ComboEntry& entry : entries_->entries())
        texts << entry.text;
    return texts;
}

void DataCombo::showPopup()
{
    // The drop-down is made on first use; with every entry one line high it
    // need not measure thousands of them to size and scroll.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    QComboBox::showPopup();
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
