/*
 * Builds and runs the window in which the fish of one sample are gathered in a grid and then
 * stored. The grid is the one place the fish live: typed fish and fish from a file both end up
 * there, and the sampling weight, the picker's lock and the rows to save are worked out from it.
 * Row 0 is the header, the last row is a blank entry row, and the fish lie between them, which
 * fishCount() relies on. A species is chosen first, Command4_Click then opens entry and import,
 * and Command2_Click stores the sample and resets the window. Changes to the fish are followed by
 * RecomputeSamplingWeight() and followFishWithLock().
 */
#include "entry/gonad_entry.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "db/combo_entries.h"
#include "entry/gonad_import.h"
#include "entry/length_records.h"
#include "entry/operation_picker.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/look.h"
#include "platform/prompter.h"

using platform::Prompter;

namespace {

// The fish's number and its eight values. Their order is repeated in InitGonadEntryGrid, fishAt,
// showFish and Command6_Click, so a moved column has to move in all four.
constexpr int gridCols = 9;

// The gonad panel, in twips inside its tab page: the grid on the left, the
// species, sampling weight, import and fish entry on the right.
constexpr int panelLeft = 4560;
constexpr int panelWidth = 10575;
constexpr int panelHeight = 8895;
constexpr int rightLeft = 7560;
constexpr int rightWidth = 2775;
constexpr int boxLeft = 8880;
constexpr int boxWidth = 1455;
constexpr int rowHeight = 315;
// Entry i sits at 2580 + i * 405, so the sex box, number 5, is at 4605.
constexpr int firstMeasureTop = 2580;
constexpr int measurePitch = 405;

const QString ERROR = QStringLiteral("ERROR");
const QString GONAD = QStringLiteral("GONAD");

} // namespace

Form3::Form3(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Gonad Matuarity Detail"));
    createControls();
}

void Form3::createControls()
{
    setFixedSize(platform::twipsSize(panelLeft + panelWidth + 120, panelHeight + 360));

    OperationPickerHost host = OperationPickerHost::form3();
    // The hooks work on DataCombo1 and MSHFlexGrid1, which createGonadPanel makes further down, so
    // they must not run before the constructor is through.
    host.RefreshSampleLists = [this] { LoadSampleSpeciesCombo(); };
    host.ResetSampleGrids = [this] { ResetSampleGrids(); };
    picker_ = new OperationPicker(std::move(host), connection_, this);

    SSTab2 = control<QTabWidget>("SSTab2", panelLeft, 120, panelWidth, panelHeight);
    // Made without a parent, because addTab hands the page to the tab widget, which then owns it.
    auto* page = new QWidget;
    SSTab2->addTab(page, QStringLiteral("Gonad Maturity Detail"));
    createGonadPanel(page);
}

