#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

#include <vector>

#include "platform/combo_entry.h"

namespace platform {

class ComboEntryModel;

// A drop-down list of entries that each show a text and keep a key, filled from
// the rows of a read by src/db. Pick-only unless typing is allowed.
class DataCombo : public QComboBox {
    Q_OBJECT

public:
    explicit DataCombo(QWidget* parent = nullptr);

    // Replaces the entries, in their order; nothing is chosen afterwards.
    void setEntries(std::vector<ComboEntry> entries);

    void setTypingAllowed(bool allowed);

    // The text shown: the chosen entry's (or what was typed); empty when nothing is chosen.
    QString text() const;
    // The key of the chosen entry; invalid when nothing is chosen or the typed text
    // is no entry's.
    QVariant boundText() const;

    // Chooses the first entry that shows the text, or nothing when none does.
    void setText(const QString& text);
    // Chooses the first entry whose key equals the key (numbers by value), or
    // nothing when none does.
    void setBoundText(const QVariant& key);
    void clearChoice();

    QStringList entryTexts() const;

    void showPopup() override;

signals:
    // The user picked an entry.
    void Click();
    // The list received the focus from the user (a click, Tab, or the program's
    // own setFocus), not by its window becoming active again after a message box.
    void GotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    ComboEntryModel* entries_;
};

} // namespace platform
