/*
 * Finds fishing operations by one criterion and shows or deletes the one under the navigator. A
 * search stores operation numbers in hits_ and gives Adodc1 their count; a move of Adodc1 writes
 * one number into optid, and optid's change event reads that operation and refills the frame and
 * the tabs. Clearing optid empties the display by the same route. Form_Load must run before a
 * search, because it opens the connection and fills the lists. Lists are filled with signals
 * blocked, while values shown from a row do fire the change events that load dependent lists.
 */
#include "search/search_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "db/combo_entries.h"
#include "entry/operation_query.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/date_picker.h"
#include "platform/flex_grid.h"
#include "platform/look.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "search/operation_removal.h"
#include "search/search_look.h"

using platform::DataCombo;
using platform::Prompter;

namespace {

// Sizes are in twips, 1440 to the inch, so the window is 10 inches wide.
constexpr int windowWidth = 14400;
constexpr int windowHeight = 8820;

// The frame shows the operation's fields in three columns of six rows, the note below them.
constexpr int fieldTop = 270;
constexpr int fieldPitch = 360;
constexpr int fieldHeight = 315;

// Positions count from the frame's left edge. The last column ends at 12400 + 1600 = 14000, inside
// the frame's 14160, and the note box is stretched to the same 14000.
struct FieldColumn {
    int labelLeft;
    int labelWidth;
    int controlLeft;
    int controlWidth;
};
constexpr FieldColumn fieldColumns[] = {
    {120, 1500, 1680, 3000},
    {4800, 2580, 7380, 2200},
    {9660, 2700, 12400, 1600},
};

// Rows count from 0, so row 5 starts at 270 + 5 * 360 = 2070. Row 6 starts at 2430 and holds the
// note, whose 600 twips end at 3030, just inside the frame's 3060.
constexpr int fieldRowTop(int row)
{
    return fieldTop + row * fieldPitch;
}

// Refills a list without its change event: filling is no pick of the user's,
// and the list's first entry must not pass for one on the way.
void refill(DataCombo* list, const db::Rows& rows, const QString& shown, const QString& key)
{
    const QSignalBlocker quiet(list);
    list->setEntries(db::comboEntries(rows, shown, key));
}

} // namespace

Form5::Form5(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Search"));
    createControls();
}

void Form5::createControls()
{
    setFixedSize(platform::twipsSize(windowWidth, windowHeight));
    createSearchBar();
    createOperationFrame();

    // The frame above ends at 640 + 3060 = 3700. The tabs run from 3800 to 3800 + 4960 = 8760,
    // which leaves 60 twips to the window's bottom edge.
    SSTab1 = control<QTabWidget>("SSTab1", 120, 3800, windowWidth - 240, windowHeight - 3860);
    const char* const tabNames[] = {"CompositionTab", "LengthTab", "GonadTab"};
    const char* const tabCaptions[] = {"&Species Composition", " Length Frequency", "Gonad Matuarity"};
    QWidget* tabs[3];
    for (int i = 0; i < 3; ++i) {
        tabs[i] = new QWidget(SSTab1);
        tabs[i]->setObjectName(QString::fromLatin1(tabNames[i]));
        SSTab1->addTab(tabs[i], QString::fromLatin1(tabCaptions[i]));
    }
    createCompositionTab(tabs[0]);
    createLengthTab(tabs[1]);
    createGonadTab(tabs[2]);
}

