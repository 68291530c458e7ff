/*
 * Runs the entry of a length frequency as a sequence of states kept in the form's controls and
 * fields. The picker gives the operation, the species fills in the class interval, and a change of
 * interval previews the classes in the grid. Command4_Click checks the inputs, remembers what the
 * entry is for and replaces the preview by one pending row; an accepted Enter in Text4 fills that
 * row and adds the next. Command1_Click uncovers the save and clear buttons, and Command2_Click
 * hands the rows above the pending one to records_. Command3_Click leads back to the start after a
 * save, a clear or a declined replacement.
 */
#include "entry/length_entry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "db/combo_entries.h"
#include "entry/operation_picker.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"

using platform::generalNumber;
using platform::Prompter;

namespace {

constexpr int gridColumns = 4;
// Columns 0 to 2 hold the lower bound, the upper bound and the middle of a class; Command2_Click
// reads the cells back in this order.
constexpr int frequencyColumn = 3;

const QColor headerColour(0xC0, 0xC0, 0x00); // &H0000C0C0
const QColor currentRowColour(0xB0, 0xD5, 0xE6); // &H00E6D5B0, light blue

const QString ERROR = QStringLiteral("ERROR");

} // namespace

Form4::Form4(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Length Frequency"));
    createControls();
}

void Form4::createControls()
{
    setFixedSize(platform::twipsSize(15240, 9300));

    // The host is moved into the picker below, so its hooks have to be set before that.
    OperationPickerHost host = OperationPickerHost::form4();
    host.RefreshSampleLists = [this] { LoadSampleSpeciesCombo(); };
    host.ResetSampleGrids = [this] { ResetSampleGrids(); };
    picker_ = new OperationPicker(std::move(host), connection_, this);

    SSTab2 = control<QTabWidget>("SSTab2", 4560, 120, 10575, 8895);
    SSTab2->addTab(new QWidget, QStringLiteral("Length Frequency"));
    // The tab's controls stand on the tab control itself, in its coordinates.
    MSHFlexGrid2 = control<platform::FlexGrid>("MSHFlexGrid2", 480, 360, 5895, 8415, SSTab2);

    const auto caption = [this](const char* text, int left, int top) {
        auto* label = control<QLabel>("", left, top, 1455, 315, SSTab2);
        label->setText(QString::fromLatin1(text));
    };
    caption("Species", 6960, 360);
    DataCombo1 = control<platform::DataCombo>("DataCombo1", 6960, 600, 3015, 330, SSTab2);
    caption("Class Interval", 6960, 960);
    Text3 = control<QLineEdit>("Text3", 8520, 960, 1455, 315, SSTab2);
    caption("Sampling weight", 6960, 1320);
    Text1 = control<QLineEdit>("Text1", 8520, 1320, 1455, 315, SSTab2);
    Text1->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    caption("Lower limit(cm)", 6960, 1680);
    Text2 = control<QLineEdit>("Text2", 8520, 1680, 1455, 375, SSTab2);

    Command4 = control<QPushButton>("Command4", 6960, 2280, 3015, 375, SSTab2);
    Command4->setText(QStringLiteral("START INPUT>>"));

    Frame1 = control<QGroupBox>("Frame1", 6960, 2640, 3015, 1575, SSTab2);
    auto* classCaption = control<QLabel>("", 120, 240, 1200, 255, Frame1);
    classCaption->setText(QStringLiteral("Lower-Upper Length"));
    // The caption must end where the class label begins: a smaller size where the font is wide.
    QFont captionFont = classCaption->font();
    // The size falls by half a point at a time and the loop gives up near 6 points even if the
    // text is still too wide. A font sized in pixels reports -1 here and is left alone.
    while (captionFont.pointSizeF() > 6 &&
           QFontMetrics(captionFont).horizontalAdvance(classCaption->text()) > classCaption->width())
        captionFont.setPointSizeF(captionFont.pointSizeF() - 0.5);
    classCaption->setFont(captionFont);
    Label9 = control<QLabel>("Label9", 1320, 240, 1455, 255, Frame1);
    Label9->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; }"));
    Label9->setText(QStringLiteral(" "));
    Text4 = control<QLineEdit>("Text4", 120, 600, 2775, 375, Frame1);
    Command1 = control<QPushButton>("Command1", 120, 1080, 855, 375, Frame1);
    Command1->setText(QStringLiteral("FINISH"));
    // FINISH stays off until Text4_KeyPress has accepted a first frequency, so an entry without
    // classes cannot be finished.
    Command1->setEnabled(false);
    Frame1->hide();

    Command2 = control<QPushButton>("Command2", 6960, 4320, 3015, 375, SSTab2);
    Command2->setText(QStringLiteral("SAVE"));
    Command2->hide();
    Command3 = control<QPushButton>("Command3", 6960, 4800, 3015, 375, SSTab2);
    Command3->setText(QStringLiteral("CLEAR"));
    Command3->hide();

    handle(DataCombo1, &platform::DataCombo::Click, &Form4::DataCombo1_Click);
    // textChanged also fires when code sets the text, not just on typing, so filling in a species'
    // interval rebuilds the preview through this connection.
    handle(Text3, &QLineEdit::textChanged, &Form4::Text3_Change);
    handle(Command4, &QPushButton::clicked, &Form4::Command4_Click);
    handle(Text4, &QLineEdit::returnPressed, &Form4::Text4_KeyPress);
    handle(Command1, &QPushButton::clicked, &Form4::Command1_Click);
    handle(Command2, &QPushButton::clicked, &Form4::Command2_Click);
    handle(Command3, &QPushButton::clicked, &Form4::Command3_Click);
}

