/*
 * Runs the form on which one sampled fishing operation is typed in and stored. Form_Load opens the
 * connection and fills the lists, and a choice in one list narrows or mirrors another. SAVE works
 * in a fixed order: the boxes are checked, then the state, its port and the vessel are found or
 * added, and the operation row that refers to them is inserted last. The stored number goes into
 * Module1::curoptid, where the operation picker finds it, until CLEAR or unloading sets it back to
 * 0.
 */
#include "entry/operation_entry.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "db/combo_entries.h"
#include "db/keys.h"
#include "entry/stored_operation.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/date_picker.h"
#include "platform/look.h"
#include "platform/prompter.h"
#include "shell/module1.h"

using platform::DataCombo;
using platform::Prompter;

namespace {

// The window's grid, in twips: one row per field under the heading.
constexpr int firstRowTop = 600;
// With a pitch of 345 and a height of 315, 30 twips stay free between rows; a larger rowHeight
// needs a larger pitch or the controls overlap.
constexpr int rowPitch = 345;
constexpr int rowHeight = 315;
constexpr int labelLeft = 240;
constexpr int indentedLabelLeft = 600;
constexpr int controlLeft = 2880;
// A list ends at 2880 + 3600 = 6480, which leaves 240 twips before the buttons at 6720.
constexpr int listWidth = 3600;
constexpr int boxWidth = 1215;
constexpr int buttonLeft = 6720;
constexpr int windowWidth = 8175;
constexpr int noteHeight = 900;

// Rows count from 1, so row 1 sits at 600 and row 19 at 600 + 18 * 345 = 6810.
constexpr int rowTop(int row)
{
    return firstRowTop + (row - 1) * rowPitch;
}

const QString ERROR = QStringLiteral("ERROR");

// Starts from a copy of the control's own font, so the family stays and, with pointSize left at 0,
// the size too. The caller still has to set the result on the control.
QFont boldFont(const QWidget* control, int pointSize = 0)
{
    QFont font = control->font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

} // namespace

Add::Add(QWidget* parent)
    : Form(parent)
{
    setObjectName(QStringLiteral("Add"));
    setWindowTitle(QStringLiteral("Fishing Information"));
    createControls();
}

// Places the controls by row number, gives the boxes their starting values and connects the
// signals last, once the controls exist. It runs from the constructor, before Form_Load opens the
// connection, so nothing here may query the database.
void Add::createControls()
{
    // The note on row 19 is the lowest control, so the height follows from it: 6810 + 900 + 240 =
    // 7950 twips, the 240 being the bottom margin.
    setFixedSize(platform::twipsSize(windowWidth, rowTop(19) + noteHeight + 240));

    Label2 = control<QLabel>("Label2", 0, 120, windowWidth, 375);
    Label2->setText(QStringLiteral("FISHING OPERATION"));
    Label2->setAlignment(Qt::AlignCenter);
    // Colours and fonts go through the palette and font, not style sheets, which
    // are costly to set up for each control that has one.
    platform::setTextColor(Label2, Qt::red);
    Label2->setFont(boldFont(Label2, 12));

    // The indented rows belong with the row above them: the register id with the vessel, the
    // method with the gear and the port with the state.
    struct RowLabel {
        int row;
        const char* caption;
        bool indented;
    };
    constexpr RowLabel labels[] = {
        {1, " No.", false},
        {2, " Vessel Name", false},
        {3, " Vessel Register id", true},
        {4, " Fishing Gear", false},
        {5, " Fishing Method", true},
        {6, " Fishing Area", false},
        {7, " Landing State/Province", false},
        {8, " Landing Port", true},
        {9, " Sampling Date", false},
        {10, " Latitude", false},
        {11, " Longtitude", false},
        {12, " Fishing time", false},
        {13, " Bottom Depth(Meter)", false},
        {14, " Fishing Depth(Meter)", false},
        {15, " No of haul per Trip(haul)", false},
        {16, " Duration of Trip(days)", false},
        {17, " Total Catch (kg/trip)", false},
        {18, " Recorder", false},
        {19, " Note", false},
    };
    for (const RowLabel& label : labels) {
        const int left = label.indented ? indentedLabelLeft : labelLeft;
        // The width is what is left up to 60 twips before the controls, so both kinds of caption
        // end at 2820: 240 + 2580 and 600 + 2220.
        auto* caption = control<QLabel>("", left, rowTop(label.row), controlLeft - left - 60, rowHeight);
        caption->setObjectName(QStringLiteral("Row%1Label").arg(label.row));
        caption->setText(QString::fromLatin1(label.caption));
    }

    optid = control<QLineEdit>("optid", controlLeft, rowTop(1), boxWidth, rowHeight);
    // The form proposes this number and the user cannot type it. Cmdsave_Click reads it back from
    // the box, so the text must stay a plain number.
    optid->setEnabled(false);
    optid->setAlignment(Qt::AlignCenter);
    platform::setTextColor(optid, Qt::blue);
    optid->setFont(boldFont(optid));

    const auto list = [this](const char* name, int row) {
        return control<DataCombo>(name, controlLeft, rowTop(row), listWidth, rowHeight);
    };
    DataCombo1 = list("DataCombo1", 2);
    combovessel = list("combovessel", 3);
    DataCombo2 = list("DataCombo2", 4);
    DataCombo5 = list("DataCombo5", 5);
    carea = list("carea", 6);
    cstate = list("cstate", 7);
    comboport = list("comboport", 8);

    DTPicker1 = control<platform::DatePicker>("DTPicker1", controlLeft, rowTop(9), 1815, rowHeight);

    // Degrees and minutes: "Dec" box, "Min" box, then the hemisphere.
    const auto position = [this](int row, const char* degrees, const char* minutes, const char* hemisphere,
                                 QLineEdit** degreesBox, QLineEdit** minutesBox) {
        // Offsets count from controlLeft and leave small gaps: the degrees box runs from 390 to
        // 885, the minutes box from 1350 to 1845.
        const int top = rowTop(row);
        control<QLabel>("", controlLeft, top, 375, rowHeight)->setText(QStringLiteral("Dec"));
        *degreesBox = control<QLineEdit>(degrees, controlLeft + 390, top, 495, rowHeight);
        control<QLabel>("", controlLeft + 960, top, 375, rowHeight)->setText(QStringLiteral("Min"));
        *minutesBox = control<QLineEdit>(minutes, controlLeft + 1350, top, 495, rowHeight);
        control<QLabel>("", controlLeft + 1920, top, 255, rowHeight)->setText(QString::fromLatin1(hemisphere));
        (*degreesBox)->setMaxLength(3);
        (*minutesBox)->setMaxLength(2);
        // A palette would round these boxes' corners as the other boxes' are;
        // the style sheet keeps their square white look.
        for (QLineEdit* box : {*degreesBox, *minutesBox})
            box->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    };
    // The hemisphere is a fixed label and not an input: latitudes count as north and longitudes as
    // east.
    position(10, "Text7", "Text8", "N", &Text7, &Text8);
    position(11, "Text10", "Text11", "E", &Text10, &Text11);

    Option2 = control<QRadioButton>("Option2", controlLeft, rowTop(12), 900, rowHeight);
    Option2->setText(QStringLiteral("Day"));
    Option1 = control<QRadioButton>("Option1", controlLeft + 960, rowTop(12), 900, rowHeight);
    Option1->setText(QStringLiteral("Night"));
    Option3 = control<QRadioButton>("Option3", controlLeft + 1920, rowTop(12), 1680, rowHeight);
    Option3->setText(QStringLiteral("Day and Night"));
    // Radio buttons of one parent exclude each other, so with Day checked from the start one of
    // the three stays on, which fishingTime relies on.
    Option2->setChecked(true);

    // A 0 passes the number checks, so a box the user leaves alone does not stop the save, apart
    // from Text16.
    const auto box = [this](const char* name, int row) {
        auto* edit = control<QLineEdit>(name, controlLeft, rowTop(row), boxWidth, rowHeight);
        edit->setText(QStringLiteral("0"));
        return edit;
    };
    Text3 = box("Text3", 13);
    Text13 = box("Text13", 14);
    Text14 = box("Text14", 15);
    Text15 = box("Text15", 16);
    Text16 = box("Text16", 17);
    for (QLineEdit* zero : {Text7, Text8, Text10, Text11})
        zero->setText(QStringLiteral("0"));
    Text1 = control<QLineEdit>("Text1", controlLeft, rowTop(18), listWidth, rowHeight);
    Text5 = control<QPlainTextEdit>("Text5", controlLeft, rowTop(19), listWidth, noteHeight);
    // Tab moves on to the next control instead of putting a tab character into the note.
    Text5->setTabChangesFocus(true);

    Cmdsave = control<QPushButton>("Cmdsave", buttonLeft, rowTop(1) - 30, boxWidth, 345);
    Cmdsave->setText(QStringLiteral("SAVE"));
    Command1 = control<QPushButton>("Command1", buttonLeft, rowTop(2) + 60, boxWidth, 345);
    Command1->setText(QStringLiteral("CLEAR"));

    handle(Cmdsave, &QPushButton::clicked, &Add::Cmdsave_Click);
    handle(Command1, &QPushButton::clicked, &Add::Command1_Click);
    handle(cstate, &DataCombo::Click, &Add::cstate_Click);
    handle(DataCombo2, &DataCombo::Click, &Add::DataCombo2_Click);
    handle(combovessel, &DataCombo::Click, &Add::combovessel_Click);
    handle(DataCombo1, &DataCombo::Click, &Add::DataCombo1_Click);
    handle(comboport, &DataCombo::GotFocus, &Add::comboport_GotFocus);
}

// The connection is opened first because the list queries and ShowNextOperationId run on it. Ports
// and methods are not read here, since they depend on a state and a gear and are read when one is
// chosen.
void Add::Form_Load()
{
    connection_.open(db::Timeout::Command90);
    // comboEntries takes the column to show and then the column to carry as the bound value; here
    // the name is shown and boundText gives the stateid.
    cstate->setEntries(
        db::comboEntries(connection_.query(QStringLiteral("select stateid, statename from state order by statename")),
                         QStringLiteral("statename"), QStringLiteral("stateid")));
    // One read of the vessels fills both vessel lists.
    const db::Rows vessels =
        connection_.query(QStringLiteral("select vesselname, vesselid from vessel order by vesselname"));
    // This list shows the register id and carries the name; DataCombo1, filled below from the same
    // rows, has the two columns the other way round. The bound value of one list is therefore the
    // text of the other.
    combovessel->setEntries(db::comboEntries(vessels, QStringLiteral("vesselid"), QStringLiteral("vesselname")));
    DataCombo2->setEntries(db::comboEntries(
        // Only gears with a method; the correlated form probes the method index
        // once per gear instead of reading every method.
        connection_.query(QStringLiteral("select gearid, guname from Fishing_gear g where exists (select 1 from "
                                         "Fishing_method m where m.gearid = g.gearid) order by guname")),
        QStringLiteral("guname"), QStringLiteral("gearid")));
    // An area is handled without a number: its name is both shown and bound, and insertOperation
    // stores that name.
    carea->setEntries(
        db::comboEntries(connection_.query(QStringLiteral("select aname from fishing_area order by aname")),
                         QStringLiteral("aname"), QStringLiteral("aname")));
    DTPicker1->setValue(QDate::currentDate());
    ShowNextOperationId();
    DataCombo1->setEntries(db::comboEntries(vessels, QStringLiteral("vesselname"), QStringLiteral("vesselid")));
    // This is a starting value; the row stores whatever Text1 holds at SAVE.
    Text1->setText(Module1::curuname);
}

// The number is handed over for as long as this window is loaded; with 0 here, a picker that loads
// later starts without an operation.
void Add::Form_Unload()
{
    Module1::curoptid = 0;
}

// Proposes a number from the largest one stored. Nothing is reserved, so two users can be shown
// the same number; insertOperation settles that at SAVE.
void Add::ShowNextOperationId()
{
    // Shown even past the last number; SAVE refuses it then.
    const db::Rows largest = connection_.query(db::keys::operation.maxSql);
    optid->setText(QString::number(db::followingKey(largest.first().column(0))));
}

// Puts boxes and choices back to their starting values without reading the lists again. A control
// added to the form needs its reset here too, or CLEAR would carry its old value into the next
// operation.
void Add::ResetOperationEntry()
{
    Cmdsave->setEnabled(true);
    carea->clearChoice();
    Text1->setText(Module1::curuname);
    for (QLineEdit* box : {Text3, Text7, Text8, Text10, Text11, Text13, Text14, Text15, Text16})
        box->setText(QStringLiteral("0"));
    Text5->clear();
    Option2->setChecked(true);
    DTPicker1->setValue(QDate::currentDate());
    DataCombo1->clearChoice();
    DataCombo1->setFocus();
    for (DataCombo* list : {comboport, cstate, DataCombo2, DataCombo5, combovessel})
        list->clearChoice();
    // Read anew, because after a save the number in the box is taken and the proposal has to move
    // past it.
    ShowNextOperationId();
}

// Besides emptying the boxes, this withdraws the number handed over, so a sample window opened
// next does not start on the operation saved before.
void Add::Command1_Click()
{
    ResetOperationEntry();
    Module1::curoptid = 0;
}

// The port list is refilled with the ports of the chosen state, found by its bound stateid. With
// no state text the port list is left as it is.
void Add::cstate_Click()
{
    if (cstate->text().isEmpty())
        return;
    comboport->setEntries(db::comboEntries(
        connection_.query(
            QStringLiteral("select samplingid, samplingname from samplingport where stateid = ? order by samplingname"),
            {cstate->boundText()}),
        QStringLiteral("samplingname"), QStringLiteral("samplingid")));
}

// The gear narrows the methods and is not stored itself: the operation row keeps the method's
// number, and checkEntries asks for a method, not for a gear.
void Add::DataCombo2_Click()
{
    if (DataCombo2->text().isEmpty())
        return;
    DataCombo5->setEntries(db::comboEntries(
        connection_.query(QStringLiteral("select methodid, methodname from Fishing_method where gearid = ?"),
                          {DataCombo2->boundText()}),
        QStringLiteral("methodname"), QStringLiteral("methodid")));
}

// The bound value here is the vessel's name, so the other list can be set without a query. An
// empty text is skipped so that it does not blank the name.
void Add::combovessel_Click()
{
    if (!combovessel->text().isEmpty())
        DataCombo1->setText(combovessel->boundText().toString());
}

// The mirror of combovessel_Click: the bound value is the register id, which resolveVessel later
// looks up and addvessel stores.
void Add::DataCombo1_Click()
{
    if (!DataCombo1->text().isEmpty())
        combovessel->setText(DataCombo1->boundText().toString());
}

// This reminds the user and does not move the focus; the refusal itself comes from checkEntries at
// SAVE.
void Add::comboport_GotFocus()
{
    if (cstate->text().isEmpty())
        Prompter::current().message(QStringLiteral(" Please input state first"), ERROR);
}

// A step that fails or is declined ends the save by an early return. Rows added by the resolve
// methods are committed on their own, so a new state stays stored even when the user then answers
// No to the port.
void Add::Cmdsave_Click()
{
    if (!checkEntries())
        return;
    // Refused before anything is written when the numbers have run out.
    const qint16 operation =
        db::checkedKey(static_cast<long long>(platform::leadingNumber(optid->text())), QStringLiteral("operation"));

    // Answering No to adding a state, port or vessel stops here: the operation
    // would otherwise point at a row that does not exist.
    const std::optional<qint16> stateid = resolveState();
    if (!stateid)
        return;
    // The state's number is needed both to search among its ports and to add a new one, so this
    // cannot run before resolveState.
    const std::optional<qint16> portid = resolvePort(*stateid);
    if (!portid)
        return;
    if (!resolveVessel())
        return;

    // The row may have been stored under another number than the one shown, so the box and
    // curoptid take the returned value, not operation.
    const qint16 stored = insertOperation(operation, *portid);
    optid->setText(QString::number(stored));
    Prompter::current().message(QStringLiteral("Insert Complete"));
    Module1::curoptid = stored;
    // Without this, a second click would store the same entries again under another number.
    Cmdsave->setEnabled(false);
}

// Goes through the boxes and stops at the first one refused, so the user gets one message at a
// time. The helpers show it and return false, which lets a check end in one return. They differ in
// what they leave behind: refuse touches no box, refuseAt moves the focus, emptyAndRefuse also
// clears the box, and zeroAndRefuse puts back 0 without moving the focus.
bool Add::checkEntries()
{
    using platform::isNumber;

    const auto refuse = [](const QString& message, const QString& title = QString()) {
        Prompter::current().message(message, title);
        return false;
    };
    const auto refuseAt = [&](QWidget* box, const QString& message, const QString& title = QString()) {
        refuse(message, title);
        box->setFocus();
        return false;
    };
    const auto emptyAndRefuse = [&](QLineEdit* box, const QString& message, const QString& title = QString()) {
        refuse(message, title);
        box->clear();
        box->setFocus();
        return false;
    };
    const auto zeroAndRefuse = [&](QLineEdit* box, const QString& message) {
        refuse(message);
        box->setText(QStringLiteral("0"));
        return false;
    };
    // The bounds are checked on the amount, the number the insert stores: a text
    // such as "\u00a099" or "\u221250" has no leading number but is stored as one.
    const auto outside = [](QLineEdit* box, double low, double high) {
        // Both bounds are accepted: with 0 and 60, a value of 60 passes and 60.5 does not.
        const double value = platform::amount(box->text());
        return value < low || value > high;
    };

    if (cstate->text().isEmpty())
        return refuseAt(cstate, QStringLiteral("please select state  first!"), ERROR);
    if (comboport->text().isEmpty())
        return refuseAt(comboport, QStringLiteral("please select sammpling port!"), ERROR);
    if (carea->text().isEmpty())
        return refuseAt(carea, QStringLiteral("please select fishing area"), ERROR);
    if (combovessel->text().isEmpty())
        return refuseAt(combovessel, QStringLiteral("please select vessel"), ERROR);
    if (!isNumber(Text7->text()) || !isNumber(Text8->text()))
        return refuse(QStringLiteral("Please input latitude in number"));
    if (outside(Text7, 0, 25))
        return emptyAndRefuse(Text7, QStringLiteral("Dec of Latitude between 0-25"), ERROR);
    if (outside(Text8, 0, 60))
        return emptyAndRefuse(Text8, QStringLiteral("Min of Latitude between 0-60"), ERROR);
    // A longitude of 0 degrees means none was given.
    const double longitude = platform::amount(Text10->text());
    // So 0 passes, 91 and 126 are refused, and 92 and 125 themselves pass.
    if ((longitude < 92 && longitude != 0) || longitude > 125)
        return emptyAndRefuse(Text10, QStringLiteral("Dec of Longtitude between 92-125"), ERROR);
    if (outside(Text11, 0, 60))
        return emptyAndRefuse(Text11, QStringLiteral("Min of Longtitude between 0-60"), ERROR);
    if (!isNumber(Text10->text()) || !isNumber(Text11->text()))
        return refuse(QStringLiteral("Please input longtitude in number"));
    // The bottom depth is checked like the fishing depth: the row cannot store a text.
    for (QLineEdit* depth : {Text3, Text13})
        if (!isNumber(depth->text()))
            return zeroAndRefuse(depth, QStringLiteral("Please input depth of water (Meter) in number"));
    if (!isNumber(Text14->text()))
        return zeroAndRefuse(Text14, QStringLiteral("Please input number of haul/trip  in number"));
    if (!isNumber(Text15->text()))
        return zeroAndRefuse(Text15, QStringLiteral("Please input dulation of trip  in number"));
    // The text 0 is the starting value, so an untouched box counts as not filled in.
    if (Text16->text() == QLatin1String("0") || !isNumber(Text16->text()))
        return emptyAndRefuse(Text16, QStringLiteral("Please input Estimate Total Catch(kg/trip)"));
    if (DataCombo5->text().isEmpty())
        return refuseAt(DataCombo5, QStringLiteral("Please select fushing method"));
    return true;
}

// The text goes into the operation row as it stands, and the picker later shows it unchanged.
// Option3 is not asked: when neither Day nor Night is on, it is the one left.
QString Add::fishingTime() const
{
    if (Option2->isChecked())
        return QStringLiteral("Day");
    if (Option1->isChecked())
        return QStringLiteral("Night");
    return QStringLiteral("Day and Night");
}

// Gives the number of the state named in the list, adding the state first when it is not stored.
// The result is empty when the user declines or the added row cannot be read back, and the save
// then ends.
std::optional<qint16> Add::resolveState()
{
    const QString name = cstate->text();
    const db::Rows stored = statesNamed(name);
    // The row found by name, not the key the list remembered: a state removed and
    // added again meanwhile has a new number.
    if (!stored.isEmpty())
        return static_cast<qint16>(stored.first().value(QStringLiteral("stateid")).toInt());
    if (!AddState(name))
        return std::nullopt;
    // AddState reports only whether it succeeded, so the new number is read back by name. A 0
    // means that no row was found and must not reach the port as a key.
    const qint16 stateid = getstateid(name);
    return stateid == 0 ? std::nullopt : std::optional<qint16>(stateid);
}

// Searches by name and state together, so a port of the same name in another state is not taken
// for this one.
std::optional<qint16> Add::resolvePort(qint16 stateid)
{
    const QString name = comboport->text();
    const db::Rows stored = connection_.query(
        QStringLiteral("select samplingid from samplingport where samplingname = ? and stateid = ?"), {name, stateid});
    if (!stored.isEmpty())
        return static_cast<qint16>(stored.first().value(QStringLiteral("samplingid")).toInt());
    if (!AddSampling(name, stateid))
        return std::nullopt;
    const qint16 portid = getsamplingid(cstate->text(), name);
    return portid == 0 ? std::nullopt : std::optional<qint16>(portid);
}

// A vessel is recognised by its register id alone. When the id is stored, the || stops there and
// no question is asked; otherwise the texts of the two vessel lists make the new row.
bool Add::resolveVessel()
{
    const db::Rows stored =
        connection_.query(QStringLiteral("select vesselid from vessel where vesselid = ?"), {combovessel->text()});
    return !stored.isEmpty() || addvessel(DataCombo1->text(), combovessel->text());
}

// One value is passed for two placeholders, because the new key takes the first. A result of 0
// means that no row was added.
bool Add::AddState(const QString& name)
{
    return connection_.insertWithNewKeyThenConfirm(
               db::keys::state, QStringLiteral("insert into state values (?, ?)"), {name},
               QStringLiteral("Are you sure to insert state '") + name + QLatin1Char('\''),
               QStringLiteral("Confirm")) != 0;
}

// Unlike statesNamed this shows a message when the state is missing, so resolveState calls it
// after an insert, when a row is expected.
qint16 Add::getstateid(const QString& name)
{
    return firstNumberOrNoRecord(statesNamed(name), QStringLiteral("stateid"));
}

db::Rows Add::statesNamed(const QString& name) const
{
    return connection_.query(QStringLiteral("select stateid from state where statename = ?"), {name});
}

qint16 Add::firstNumberOrNoRecord(const db::Rows& found, const QString& column)
{
    if (found.isEmpty()) {
        Prompter::current().message(QStringLiteral("No Record"));
        return 0;
    }
    return static_cast<qint16>(found.first().value(column).toInt());
}

// The new key fills the first placeholder here too. The statement names no columns, so name and
// stateid must follow the column order of samplingport.
bool Add::AddSampling(const QString& name, qint16 stateid)
{
    return connection_.insertWithNewKeyThenConfirm(
               db::keys::port, QStringLiteral("insert into samplingport values (?, ?, ?)"), {name, stateid},
               QStringLiteral("Are you sure to insert sampling port '") + name + QLatin1Char('\''),
               QStringLiteral("Confirm")) != 0;
}

// Joins through the state's name, so the caller needs no stateid. resolvePort uses it to learn the
// number that AddSampling does not hand back.
qint16 Add::getsamplingid(const QString& statename, const QString& portname)
{
    const db::Rows found = connection_.query(
        QStringLiteral("select p.samplingid from samplingport p inner join state s on p.stateid = s.stateid "
                       "where p.samplingname = ? and s.statename = ?"),
        {portname, statename});
    return firstNumberOrNoRecord(found, QStringLiteral("samplingid"));
}

// The register id comes from the user, so no new key is drawn as for states and ports.
bool Add::addvessel(const QString& vesselname, const QString& vesselid)
{
    // The row carries the name too, so the operation (which refers to its vessel
    // by name) joins to it.
    return connection_.executeThenConfirm(
        QStringLiteral("insert into vessel (vesselname, vesselid) values (?, ?)"), {vesselname, vesselid},
        QStringLiteral("Are you sure to insert this fishing vessel? "), QStringLiteral("Confirm"));
}

// Checking the number, drawing another and inserting run within one transaction. If 41 was shown
// but is stored by now, this row gets a new key and the stored 41 is left alone.
qint16 Add::insertOperation(qint16 operation, qint16 portid)
{
    using platform::toNumber;
    db::Transaction transaction(connection_);
    // Another program may have stored an operation under the number shown since
    // it was proposed; the operation then takes the next free one.
    if (entry::operationStored(connection_, operation))
        operation = connection_.newKey(db::keys::operation);
    // The statement names no columns, so the eighteen values must stay in the column order of
    // fishoperation. The port and method go in by number, the vessel and area by name.
    transaction.exec(
        QStringLiteral("insert into fishoperation values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {
            operation,
            portid,
            Text1->text(),
            DTPicker1->value(),
            DataCombo5->boundText(),
            toNumber(Text7->text()),
            toNumber(Text8->text()),
            toNumber(Text10->text()),
            toNumber(Text11->text()),
            toNumber(Text3->text()),
            toNumber(Text13->text()),
            fishingTime(),
            toNumber(Text14->text()),
            toNumber(Text15->text()),
            toNumber(Text16->text()),
            Text5->toPlainText(),
            DataCombo1->text(),
            carea->boundText(),
        });
    // The number is returned after the commit, so the caller does not hand over one whose row was
    // not stored.
    transaction.commit();
    return operation;
}