void Form5::createSearchBar()
{
    Frame3 = control<QGroupBox>("Frame3", 120, 30, windowWidth - 240, 570);
    Combo1 = control<QComboBox>("Combo1", 120, 150, 2400, 330, Frame3);
    // OperationQuery::criterion is asked with the chosen index alone, so the order of these items
    // must match its criteria.
    Combo1->addItems({QStringLiteral("State/Province"), QStringLiteral("Sampling Port"), QStringLiteral("Fishing Area"),
                      QStringLiteral("Vessel"), QStringLiteral("Fishing Gear")});
    DataCombo3 = control<DataCombo>("DataCombo3", 2640, 150, 3600, 330, Frame3);
    Command4 = control<QPushButton>("Command4", 6360, 120, 1095, 375, Frame3);
    Command4->setText(QStringLiteral("SEARCH"));
    Adodc1 = control<platform::RecordNavigator>("Adodc1", 7560, 150, 4200, 330, Frame3);
    Command1 = control<QPushButton>("Command1", 11880, 120, 1095, 375, Frame3);
    Command1->setText(QStringLiteral("DELETE"));
    // There is nothing to delete before a search has hits; runSearch shows the button and
    // showNoHits hides it again.
    Command1->hide();

    handle(Combo1, qOverload<int>(&QComboBox::activated), &Form5::Combo1_Click);
    handle(Command4, &QPushButton::clicked, &Form5::Command4_Click);
    handle(Adodc1, &platform::RecordNavigator::moveComplete, &Form5::Adodc1_MoveComplete);
    handle(Command1, &QPushButton::clicked, &Form5::Command1_Click);
}