void Form4::Form_Load()
{
    // The picker was given this same connection, so it is opened before the picker loads.
    connection_.open(db::Timeout::Connection90);
    InitLengthEntryGrid();
    picker_->load();
}

void Form4::InitLengthEntryGrid()
{
    MSHFlexGrid2->setCols(gridColumns);
    MSHFlexGrid2->setRows(2);
    const char* headers[] = {"Lower", "Upper", "Mid-Length", "Frequency"};
    const int widths[] = {1200, 1200, 1500, 1500};
    for (int col = 0; col < gridColumns; ++col) {
        MSHFlexGrid2->setTextMatrix(0, col, QString::fromLatin1(headers[col]));
        MSHFlexGrid2->setColWidth(col, widths[col]);
        MSHFlexGrid2->setColAlignment(col, Qt::AlignCenter);
        MSHFlexGrid2->setHeaderAlignment(col, Qt::AlignCenter);
    }
    MSHFlexGrid2->setHeaderBackColor(headerColour);
}

void Form4::LoadSampleSpeciesCombo()
{
    DataCombo1->setEntries(db::comboEntries(records_.sampleSpecies(picker_->operation()), QStringLiteral("Species"),
                                            QStringLiteral("spid")));
}

void Form4::ResetSampleGrids()
{
    // The species, the input boxes and the entry's state stay as they are; Command3_Click does the
    // wider reset.
    Label9->clear();
    resetGrid();
}

void Form4::resetGrid()
{
    MSHFlexGrid2->setCols(gridColumns);
    MSHFlexGrid2->setRows(2);
    // Row 1 outlasts the cut to two rows, so its texts and its colour are cleared here by hand.
    for (int col = 0; col < gridColumns; ++col) {
        MSHFlexGrid2->setTextMatrix(1, col, QString());
        MSHFlexGrid2->setCellBackColor(1, col, QColor());
    }
    highlightedRow_ = -1;
}

void Form4::DataCombo1_Click()
{
    if (DataCombo1->text().isEmpty())
        return;
    const QVariant interval = records_.classInterval(static_cast<qint16>(DataCombo1->boundText().toInt()));
    // A stored interval is shown and locked. A species without a row, a null and a 0 all open the
    // box for typing instead.
    if (!interval.isNull() && interval.toDouble() != 0) {
        const QString text = generalNumber(interval.toDouble());
        // The same interval as before still shows its preview.
        if (Text3->text() == text)
            BuildClassTable();
        // A different text fires Text3_Change, which builds the preview. An equal text fires
        // nothing, which is why the case above calls BuildClassTable directly.
        Text3->setText(text);
        Text3->setEnabled(false);
    } else {
        Text3->setEnabled(true);
        Text3->clear();
    }
}

void Form4::Text3_Change()
{
    BuildClassTable();
}

void Form4::BuildClassTable()
{
    // An emptied box leaves the grid untouched. Command3_Click relies on this: it resets the grid
    // first and then clears Text3, which comes back here and must not fill the grid again.
    if (Text3->text().isEmpty())
        return;
    // An interval of 5 gives the rows 0, 5, 2.5 and then 5, 10, 7.5, with the frequency column
    // blank.
    const std::vector<entry::LengthClass> table = entry::classTable(platform::amount(Text3->text()));
    std::vector<QStringList> rows;
    rows.reserve(table.size() + 2);
    for (const entry::LengthClass& lengthClass : table)
        rows.push_back({generalNumber(lengthClass.lower), generalNumber(lengthClass.upper),
                        generalNumber(lengthClass.midLength), QString()});
    rows.push_back({});
    rows.push_back({QStringLiteral("TOTAL")});
    MSHFlexGrid2->setCols(gridColumns);
    MSHFlexGrid2->setBodyRows(rows);
    // The rows have been replaced, so the old index no longer points at a marked row.
    highlightedRow_ = -1;
}