void Form3::createGonadPanel(QWidget* panel)
{
    const auto label = [this, panel](const QString& text, int left, int top, int width) {
        auto* caption = control<QLabel>("", left, top, width, rowHeight, panel);
        caption->setText(text);
        return caption;
    };

    MSHFlexGrid1 = control<platform::FlexGrid>("MSHFlexGrid1", 240, 240, 7080, 7860, panel);
    MSHFlexGrid1->setRows(2);
    label(QStringLiteral("* Double Click for delete row"), 240, 8160, 4000);

    label(QStringLiteral("Species"), rightLeft, 240, rightWidth);
    DataCombo1 = control<platform::DataCombo>("DataCombo1", rightLeft, 480, rightWidth, 330, panel);

    label(QStringLiteral("Sampling weight"), rightLeft, 930, 1420);
    Text1 = control<QLineEdit>("Text1", rightLeft + 1440, 900, 975, rowHeight, panel);
    // The weight is worked out from the fish by RecomputeSamplingWeight(), so it cannot be typed
    // or reached with the Tab key.
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setAlignment(Qt::AlignRight);
    platform::setBackground(Text1, QColor(0xac, 0xca, 0xf2));
    Text1->setText(QStringLiteral("0"));
    label(QStringLiteral("kg"), rightLeft + 2475, 930, 300);

    Command4 = control<QPushButton>("Command4", rightLeft, 1380, 1815, 375, panel);
    Command4->setText(QStringLiteral("ADD SAMPLING >>"));
    Command5 = control<QPushButton>("Command5", rightLeft + 1920, 1380, 855, 375, panel);
    Command5->setText(QStringLiteral("IMPORT"));
    // Import opens with Command4_Click, once a species is chosen.
    Command5->setEnabled(false);
    Text2 = control<QLineEdit>("Text2", rightLeft, 1860, rightWidth, rowHeight, panel);
    Text2->setReadOnly(true);
    Text2->setFocusPolicy(Qt::NoFocus);
    platform::setBackground(Text2, platform::systemScrollBarColor());

    // Caption i stands beside the box made with measureTop(i), so both orders have to match.
    const char* captions[] = {"TL(mm)", "BL(mm)", "FL(mm)", "SL(mm)", "BW", "SEX", "Stage", "GW"};
    for (int i = 0; i < 8; ++i)
        label(QString::fromLatin1(captions[i]), rightLeft, firstMeasureTop + i * measurePitch + 30, 1300);
    const auto measureTop = [](int i) { return firstMeasureTop + i * measurePitch; };
    const auto box = [&](const char* name, int i) {
        return control<QLineEdit>(name, boxLeft, measureTop(i), boxWidth, rowHeight, panel);
    };
    tl = box("tl", 0);
    bl = box("bl", 1);
    fl = box("fl", 2);
    sl = box("sl", 3);
    bw = box("bw", 4);
    sex = control<QComboBox>("sex", boxLeft, measureTop(5), boxWidth, rowHeight, panel);
    sex->addItems({QStringLiteral("Male"), QStringLiteral("Female"), QStringLiteral("Juvenile")});
    // No choice at first; Command6_Click writes an index below 0 as an empty cell.
    sex->setCurrentIndex(-1);
    stage = control<platform::DataCombo>("stage", boxLeft, measureTop(6), boxWidth, rowHeight, panel);
    gw = box("gw", 7);
    // Sends the boxes' key presses through eventFilter, where Enter moves on to the next box.
    for (QWidget* entry : std::initializer_list<QWidget*>{tl, bl, fl, sl, bw, sex, stage, gw})
        entry->installEventFilter(this);

    Command6 = control<QPushButton>("Command6", boxLeft, measureTop(8) + 60, boxWidth, 375, panel);
    Command6->setText(QStringLiteral("NEXT>>"));
    Command6->setEnabled(false);

    Command2 = control<QPushButton>("Command2", rightLeft, 6720, rightWidth, 375, panel);
    Command2->setText(QStringLiteral("SAVE"));
    Command2->setEnabled(false);
    Command1 = control<QPushButton>("Command1", rightLeft, 7200, rightWidth, 375, panel);
    Command1->setText(QStringLiteral("CLEAR"));

    handle(DataCombo1, &platform::DataCombo::Click, &Form3::DataCombo1_Click);
    handle(Command4, &QPushButton::clicked, &Form3::Command4_Click);
    handle(Command5, &QPushButton::clicked, &Form3::Command5_Click);
    handle(Command6, &QPushButton::clicked, &Form3::Command6_Click);
    handle(Command2, &QPushButton::clicked, &Form3::Command2_Click);
    handle(Command1, &QPushButton::clicked, &Form3::Command1_Click);
    handle(MSHFlexGrid1, &platform::FlexGrid::DblClick, &Form3::MSHFlexGrid1_DblClick);
    handle(MSHFlexGrid1, &platform::FlexGrid::LeaveCell, &Form3::MSHFlexGrid1_LeaveCell);
}

void Form3::Form_Load()
{
    // Opened before the picker and the stage list, which both read through this connection.
    connection_.open(db::Timeout::Command90);
    picker_->load();
    gonad::MaturityStageList(connection_, stage);
    InitGonadEntryGrid();
    Command4->setEnabled(true);
    DisableGonadEntry();
    SSTab2->setTabText(0, QString());
}