void Form5::createOperationFrame()
{
    Frame1 = control<QGroupBox>("Frame1", 120, 640, windowWidth - 240, 3060);
    Frame1->setTitle(QStringLiteral("Fishing Operation"));
    // Disabling the frame disables the controls in it as well, until runSearch enables it at the
    // first search with hits.
    Frame1->setEnabled(false);

    const auto caption = [this](int column, int row, const char* text) {
        const FieldColumn& at = fieldColumns[column];
        // The 60 twips taken off keep a gap before the control: in the middle column the full
        // label would end at 4800 + 2580 = 7380, right where the control starts.
        auto* label = control<QLabel>("", at.labelLeft, fieldRowTop(row), at.labelWidth - 60, fieldHeight, Frame1);
        label->setText(QString::fromLatin1(text));
    };
    // The first argument is a null pointer passed for its type alone, from which the lambda
    // deduces the control class to create. A width of 0 takes the column's own width.
    const auto field = [this, caption](auto* type, int column, int row, const char* name, const char* text,
                                       int width = 0) {
        using Control = std::remove_pointer_t<decltype(type)>;
        caption(column, row, text);
        const FieldColumn& at = fieldColumns[column];
        return control<Control>(name, at.controlLeft, fieldRowTop(row), width ? width : at.controlWidth, fieldHeight,
                                Frame1);
    };
    const auto list = [field](int column, int row, const char* name, const char* text) {
        auto* combo = field(static_cast<DataCombo*>(nullptr), column, row, name, text);
        platform::setBackground(combo, platform::systemScrollBarColor());
        return combo;
    };
    const auto box = [field](int column, int row, const char* name, const char* text) {
        auto* edit = field(static_cast<QLineEdit*>(nullptr), column, row, name, text);
        edit->setText(QStringLiteral("0"));
        platform::setBackground(edit, platform::systemScrollBarColor());
        return edit;
    };

    optid = field(static_cast<QLineEdit*>(nullptr), 0, 0, "optid", " No.", 1215);
    // Disabled in its own right, so it stays closed to typing when runSearch enables the frame
    // around it.
    optid->setEnabled(false);
    optid->setAlignment(Qt::AlignCenter);
    platform::setBackground(optid, search_look::applicationWorkspace());
    // The number stays readable in the disabled box.
    QPalette number = optid->palette();
    number.setColor(QPalette::Disabled, QPalette::Text, Qt::blue);
    optid->setPalette(number);
    QFont bold = optid->font();
    bold.setBold(true);
    optid->setFont(bold);
    cstate = list(0, 1, "cstate", " State/Province");
    comboport = list(0, 2, "comboport", " Sampling Port");
    DTPicker1 = field(static_cast<platform::DatePicker*>(nullptr), 0, 3, "DTPicker1", " Date", 1815);

    caption(0, 4, " Fishing time");
    const FieldColumn& first = fieldColumns[0];
    // The three buttons share Frame1 as their parent, which makes Qt treat them as one exclusive
    // group. The last one ends at 1430 + 1570 = 3000, the full width of the column.
    Option2 = control<QRadioButton>("Option2", first.controlLeft, fieldRowTop(4), 650, fieldHeight, Frame1);
    Option2->setText(QStringLiteral("Day"));
    Option1 = control<QRadioButton>("Option1", first.controlLeft + 660, fieldRowTop(4), 760, fieldHeight, Frame1);
    Option1->setText(QStringLiteral("Night"));
    Option3 = control<QRadioButton>("Option3", first.controlLeft + 1430, fieldRowTop(4), 1570, fieldHeight, Frame1);
    Option3->setText(QStringLiteral("Day and Night"));
    Option2->setChecked(true);

    carea = list(0, 5, "carea", " Fishing Area");

    // Degrees and minutes side by side.
    const auto position = [this, caption](int row, const char* text, const char* degrees, const char* minutes,
                                          QLineEdit** degreesBox, QLineEdit** minutesBox) {
        caption(1, row, text);
        // Both label and box pairs together take 1350 + 495 = 1845 of the column's 2200 twips.
        const int left = fieldColumns[1].controlLeft;
        const int top = fieldRowTop(row);
        control<QLabel>("", left, top, 375, fieldHeight, Frame1)->setText(QStringLiteral("Dec"));
        *degreesBox = control<QLineEdit>(degrees, left + 390, top, 495, fieldHeight, Frame1);
        control<QLabel>("", left + 960, top, 375, fieldHeight, Frame1)->setText(QStringLiteral("Min"));
        *minutesBox = control<QLineEdit>(minutes, left + 1350, top, 495, fieldHeight, Frame1);
        (*degreesBox)->setMaxLength(3);
        (*minutesBox)->setMaxLength(2);
        for (QLineEdit* edit : {*degreesBox, *minutesBox}) {
            edit->setText(QStringLiteral("0"));
            platform::setBackground(edit, platform::systemScrollBarColor());
        }
    };
    position(0, " Fishing Ground Latitude", "Text7", "Text8", &Text7, &Text8);
    position(1, " Fishing Ground Longtitude", "Text10", "Text11", &Text10, &Text11);

    DataCombo2 = list(1, 2, "DataCombo2", " Fishing Gear");
    DataCombo1 = list(1, 3, "DataCombo1", " Vessel Name");
    DataCombo4 = list(1, 4, "DataCombo4", " Fishing Method");
    DataCombo4->setTypingAllowed(true);
    combovessel = list(1, 5, "combovessel", " Vessel Register id");

    Text3 = box(2, 0, "Text3", " Bottom Depth(Meter)");
    Text13 = box(2, 1, "Text13", " Fishing Depth(Meter)");
    Text14 = box(2, 2, "Text14", " No of haul per Trip(haul)");
    Text15 = box(2, 3, "Text15", " Duration of Trip(days)");
    Text16 = box(2, 4, "Text16", " Estimate Total Catch(kg/trip)");
    Text1 = box(2, 5, "Text1", " Recorder");
    // The recorder is text rather than a number, so the 0 that box puts in is taken out again.
    Text1->clear();

    caption(0, 6, " Note");
    Text5 = control<QPlainTextEdit>("Text5", first.controlLeft, fieldRowTop(6), 14000 - first.controlLeft, 600, Frame1);
    Text5->setTabChangesFocus(true);
    platform::setBackground(Text5, platform::systemScrollBarColor());

    // textChanged also fires when code sets the text, which is how a navigator move loads an
    // operation. The slot reaches controls on the tabs, which are created after this frame, so
    // optid must stay empty until createControls is done.
    handle(optid, &QLineEdit::textChanged, &Form5::optid_Change);
    // These slots have to react to values set by showOperation as well as to the user's picks, so
    // that the dependent lists follow the operation on show.
    handle(cstate, &QComboBox::currentTextChanged, &Form5::cstate_Change);
    handle(DataCombo2, &QComboBox::currentTextChanged, &Form5::DataCombo2_Change);
    handle(DataCombo1, &QComboBox::currentTextChanged, &Form5::DataCombo1_Change);
    handle(combovessel, &QComboBox::currentTextChanged, &Form5::combovessel_Change);
}

