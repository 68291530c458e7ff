// The search window's gonad maturity tab: the gonad samples of the operation on
// show, one species at a time, with further fish added one by one and the
// removal of a species' sample.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

#include "entry/gonad_records.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/look.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "search/search_look.h"
#include "search/search_window.h"

using platform::Prompter;
using search_look::GridColumn;

namespace {

constexpr Qt::Alignment centre = Qt::AlignHCenter;

// The order matches the ten texts that ShowGonadSamples builds for a fish. GSI has width 0, yet
// its text is still supplied, so dropping the column here means dropping it there as well.
const std::initializer_list<GridColumn> fishColumns = {
    {"No.", 500, centre},    {"TL(cm)", 800, centre},  {"BL(cm)", 800, centre}, {"FL(cm)", 800, centre},
    {"SL(cm)", 800, centre}, {"BW(g)", 800, centre},   {"SEX", 800, centre},    {"STAGE", 800, centre},
    {"GW(g)", 800, centre},  {"GSI", 0, Qt::AlignLeft}};

const QString GONAD = QStringLiteral("GONAD");

} // namespace

// Lays out the navigator, the sample weight, the fish grid and the entry row, then connects the
// handlers once the controls they use exist.
void Form5::createGonadTab(QWidget* tab)
{
    Adodc4 = control<platform::RecordNavigator>("Adodc4", 120, 120, 6300, 330, tab);
    control<QLabel>("", 6600, 150, 1500, 255, tab)->setText(QStringLiteral("Sampling weight"));
    Text4 = control<QLineEdit>("Text4", 8160, 120, 1000, 315, tab);
    // The sample weight is display only on this tab; Adodc4_MoveComplete fills it from the gonad
    // table.
    Text4->setEnabled(false);
    Command6 = control<QPushButton>("Command6", 9300, 120, 540, 330, tab);
    Command6->setText(QStringLiteral("X"));
    Command6->setStyleSheet(QStringLiteral("QPushButton { background: red; }"));
    MSHFlexGrid4 = control<platform::FlexGrid>("MSHFlexGrid4", 120, 540, 9720, 2940, tab);

    // The entry row, each box under its label.
    constexpr int labelTop = 3540;
    constexpr int boxTop = 3780;
    int left = 120;
    // Places a label with its box beneath and moves left past them. The first argument is a null
    // pointer that is not dereferenced: it only carries the control's type, so the lambda can
    // return the right pointer type.
    const auto entry = [&](auto* type, const char* name, const char* label, int width) {
        using Control = std::remove_pointer_t<decltype(type)>;
        control<QLabel>("", left, labelTop, width, 240, tab)->setText(QString::fromLatin1(label));
        auto* widget = control<Control>(name, left, boxTop, width, 315, tab);
        left += width + 60;
        return widget;
    };
    // The boxes follow from left to right with gaps of 60: tl starts at 120 and is 800 wide, so bl
    // starts at 980 and fl at 1840. After gw, left is 8500 and the ADD button starts at 8560.
    tl = entry(static_cast<QLineEdit*>(nullptr), "tl", "TL(mm)", 800);
    bl = entry(static_cast<QLineEdit*>(nullptr), "bl", "BL(mm)", 800);
    fl = entry(static_cast<QLineEdit*>(nullptr), "fl", "FL(mm)", 800);
    sl = entry(static_cast<QLineEdit*>(nullptr), "sl", "SL(mm)", 800);
    bw = entry(static_cast<QLineEdit*>(nullptr), "bw", "BW", 800);
    sex = entry(static_cast<QComboBox*>(nullptr), "sex", "SEX", 1100);
    sex->addItems({QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Juvenile")});
    // Adding items to an empty combo box selects the first one; -1 returns it to no choice, which
    // Command7_Click passes on as an empty sex.
    sex->setCurrentIndex(-1);
    stage = entry(static_cast<platform::DataCombo*>(nullptr), "stage", "Stage", 2000);
    gw = entry(static_cast<QLineEdit*>(nullptr), "gw", "GW", 800);
    Command7 = control<QPushButton>("Command7", left + 60, boxTop - 30, 900, 375, tab);
    Command7->setText(QStringLiteral("ADD"));
    // EnableGonadEntry turns the button on once a species is on show.
    Command7->setEnabled(false);
    // Grey until a species is shown, though the boxes take typing.
    for (QWidget* box : std::initializer_list<QWidget*>{tl, bl, sl, fl, bw, gw, sex, stage})
        platform::setBackground(box, platform::systemScrollBarColor());

    handle(Adodc4, &platform::RecordNavigator::moveComplete, &Form5::Adodc4_MoveComplete);
    handle(Command7, &QPushButton::clicked, &Form5::Command7_Click);
    handle(Command6, &QPushButton::clicked, &Form5::Command6_Click);
}

void Form5::LoadStageCombo()
{
    gonad::MaturityStageList(connection_, stage);
}

void Form5::InitGonadGrid()
{
    search_look::fill(MSHFlexGrid4, fishColumns, {});
}

// Opens the entry row for the species on show. The ADD button is not part of the switched set, so
// it is enabled separately, and DisableGonadEntry mirrors both steps.
void Form5::EnableGonadEntry()
{
    gonad::switchEntryControls({{tl, bl, fl, sl, bw, gw}, sex, stage}, true);
    // Comes after the switch because Qt gives no focus to a disabled widget.
    tl->setFocus();
    Command7->setEnabled(true);
}

void Form5::DisableGonadEntry()
{
    gonad::switchEntryControls({{tl, bl, fl, sl, bw, gw}, sex, stage}, false);
    Command7->setEnabled(false);
}

// Rereads the species that have a gonad sample in the operation on show. It also runs after a fish
// is added or a sample removed, so the display follows the stored rows.
void Form5::LoadGonadSpeciesList()
{
    const std::optional<qint16> operation = shownOperation();
    if (!operation)
        return;
    gonadSpecies_ = speciesOf(QStringLiteral("gonad"), *operation);
    // With no species left Adodc4_MoveComplete returns early, so the caption, entry row, grid and
    // weight of the last species are cleared here.
    if (gonadSpecies_.empty()) {
        Adodc4->setRowCount(0);
        Adodc4->setCaption(QString());
        DisableGonadEntry();
        InitGonadGrid();
        Text4->clear();
        return;
    }
    // gonadSpecies_ must be filled by now, as the move handler finds its species there.
    Adodc4->setRowCount(static_cast<int>(gonadSpecies_.size()));
}

const Form5::Species* Form5::currentGonadSpecies() const
{
    return currentOf(Adodc4, gonadSpecies_);
}

// Shows the current species in two steps: the sample's weight from its row in gonad, then the
// single fish, which ShowGonadSamples reads from gonad_detail.
void Form5::Adodc4_MoveComplete()
{
    const Species* species = currentGonadSpecies();
    if (!species)
        return;
    Adodc4->setCaption(
        QStringLiteral("Species%1/%2 %3").arg(Adodc4->position() + 1).arg(Adodc4->count()).arg(species->name));
    const db::Rows sample =
        connection_.query(QStringLiteral("select samplingw from gonad where optid = ? and spid = ?"),
                          {*shownOperation(), species->fishno});
    // A species without a sample row gets an empty box, not the weight of the species shown
    // before.
    Text4->setText(sample.isEmpty() ? QString()
                                    : platform::numberText(sample.first().value(QStringLiteral("samplingw"))));
    ShowGonadSamples();
}

void Form5::ShowGonadSamples()
{
    const Species* species = currentGonadSpecies();
    if (!species)
        return;
    const db::Rows fish =
        connection_.query(QStringLiteral("select samplingno, tl, bl, fl, sl, bw, sex, stage, gw, gsi from gonad_detail "
                                         "where optid = ? and spid = ? order by samplingno"),
                          {*shownOperation(), species->fishno});
    // Done before the rows are looked at, so a sample that has no fish yet can still take its
    // first one.
    EnableGonadEntry();
    std::vector<QStringList> cells;
    for (const db::Row& row : fish) {
        const auto text = [&row](const char* column) { return row.text(QString::fromLatin1(column)); };
        const auto number = [&row](const char* column) {
            return platform::numberText(row.value(QString::fromLatin1(column)));
        };
        // bw and gsi are shown with two decimals and a null in them counts as 0; the other
        // measurements keep the digits numberText gives them.
        cells.push_back({text("samplingno"), number("tl"), number("bl"), number("fl"), number("sl"),
                         platform::twoDecimals(row.value(QStringLiteral("bw")).toDouble()), text("sex"), text("stage"),
                         number("gw"), platform::twoDecimals(row.value(QStringLiteral("gsi")).toDouble())});
    }
    search_look::fill(MSHFlexGrid4, fishColumns, cells);
}

// Adds the typed fish to the species on show. The checks run before anything is written, and a
// failed one returns with the fish unsaved.
void Form5::Command7_Click()
{
    const Species* species = currentGonadSpecies();
    if (!species)
        return;
    if (!gonad::GonadFishChecks({tl, bl, fl, sl, bw, gw}))
        return;
    // A fish without body weight has no GSI; nothing is stored for it.
    if (platform::amount(bw->text()) <= 0) {
        Prompter::current().message(QStringLiteral("BW must be more than 0 to compute the GSI"), GONAD);
        bw->clear();
        bw->setFocus();
        return;
    }
    // A positive BW can still be so small that the quotient overflows: GW 1e300 over BW 1e-10 is
    // beyond the range of a double and becomes infinite.
    if (!std::isfinite(gonad::gonadSomaticIndex(gw->text(), bw->text()))) {
        Prompter::current().message(QStringLiteral("The GSI (GW / BW x 100) is too large to store; correct GW or BW"),
                                    GONAD);
        gw->setFocus();
        return;
    }
    // The members are filled by position, so the order here must follow the struct. The stage is
    // passed as the list's bound value, not the text on display.
    const gonad::Fish fish{tl->text(),
                           bl->text(),
                           fl->text(),
                           sl->text(),
                           bw->text(),
                           sex->currentIndex() < 0 ? QString() : sex->currentText(),
                           stage->boundText().toString(),
                           gw->text()};
    // An empty result means the fish was stored; otherwise it is the text to show, and the boxes
    // keep their contents for correction.
    const QString refusal = gonad::appendFish(connection_, *shownOperation(), species->fishno, fish);
    if (!refusal.isEmpty()) {
        Prompter::current().message(refusal, GONAD);
        return;
    }
    // Replaces gonadSpecies_, which species comes from, so species must not be used below this
    // call.
    LoadGonadSpeciesList();
    for (QLineEdit* box : {tl, bl, fl, sl, bw, gw})
        box->clear();
    // The next fish starts as Male, unlike the first one after the tab is built, which starts
    // without a choice; stage is not reset here.
    sex->setCurrentIndex(0);
    EnableGonadEntry();
}

// Removes the whole gonad sample of the species on show after a confirmation.
void Form5::Command6_Click()
{
    const Species* species = currentGonadSpecies();
    if (!species)
        return;
    if (Prompter::current().question(QStringLiteral("Are you sure to delete?"), QStringLiteral("CONFIRM")))
        gonad::removeSample(connection_, *shownOperation(), species->fishno);
    // Runs after either answer; when the removed species was the last one, this leads to the empty
    // display.
    LoadGonadSpeciesList();
}