void Form3::LoadSampleSpeciesCombo()
{
    // The same list as the length window's, in the same order.
    const db::Rows species = entry::LengthRecords(connection_).sampleSpecies(picker_->operation());
    // The user sees the species name, while spid is the bound value that Command2_Click stores.
    DataCombo1->setEntries(db::comboEntries(species, QStringLiteral("Species"), QStringLiteral("spid")));
}

void Form3::ResetSampleGrids()
{
    MSHFlexGrid1->setCols(gridCols);
    MSHFlexGrid1->setRows(2);
    // Row 1 becomes the blank entry row again; the header texts in row 0 stay as they are.
    for (int col = 0; col < gridCols; ++col)
        MSHFlexGrid1->setTextMatrix(1, col, QString());
}

void Form3::EnableGonadEntry()
{
    gonad::switchEntryControls({{tl, bl, fl, sl, bw, gw}, sex, stage}, true);
    // Command6_Click comes through here after each added fish too, so typing goes on at the first
    // box.
    tl->setFocus();
}

void Form3::DisableGonadEntry()
{
    gonad::switchEntryControls({{tl, bl, fl, sl, bw, gw}, sex, stage}, false);
}

void Form3::InitGonadEntryGrid()
{
    struct Column {
        const char* header;
        int width;
    };
    constexpr Column columns[gridCols] = {{"No.", 500},    {"TL(mm)", 800}, {"BL(mm)", 800},
                                          {"FL(mm)", 800}, {"SL(mm)", 800}, {"BW(g)", 800},
                                          {"SEX", 800},    {"STAGE", 700},  {"GW(g)", 800}};
    MSHFlexGrid1->setCols(gridCols);
    for (int col = 0; col < gridCols; ++col) {
        MSHFlexGrid1->setTextMatrix(0, col, QString::fromLatin1(columns[col].header));
        MSHFlexGrid1->setColWidth(col, columns[col].width);
        MSHFlexGrid1->setColAlignment(col, Qt::AlignCenter);
        MSHFlexGrid1->setHeaderAlignment(col, Qt::AlignCenter);
        // Only row 1 is blanked, so callers that discard fish cut the grid to two rows first.
        MSHFlexGrid1->setTextMatrix(1, col, QString());
    }
}

void Form3::RecomputeSamplingWeight()
{
    // The fish's body weights are grams; the sample's weight is kilograms.
    double grams = 0;
    // Added up anew from column 5, BW, rather than kept as a running sum, so deleted and replaced
    // fish drop out by themselves. Fish of 250 and 130.5 g give 0.3805 kg: Text1 shows 0.38, while
    // samplingWeight_ keeps 0.3805 for storing.
    for (int row = 1; row <= fishCount(); ++row)
        grams += platform::amount(MSHFlexGrid1->textMatrix(row, 5));
    samplingWeight_ = grams / 1000;
    Text1->setText(platform::twoDecimals(samplingWeight_));
}

int Form3::fishCount() const
{
    // The header and the blank entry row are not fish: 2 rows mean none, 5 rows mean three.
    return std::max(0, MSHFlexGrid1->rows() - 2);
}

gonad::Fish Form3::fishAt(int row) const
{
    const auto cell = [&](int col) { return MSHFlexGrid1->textMatrix(row, col); };
    // Column 0, the running number, is left out; the rest follow the order in which showFish
    // writes them. The row has to be between 1 and fishCount().
    return {cell(1), cell(2), cell(3), cell(4), cell(5), cell(6), cell(7), cell(8)};
}

void Form3::showFish(const std::vector<gonad::Fish>& fish)
{
    std::vector<QStringList> rows;
    rows.reserve(fish.size() + 1);
    int number = 0;
    for (const gonad::Fish& one : fish)
        rows.push_back({QString::number(++number), one.tl, one.bl, one.fl, one.sl, one.bw, one.sex, one.stage, one.gw});
    // The blank entry row goes in last: three fish make four body rows and five rows in all, so
    // fishCount() gives 3. Without it the last fish would be taken for the entry row.
    rows.push_back(QStringList(gridCols, QString()));
    MSHFlexGrid1->setBodyRows(rows);
}