void Form5::Form_Load()
{
    // The loads below query this connection, so it has to be open first.
    connection_.open(db::Timeout::Command90);
    LoadStateCombo();
    // One read for both vessel lists, which must hold the same rows in the same order.
    const db::Rows vessels = connection_.query(QStringLiteral("select * from vessel order by vesselname"));
    LoadVesselIdCombo(vessels);
    LoadVesselNameCombo(vessels);
    LoadGearCombo();
    LoadAreaCombo();
    DTPicker1->setValue(QDate::currentDate());
    Combo1->setCurrentIndex(0);
    // Combo1 is connected through activated, which Qt emits for the user's picks but not for
    // setCurrentIndex, so the value list needs this direct call.
    Combo1_Click();
    Adodc1->setCaption(QString());
    LoadStageCombo();
    InitSummaryGrid();
    InitGroupSpeciesGrid();
    InitLengthGrid();
    InitGonadGrid();
}

void Form5::LoadStateCombo()
{
    refill(cstate, connection_.query(QStringLiteral("select * from state order by statename")),
           QStringLiteral("statename"), QStringLiteral("stateid"));
}

// Shows the register id and is bound to the name, the reverse of the name list.
void Form5::LoadVesselIdCombo(const db::Rows& vessels)
{
    refill(combovessel, vessels, QStringLiteral("vesselid"), QStringLiteral("vesselname"));
}

void Form5::LoadVesselNameCombo(const db::Rows& vessels)
{
    refill(DataCombo1, vessels, QStringLiteral("vesselname"), QStringLiteral("vesselid"));
}

void Form5::LoadGearCombo()
{
    refill(DataCombo2, connection_.query(QStringLiteral("select * from Fishing_gear order by guname")),
           QStringLiteral("guname"), QStringLiteral("gearid"));
}

void Form5::LoadAreaCombo()
{
    // The area's name serves as both the shown text and the key.
    refill(carea, connection_.query(QStringLiteral("select * from fishing_area order by aname")),
           QStringLiteral("aname"), QStringLiteral("aname"));
}

// Reads the ports of the state chosen in cstate by its bound stateid, so cstate must hold its new
// choice before this runs.
void Form5::LoadPortCombo()
{
    refill(comboport,
           connection_.query(QStringLiteral("select * from samplingport where stateid = ? order by samplingname"),
                             {cstate->boundText()}),
           QStringLiteral("samplingname"), QStringLiteral("samplingid"));
}

// An empty text names no state to look up, so clearing the state leaves the old port entries in
// the list.
void Form5::cstate_Change()
{
    if (!cstate->text().isEmpty())
        LoadPortCombo();
}

// Fishing methods belong to a gear, so a new gear replaces the method list. Clearing the gear
// leaves the list as it is.
void Form5::DataCombo2_Change()
{
    if (DataCombo2->text().isEmpty())
        return;
    refill(
        DataCombo4,
        connection_.query(QStringLiteral("select * from Fishing_method where gearid = ?"), {DataCombo2->boundText()}),
        QStringLiteral("methodname"), QStringLiteral("methodid"));
}

// Both vessel lists hold the same rows in the same order, so keeping them on the
// same entry keeps them on the same vessel, even where register ids are shared.
void Form5::DataCombo1_Change()
{
    // The index comparison ends the exchange between the two slots: picking entry 4 here moves
    // combovessel to 4, whose own slot then finds both at 4 and does nothing.
    if (!DataCombo1->text().isEmpty() && combovessel->currentIndex() != DataCombo1->currentIndex())
        combovessel->setCurrentIndex(DataCombo1->currentIndex());
}