// Nothing is locked or remembered until the inputs have passed, so a refusal leaves the form ready
// for a correction. The checks run in a fixed order and the first failure ends the attempt.
void Form4::Command4_Click()
{
    using platform::amount;
    using platform::isNumber;

    const auto refuse = [](const QString& message, QWidget* box = nullptr) {
        Prompter::current().message(message, ERROR);
        if (box && box->isEnabled())
            box->setFocus();
    };

    if (DataCombo1->text().isEmpty())
        return refuse(QStringLiteral("Please select species"));
    if (!picker_->hasOperation())
        return refuse(QStringLiteral("Please select fishing operation"));
    if (!isNumber(Text1->text()))
        return refuse(QStringLiteral("Please input sampling weight in numeric"), Text1);
    const double interval = amount(Text3->text());
    // Written as a negated comparison so that a NaN is refused too.
    if (!isNumber(Text3->text()) || !(interval > 0))
        return refuse(QStringLiteral("Please input class interval more than 0"), Text3);
    const std::vector<entry::LengthClass> table = entry::classTable(interval);
    // With a positive interval the bounds grow from class to class, so the last class is the first
    // to overflow and testing it covers the table.
    if (!entry::isFinite(table.back()))
        return refuse(QStringLiteral("The class interval is too large: the classes' bounds would be too large to "
                                     "store."),
                      Text3);
    // The lower limit need not be a class bound: with interval 5, a limit of 12 starts the entry
    // at class 10 to 15. An empty box counts as 0 and starts at the first class.
    const std::optional<entry::LengthClass> first = entry::classHolding(table, amount(Text2->text()));
    if (!first)
        return refuse(
            QStringLiteral("Please input lower limit from 0 to less than %1").arg(generalNumber(table.back().upper)),
            Text2);

    // The save uses these copies, so the sample goes to the operation and species that were
    // checked here.
    entryOptid_ = picker_->operation();
    entrySpid_ = static_cast<qint16>(DataCombo1->boundText().toInt());
    // Yes only marks the stored sample; SAVE replaces it together with the new one.
    replacesStored_ = false;
    if (records_.hasSample(entryOptid_, entrySpid_)) {
        if (!Prompter::current().question(
                QStringLiteral("This species have lenght frequency data in database. Do you want to update?"),
                QStringLiteral("CONFORM"))) {
            // Declining clears the whole form, typed values included, and not just the question.
            Command3_Click();
            return;
        }
        replacesStored_ = true;
    }

    Frame1->show();
    curLower = first->lower;
    curUpper = first->upper;
    curMid = (curLower + curUpper) / 2;
    Label9->setText(generalNumber(curLower) + QStringLiteral(" - ") + generalNumber(curUpper));
    // Cutting to two rows drops the preview and leaves row 1, which becomes the pending row of the
    // first class.
    MSHFlexGrid2->setRows(2);
    setClassRow(1, curLower, curUpper, curMid);
    MSHFlexGrid2->setTextMatrix(1, frequencyColumn, QString());
    // Nothing before this may switch Text3 off, because lockEntry records whether it was enabled.
    lockEntry();
    Text4->setFocus();
    Command4->setEnabled(false);
    Text1->setEnabled(false);
    Text2->setEnabled(false);
    HighlightCurrentRow();
}

void Form4::Text4_KeyPress()
{
    // Enter on an empty box does nothing, so a class without fish needs a typed 0 before the entry
    // moves on.
    if (Text4->text().isEmpty())
        return;
    const std::optional<double> frequency = entry::frequencyOf(Text4->text());
    if (!frequency) {
        Prompter::current().message(QStringLiteral("Numeric Only"), ERROR);
        Text4->clear();
        Text4->setFocus();
        return;
    }
    // FINISH is switched on again by each accepted frequency, so classes can still be added after
    // it was pressed.
    Command1->setEnabled(true);
    CommitFrequencyRow(*frequency);
}