void Form3::followFishWithLock()
{
    // Worked out from the fish count on each call, so the same call sets the lock after the first
    // fish and releases it once the grid is empty.
    picker_->setSearchLocked(fishCount() > 0);
}

void Form3::DataCombo1_Click()
{
    // This makes ADD SAMPLING usable again after a save, since resetAfterSave leaves it disabled.
    if (!DataCombo1->text().isEmpty())
        Command4->setEnabled(true);
}

void Form3::Command4_Click()
{
    if (DataCombo1->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("select species"));
        return;
    }
    Command5->setEnabled(true);
    // SAVE stays off until Command6_Click has added a fish or the import turns it on.
    Command2->setEnabled(false);
    Command4->setEnabled(false);
    Command6->setEnabled(true);
    EnableGonadEntry();
}

void Form3::Command6_Click()
{
    // Only the six typed boxes are checked; sex and stage may stay without a choice and then give
    // empty cells.
    if (!gonad::GonadFishChecks({tl, bl, fl, sl, bw, gw}))
        return;
    // The blank entry row takes the fish, and its index is also the fish's number: with 2 rows
    // this is row 1, fish 1.
    const int row = MSHFlexGrid1->rows() - 1;
    const QVariant stageId = stage->boundText();
    const QStringList cells = {QString::number(row),
                               tl->text(),
                               bl->text(),
                               fl->text(),
                               sl->text(),
                               bw->text(),
                               sex->currentIndex() < 0 ? QString() : sex->currentText(),
                               stageId.isValid() ? stageId.toString() : QString(),
                               gw->text()};
    for (int col = 0; col < gridCols; ++col)
        MSHFlexGrid1->setTextMatrix(row, col, cells[col]);
    // The new blank row turns the one just filled into a counted fish. It has to come before the
    // weight is worked out, or fishCount() would leave this fish out.
    MSHFlexGrid1->addRow();
    MSHFlexGrid1->setEnabled(true);
    RecomputeSamplingWeight();
    for (QLineEdit* box : {tl, bl, fl, sl, bw, gw})
        box->clear();
    sex->setCurrentIndex(0);
    EnableGonadEntry();
    Command2->setEnabled(true);
    followFishWithLock();
}

void Form3::MSHFlexGrid1_DblClick()
{
    const int row = MSHFlexGrid1->row();
    // The entry row has no number in column 0, so a double click there deletes nothing.
    if (fishCount() == 0 || row < 1 || MSHFlexGrid1->textMatrix(row, 0).isEmpty())
        return;
    if (Prompter::current().question(
            QStringLiteral("Are you sure for delete sampling '%1'").arg(MSHFlexGrid1->textMatrix(row, 0)),
            QStringLiteral("Confirm")))
        MSHFlexGrid1->removeRow(row);
    MSHFlexGrid1->setEnabled(fishCount() > 0);
    // The fish below the deleted one have moved up and keep their old numbers until here: with 2
    // of 4 deleted, the former 3 and 4 become 2 and 3. After a "no" the same numbers are written
    // again.
    for (int fish = row; fish <= fishCount(); ++fish)
        MSHFlexGrid1->setTextMatrix(fish, 0, QString::number(fish));
    // Keep the weight to the fish the grid still holds, so SAVE stores what it shows.
    RecomputeSamplingWeight();
    followFishWithLock();
}

void Form3::MSHFlexGrid1_LeaveCell()
{
    // With no current cell the row or column is negative and there is nothing to recolour.
    if (MSHFlexGrid1->row() >= 0 && MSHFlexGrid1->col() >= 0)
        MSHFlexGrid1->setCellBackColor(MSHFlexGrid1->row(), MSHFlexGrid1->col(), platform::systemWindowColor());
}