void Form5::combovessel_Change()
{
    if (!combovessel->text().isEmpty() && DataCombo1->currentIndex() != combovessel->currentIndex())
        DataCombo1->setCurrentIndex(combovessel->currentIndex());
}

// An empty box is the mark for no operation. The cast returns the number to the qint16 type it had
// in hits_.
std::optional<qint16> Form5::shownOperation() const
{
    if (optid->text().isEmpty())
        return std::nullopt;
    return static_cast<qint16>(optid->text().toInt());
}

// Offers the values of the chosen criterion. The refill is silent and the hits are not touched, so
// the last result stays on show until the next search.
void Form5::Combo1_Click()
{
    const OperationCriterion* criterion = OperationQuery::criterion(Combo1->currentIndex());
    if (!criterion)
        return;
    refill(DataCombo3, connection_.query(criterion->valuesStatement), criterion->shownColumn, criterion->boundColumn);
}

void Form5::Command4_Click()
{
    runSearch(false);
}

void Form5::runSearch(bool afterDelete)
{
    if (DataCombo3->text().isEmpty()) {
        // After a delete the deleted operation must not stay on show.
        if (afterDelete)
            showNoHits();
        return;
    }
    // Criterion and value are read afresh from the search bar, so the search after a delete uses
    // what is chosen now, even if that differs from the search that found the operation.
    const OperationCriterion* criterion = OperationQuery::criterion(Combo1->currentIndex());
    if (!criterion)
        return;
    hits_.clear();
    for (const db::Row& row : connection_.query(OperationQuery::searchNumbers(*criterion),
                                                {criterion->searchValue(DataCombo3->text(), DataCombo3->boundText())}))
        hits_.push_back(static_cast<qint16>(row.column(0).toInt()));
    if (hits_.empty()) {
        showNoHits();
        return;
    }
    Frame1->setEnabled(true);
    // hits_ has to be complete by now, since a move of the navigator reads it through
    // Adodc1_MoveComplete.
    Adodc1->setRowCount(static_cast<int>(hits_.size()));
    Command1->show();
}

void Form5::showNoHits()
{
    hits_.clear();
    Adodc1->setRowCount(0);
    Adodc1->setCaption(QStringLiteral("[No Record]"));
    optid->clear();
    Command1->hide();
    // Clearing optid already leads here through optid_Change, but only if the box held a number.
    // The direct call covers a box that was empty before.
    ClearOperationDisplay();
}

void Form5::Adodc1_MoveComplete()
{
    if (!Adodc1->onRow())
        return;
    // The position counts from 0, so the first of 12 hits reads RESULT: [1 / 12].
    Adodc1->setCaption(QStringLiteral("RESULT: [%1 / %2]").arg(Adodc1->position() + 1).arg(Adodc1->count()));
    const QString number = QString::number(hits_.at(static_cast<size_t>(Adodc1->position())));
    // If a new search lands on the operation already on show, the number stays the same and
    // nothing is read again.
    if (optid->text() != number)
        optid->setText(number);
}

void Form5::optid_Change()
{
    const std::optional<qint16> operation = shownOperation();
    if (!operation) {
        ClearOperationDisplay();
        return;
    }
    // The extra column returns the register id under the name vid, which showOperation reads.
    const db::Rows found =
        connection_.query(OperationQuery::byNumber(QStringLiteral(", vessel.vesselid as vid")), {*operation});
    // A number can outlive its row, because hits_ is refreshed only by a search. The display is
    // then emptied while the navigator keeps its hits.
    if (found.isEmpty()) {
        ClearOperationDisplay();
        return;
    }
    showOperation(found.first());
    ShowCompositionSummary();
    LoadGroupList();
    LoadLengthSpeciesList();
    LoadGonadSpeciesList();
}

