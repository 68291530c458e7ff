/*
 * Keeps the state that links the window's navigators to the data behind them. A navigator knows
 * just a position, and a vector beside it holds the item for that position: hits_ for operations,
 * and one vector per tab for groups or species. The tabs' items count only while optid holds a
 * number, so currentOf yields null without one. Form_Load has to run before the window is used,
 * because the constructor builds the controls but reads no data.
 */
#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include "db/connection.h"
#include "entry/length_records.h"
#include "platform/form.h"
#include "platform/record_navigator.h"

// Names are enough here because the members are pointers, which keeps the widget headers out of
// the files that include this one.
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class DataCombo;
class DatePicker;
class FlexGrid;
} // namespace platform

// The search window: finds recorded fishing operations by one criterion, shows
// the one under the navigator with its species composition, length frequency
// and gonad maturity samples, lets the user correct those samples, and deletes
// an operation with everything recorded for it. The operation's own row is only
// shown here, never written.
class Form5 : public platform::Form {
    Q_OBJECT

public:
    explicit Form5(QWidget* parent = nullptr);

    void Form_Load() override;

private slots:
    void Combo1_Click();
    void Command4_Click();
    void Adodc1_MoveComplete();
    void optid_Change();
    void cstate_Change();
    void DataCombo2_Change();
    void DataCombo1_Change();
    void combovessel_Change();
    void Command1_Click();

    void Adodc2_MoveComplete();
    void Command8_Click();

    void Adodc3_MoveComplete();
    void Command5_Click();
    void Command10_Click();
    void Command3_Click();

    void Adodc4_MoveComplete();
    void Command7_Click();
    void Command6_Click();

private:
    // One entry under the composition tab's navigator. totalsampling is a QVariant, which can be
    // null where a plain number could not.
    struct Group {
        QString name;
        qint16 groupid;
        QVariant totalsampling;
    };
    // Shared by the length and gonad tabs, each with a vector of its own.
    struct Species {
        qint16 fishno;
        QString name;
    };

    void createControls();
    void createSearchBar();
    void createOperationFrame();
    void createCompositionTab(QWidget* tab);
    void createLengthTab(QWidget* tab);
    void createGonadTab(QWidget* tab);

    void LoadStateCombo();
    // Both vessel loaders must be given the same rows, because DataCombo1_Change and
    // combovessel_Change match the lists by index.
    void LoadVesselIdCombo(const db::Rows& vessels);
    void LoadVesselNameCombo(const db::Rows& vessels);
    void LoadGearCombo();
    void LoadAreaCombo();
    void LoadPortCombo();
    void ClearOperationDisplay();
    // afterDelete decides what an empty search value means: false leaves the window as it is, true
    // empties it.
    void runSearch(bool afterDelete);
    void showNoHits();
    void showOperation(const db::Row& operation);

    // The operation on show; empty while none is.
    std::optional<qint16> shownOperation() const;

    // Species composition tab.
    void ShowCompositionSummary();
    void LoadGroupList();
    void InitSummaryGrid();
    void InitGroupSpeciesGrid();
    const Group* currentGroup() const;

    // Length frequency tab.
    void LoadLengthSpeciesList();
    void ShowLengthClasses();
    void InitLengthGrid();
    const Species* currentLengthSpecies() const;

    // Gonad maturity tab.
    void LoadStageCombo();
    void LoadGonadSpeciesList();
    void ShowGonadSamples();
    void EnableGonadEntry();
    void DisableGonadEntry();
    void InitGonadGrid();
    const Species* currentGonadSpecies() const;

    std::vector<Species> speciesOf(const QString& sampleTable, qint16 optid) const;

    // The row a tab's navigator stands on, while an operation is shown.
    template <typename Item>
    const Item* currentOf(const platform::RecordNavigator* navigator, const std::vector<Item>& items) const
    {
        // The size check covers moments when vector and navigator disagree: ClearOperationDisplay
        // empties the vector first, so position 0 can meet size 0, which gives null.
        if (!shownOperation() || !navigator->onRow() || navigator->position() >= static_cast<int>(items.size()))
            return nullptr;
        // Points into the vector, so it is valid only until that vector is next cleared or
        // refilled.
        return &items[static_cast<size_t>(navigator->position())];
    }

    db::Connection connection_{QStringLiteral("Form5")};

    // Operation numbers of the last search; position p of Adodc1 shows hits_[p].
    std::vector<qint16> hits_;
    // These three belong to Adodc2, Adodc3 and Adodc4 in this order, and each is emptied together
    // with its navigator's row count.
    std::vector<Group> groups_;
    std::vector<Species> lengthSpecies_;
    std::vector<Species> gonadSpecies_;
    // The class the length ADD stores next, following the species' last stored class.
    std::optional<entry::LengthClass> nextClass_;

    // Search bar.
    QGroupBox* Frame3 = nullptr;
    // Its index picks the criterion, and DataCombo3 lists that criterion's values.
    QComboBox* Combo1 = nullptr;
    platform::DataCombo* DataCombo3 = nullptr;
    QPushButton* Command4 = nullptr;
    platform::RecordNavigator* Adodc1 = nullptr;
    QPushButton* Command1 = nullptr;

    // The operation on show.
    QGroupBox* Frame1 = nullptr;
    // Written by Adodc1_MoveComplete; its change event loads or clears the rest of the display.
    QLineEdit* optid = nullptr;
    platform::DataCombo* cstate = nullptr;
    platform::DataCombo* comboport = nullptr;
    platform::DatePicker* DTPicker1 = nullptr;
    // Day, Night, and Day and Night, in their order on screen, which the numbers do not follow.
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option3 = nullptr;
    platform::DataCombo* carea = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;
    platform::DataCombo* DataCombo2 = nullptr;
    platform::DataCombo* DataCombo1 = nullptr;
    // Offers the methods of the gear in DataCombo2.
    platform::DataCombo* DataCombo4 = nullptr;
    platform::DataCombo* combovessel = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QLineEdit* Text15 = nullptr;
    QLineEdit* Text16 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text5 = nullptr;

    QTabWidget* SSTab1 = nullptr;

    // Species composition.
    platform::RecordNavigator* Adodc2 = nullptr;
    platform::FlexGrid* MSHFlexGrid1 = nullptr;
    platform::FlexGrid* MSHFlexGrid2 = nullptr;
    QPushButton* Command8 = nullptr;

    // Length frequency.
    platform::RecordNavigator* Adodc3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command10 = nullptr;
    QLineEdit* Text9 = nullptr;
    platform::FlexGrid* MSHFlexGrid3 = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label26 = nullptr;
    QLabel* Label29 = nullptr;
    QLineEdit* Text6 = nullptr;
    QPushButton* Command5 = nullptr;

    // Gonad maturity.
    platform::RecordNavigator* Adodc4 = nullptr;
    QLineEdit* Text4 = nullptr;
    platform::FlexGrid* MSHFlexGrid4 = nullptr;
    QPushButton* Command6 = nullptr;
    QLineEdit* tl = nullptr;
    QLineEdit* bl = nullptr;
    QLineEdit* fl = nullptr;
    QLineEdit* sl = nullptr;
    QLineEdit* bw = nullptr;
    QComboBox* sex = nullptr;
    platform::DataCombo* stage = nullptr;
    QLineEdit* gw = nullptr;
    QPushButton* Command7 = nullptr;
};