void Form3::Command2_Click()
{
    if (!Prompter::current().question(QStringLiteral("Are you sure to add this data to database"),
                                      QStringLiteral("Confirm")))
        return;
    // Not valid when no entry of the list is chosen, which is the case after clearChoice().
    const QVariant spid = DataCombo1->boundText();
    if (!spid.isValid()) {
        Prompter::current().message(QStringLiteral("select species"));
        return;
    }
    if (!picker_->hasOperation()) {
        Prompter::current().message(QStringLiteral("Please select fishing operation"), ERROR);
        return;
    }

    // The fish are read back from the grid, so what is stored is what the user sees, typed or
    // imported.
    std::vector<gonad::Fish> fish;
    fish.reserve(static_cast<size_t>(fishCount()));
    for (int row = 1; row <= fishCount(); ++row)
        fish.push_back(fishAt(row));
    const QString refusal =
        gonad::storeSample(connection_, picker_->operation(), static_cast<qint16>(spid.toInt()), samplingWeight_, fish);
    // An empty text means the sample was stored. On a refusal the grid, species and weight stay,
    // so the user can correct them and save again.
    if (!refusal.isEmpty()) {
        Prompter::current().message(refusal, GONAD);
        return;
    }
    resetAfterSave();
}

void Form3::resetAfterSave()
{
    MSHFlexGrid1->setRows(2);
    InitGonadEntryGrid();
    DataCombo1->clearChoice();
    Text1->setText(QStringLiteral("0"));
    samplingWeight_ = 0;
    Text2->clear();
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Command2->setEnabled(false);
    // Called after the grid is cut to two rows, so the count is 0 and the picker's search is
    // released.
    followFishWithLock();
}

void Form3::Command1_Click()
{
    MSHFlexGrid1->setRows(2);
    InitGonadEntryGrid();
    DataCombo1->clearChoice();
    Text1->setText(QStringLiteral("0"));
    samplingWeight_ = 0;
    // Unlike after a save, ADD SAMPLING is usable at once; without a species Command4_Click asks
    // for one.
    Command4->setEnabled(true);
    Command5->setEnabled(false);
    DisableGonadEntry();
    followFishWithLock();
}

void Form3::Command5_Click()
{
    if (DataCombo1->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("select species"));
        return;
    }
    const QString path = Prompter::current().openFileName();
    Command2->setEnabled(true);
    // A cancelled file dialog gives an empty path and leaves the grid and Text2 alone.
    if (path.isEmpty())
        return;
    Text2->setText(path);
    ReadGonadFile();
}

void Form3::ReadGonadFile()
{
    const QString path = Text2->text();
    if (path.isEmpty())
        return;
    gonad::SamplingsFile file;
    // The path of a file that could not be read is not left standing in Text2; the exception goes
    // on to the caller.
    try {
        file = gonad::readSamplingsFile(path);
    } catch (...) {
        Text2->clear();
        throw;
    }
    switch (file.outcome) {
    case gonad::SamplingsFile::Outcome::Empty:
        Prompter::current().message(QStringLiteral("No data in this file"));
        return;
    case gonad::SamplingsFile::Outcome::BadHeader:
        Prompter::current().message(QStringLiteral("Error File Format"), ERROR);
        Text2->clear();
        return;
    case gonad::SamplingsFile::Outcome::Read:
        break;
    }
    // The file's fish take the place of those in the grid, typed ones included; they are not added
    // to them.
    showFish(file.fish);
    // A file with a header and no fish gets this far with a count of 0.
    if (fishCount() > 0)
        MSHFlexGrid1->setEnabled(true);
    RecomputeSamplingWeight();
    Command4->setEnabled(false);
    Command2->setEnabled(true);
    followFishWithLock();
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return Form::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main Enter key, Key_Enter the one on the keypad.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return Form::eventFilter(watched, event);
    // Enter moves through the fish's boxes; in the last one it adds the fish.
    QWidget* const chain[] = {tl, bl, fl, sl, bw, sex, stage, gw};
    // Stops at 7 because gw, the eighth, has no box after it. Returning true ends the key press
    // here, so the box itself does not see it.
    for (int i = 0; i < 7; ++i) {
        if (watched == chain[i]) {
            chain[i + 1]->setFocus();
            return true;
        }
    }
    if (watched == gw) {
        platform::guarded([this] { Command6_Click(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}