void Form5::showOperation(const db::Row& operation)
{
    const auto text = [&operation](const char* column) { return operation.text(QString::fromLatin1(column)); };
    const auto number = [&operation](const char* column) {
        return platform::numberText(operation.value(QString::fromLatin1(column)));
    };
    // The state goes before the port: a changed state makes cstate_Change reload the port list,
    // and the port must be set in the new list.
    cstate->setText(text("statename"));
    comboport->setText(text("samplingname"));
    DTPicker1->setValue(QDate::fromString(text("optdate"), Qt::ISODate));
    // A text other than Day or Night, an empty one included, is shown as Day and Night.
    const QString fishingtime = text("fishingtime");
    if (fishingtime == QLatin1String("Day"))
        Option2->setChecked(true);
    else if (fishingtime == QLatin1String("Night"))
        Option1->setChecked(true);
    else
        Option3->setChecked(true);
    carea->setText(text("aname"));
    Text7->setText(number("lat_dec"));
    Text8->setText(number("lat_min"));
    Text10->setText(number("lon_dec"));
    Text11->setText(number("lon_min"));
    // The gear goes before the method, because DataCombo2_Change refills the method list. In the
    // reverse order the refill would come after the method was set.
    DataCombo2->setText(text("guname"));
    DataCombo1->setText(text("vesselname"));
    DataCombo4->setText(text("methodname"));
    // The name list has put the register id list on this vessel's own entry;
    // looking the id up again could land on another vessel with the same id.
    if (combovessel->text() != text("vid"))
        combovessel->setText(text("vid"));
    Text3->setText(number("bdepth"));
    Text13->setText(number("fdepth"));
    Text14->setText(number("nohaul"));
    Text15->setText(number("dulation"));
    Text16->setText(number("estotal"));
    Text1->setText(text("interviewer"));
    Text5->setPlainText(text("note"));
}

void Form5::ClearOperationDisplay()
{
    // With a number in the box this fires optid_Change, which calls this method again. The inner
    // call finds the box empty, so no further signal follows and the nesting ends after one level.
    optid->clear();
    // The slots tied to these lists ignore an empty text, so clearing them runs no query.
    for (DataCombo* list : {DataCombo1, combovessel, DataCombo2, DataCombo4, carea, cstate, comboport})
        list->clearChoice();
    DTPicker1->setValue(QDate::currentDate());
    for (QLineEdit* edit : {Text7, Text8, Text10, Text11})
        edit->clear();
    Option2->setChecked(true);
    for (QLineEdit* edit : {Text3, Text13, Text14, Text15, Text16, Text1})
        edit->clear();
    Text5->clear();

    Text9->clear();
    Text2->clear();
    InitSummaryGrid();
    InitGroupSpeciesGrid();
    InitLengthGrid();
    InitGonadGrid();

    Command8->setEnabled(false);
    // Each vector is emptied along with its navigator's rows, so currentOf cannot return an item
    // of the former operation. hits_ and Adodc1 are left alone here, so the user can still step to
    // another hit.
    groups_.clear();
    Adodc2->setRowCount(0);
    Adodc2->setCaption(QString());
    lengthSpecies_.clear();
    Adodc3->setRowCount(0);
    Adodc3->setCaption(QString());
    gonadSpecies_.clear();
    Adodc4->setRowCount(0);
    Adodc4->setCaption(QString());
    Text4->clear();

    for (QLineEdit* edit : {tl, bl, fl, sl, bw, gw})
        edit->clear();
    sex->setCurrentIndex(0);
    stage->clearChoice();
    Command7->setEnabled(false);

    // The next class follows from the species that was on show, so it must not carry over to
    // another one.
    nextClass_.reset();
    Label29->clear();
    Frame2->hide();
    Command3->hide();
}

void Form5::Command1_Click()
{
    const std::optional<qint16> operation = shownOperation();
    if (!operation)
        return;
    if (!Prompter::current().question(QStringLiteral("Are you sure to delete all data in this operation?"),
                                      QStringLiteral("CONFIRM")))
        return;
    search::removeOperation(connection_, *operation);
    // Searching again takes the deleted number out of hits_ and the navigator, so that a remaining
    // hit or an empty display replaces it.
    runSearch(true);
}