void Form4::CommitFrequencyRow(double frequency)
{
    // The last row is the pending class, added by the previous commit or set up by Command4_Click.
    const int row = MSHFlexGrid2->rows() - 1;
    setClassRow(row, curLower, curUpper, curMid);
    MSHFlexGrid2->setTextMatrix(row, frequencyColumn, generalNumber(frequency));
    MSHFlexGrid2->setCurrentCell(row, frequencyColumn);
    // Called before the next row is added, so the colour marks the row just filled and not the new
    // pending one.
    HighlightCurrentRow();

    // The next class begins where this one ended: after 10 to 15 with interval 5 comes 15 to 20,
    // middle 17.5. Text3 is locked during an entry, so the interval stays the same throughout.
    const entry::LengthClass next = entry::classAfter(curUpper, platform::amount(Text3->text()));
    curLower = next.lower;
    curUpper = next.upper;
    curMid = (curLower + curUpper) / 2;
    MSHFlexGrid2->addRow({generalNumber(curLower), generalNumber(curUpper), generalNumber(curMid), QString()});
    Text4->clear();
    Text4->setFocus();
    Label9->setText(generalNumber(curLower) + QLatin1Char('-') + generalNumber(curUpper));
}

void Form4::HighlightCurrentRow()
{
    // Only the row marked before loses its colour, so an Enter costs the same at
    // the thousandth class as at the first.
    const int last = MSHFlexGrid2->rows() - 1;
    // The tests skip three cases: no marked row (-1), a mark already on the last row, and an index
    // beyond a grid that has since become shorter.
    if (highlightedRow_ >= 1 && highlightedRow_ != last && highlightedRow_ < MSHFlexGrid2->rows()) {
        for (int col = 0; col < MSHFlexGrid2->cols(); ++col)
            MSHFlexGrid2->setCellBackColor(highlightedRow_, col, QColor());
    }
    for (int col = 0; col < MSHFlexGrid2->cols(); ++col)
        MSHFlexGrid2->setCellBackColor(last, col, currentRowColour);
    highlightedRow_ = last;
}

void Form4::Command1_Click()
{
    // Nothing is stored yet; this just offers the choice between saving and clearing, while Text4
    // stays usable.
    Command2->show();
    Command3->show();
    Command1->setEnabled(false);
}

void Form4::Command2_Click()
{
    if (!Prompter::current().question(QStringLiteral("Are you sure to insert this data"), QStringLiteral("Confirm")))
        return;
    using platform::amount;
    entry::LengthSample sample;
    sample.optid = entryOptid_;
    sample.spid = entrySpid_;
    sample.weight = amount(Text1->text());
    sample.classInterval = amount(Text3->text());
    sample.replacesStored = replacesStored_;
    // The cells hold the general form, which their leading number reads back exactly.
    const auto cell = [this](int row, int col) { return platform::leadingNumber(MSHFlexGrid2->textMatrix(row, col)); };
    // Every row above the pending class row.
    const int stored = MSHFlexGrid2->rows() - 2;
    // Row 0 is the header and the last row is pending, so a grid of 5 rows holds 3 classes. The
    // lower limit of 0 keeps a negative count from turning into a huge size_t.
    sample.classes.reserve(static_cast<size_t>(std::max(stored, 0)));
    for (int row = 1; row <= stored; ++row)
        sample.classes.push_back({cell(row, 0), cell(row, 1), cell(row, 2), cell(row, frequencyColumn)});
    // When save throws, the clearing below is not reached and the typed classes stay on screen.
    records_.save(sample);
    Command3_Click();
}

void Form4::Command3_Click()
{
    // The grid is reset before Text3 is cleared; the empty text then builds no new preview.
    resetGrid();
    DataCombo1->clearChoice();
    Text3->clear();
    for (QLineEdit* box : {Text2, Text1}) {
        box->setEnabled(true);
        box->clear();
    }
    Label9->clear();
    Frame1->hide();
    Command4->setEnabled(true);
    Command2->hide();
    Command3->hide();
    // This must come before the focus call, since a disabled combo cannot take the focus.
    unlockEntry();
    DataCombo1->setFocus();
}

void Form4::setClassRow(int row, double lower, double upper, double mid)
{
    MSHFlexGrid2->setTextMatrix(row, 0, generalNumber(lower));
    MSHFlexGrid2->setTextMatrix(row, 1, generalNumber(upper));
    MSHFlexGrid2->setTextMatrix(row, 2, generalNumber(mid));
}

void Form4::lockEntry()
{
    entering_ = true;
    // Read before Text3 is disabled below; afterwards it would be false in every case, and a typed
    // interval could not be edited again.
    text3WasEnabled_ = Text3->isEnabled();
    DataCombo1->setEnabled(false);
    Text3->setEnabled(false);
    picker_->setSearchLocked(true);
}

void Form4::unlockEntry()
{
    // A clear can come without an entry under way, as when the replacement is declined. Going on
    // would then give Text3 a state left from an earlier entry.
    if (!entering_)
        return;
    entering_ = false;
    replacesStored_ = false;
    DataCombo1->setEnabled(true);
    Text3->setEnabled(text3WasEnabled_);
    picker_->setSearchLocked(false);
}
