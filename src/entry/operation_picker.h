#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTabWidget>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace db {
class Connection;
}

namespace platform {
class DataCombo;
class RecordNavigator;
} // namespace platform

// What differs between the windows that carry the picker.
struct OperationPickerHost {
    // objectNames of the value list and the search button.
    QString valueListName;
    QString searchButtonName;
    // Height of the tab control in twips (its width is always 4335).
    int tabHeight = 8895;
    // Background of the seventeen value labels.
    QColor valueColour;
    // Caption beside the operation number.
    QString numberCaption;
    // objectNames of the seventeen value labels, in row order: vessel, gear,
    // method, area, state, port, date, fishing time, latitude, longitude, bottom
    // depth, fishing depth, hauls, duration, total catch, recorder, note.
    std::array<QString, 17> valueLabelNames;
    // Height of the note's value label in twips.
    int noteHeight = 315;
    // Whether the window's load chooses the first criterion, "State/Province",
    // before the hand-over (so the value list holds the states).
    bool chooseFirstCriterionAtLoad = false;

    // Runs after an operation has been shown (and after a number that is no
    // longer found has emptied the fields): refill the lists of the samples of the
    // operation in operationKey().
    std::function<void()> RefreshSampleLists;
    // Runs inside every clear of the operation shown: empty the sample grids.
    std::function<void()> ResetSampleGrids;

    // The layouts of the three sample windows; the window sets the two hooks.
    static OperationPickerHost form10(); // species composition
    static OperationPickerHost form4(); // length frequency
    static OperationPickerHost form3(); // gonad maturity
};

// The "Fishing Operation" tab of the sample windows: finds recorded operations by
// one criterion, steps through the hits and shows the current one in seventeen
// read-only labels. The number of the operation shown stands in Label5; it is the
// only thing a window reads from the picker, and every sample it reads or writes
// belongs to that operation.
//
// The window builds the picker in its constructor, on its own connection (opened
// later, at load), and calls load() at the point of its load where the operation
// saved last in the entry window is taken over.
//
// Controls, by objectName: SSTab1 (this tab control), Frame3 (the search frame),
// Combo1 (criterion), the value list and search button (names from the host),
// Adodc3 (navigator over the hits), Label5 and the host's value labels.
class OperationPicker : public QTabWidget {
    Q_OBJECT

public:
    OperationPicker(OperationPickerHost host, const db::Connection& connection, QWidget* parent);

    // The window's load step: chooses the host's criterion at load, if any, then
    // takes over Module1::curoptid. A handed-over operation is shown (and
    // RefreshSampleLists runs) and the search frame stays disabled for as long as
    // the window is open; with no operation handed over, Label5 is empty and the
    // search frame enabled.
    void load();

    // The operation shown: the text of Label5, empty for none.
    QString operationKey() const;
    bool hasOperation() const { return !operationKey().isEmpty(); }
    // Its number; 0 when none is shown.
    qint16 operation() const;
    // Whether fishoperation still holds the operation in Label5 (it may have been
    // deleted since it was found). An operation that is stored but cannot be shown
    // (its area row is missing, say) counts as stored.
    bool operationStored() const;

    // A lock of the search frame for a window with an unsaved entry: while locked,
    // no other operation can be found or the one shown cleared. Unlocking never
    // undoes the lock of a handed-over operation.
    void setSearchLocked(bool locked);
    bool searchLocked() const { return entryLock_; }
    bool handedOver() const { return handOverLock_; }

private slots:
    void Combo1_Click();
    void PickerValues_Click();
    void SearchOperations_Click();
    void Adodc3_MoveComplete();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    void createControls();
    void setOperationKey(const QString& key);
    void LoadOperation();
    void ClearOperationDisplay();
    void showDetail(const std::vector<QString>& texts);
    void updateFrame();
    template <typename Handler> void guardedSlot(Handler handler);

    OperationPickerHost host_;
    const db::Connection& connection_;
    // optid of each hit of the last search, in navigator order.
    std::vector<qint16> hits_;
    bool handOverLock_ = false;
    bool entryLock_ = false;

    QWidget* page_ = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* Combo1 = nullptr; // PickerCriterion
    platform::DataCombo* PickerValues = nullptr;
    QPushButton* SearchOperations = nullptr;
    platform::RecordNavigator* Adodc3 = nullptr; // ResultNavigator
    QLabel* Label5 = nullptr; // OperationKey
    std::array<QLabel*, 17> OperationDetail{};
};
