/*
 * Provides the tab page that finds a stored operation and shows its details for the window that
 * hosts it. A criterion fills the value list, the search collects operation numbers in hits_, and
 * the navigator's moves put one of them into Label5, which holds the current number. A new number
 * loads the details and calls the host's RefreshSampleLists; another criterion or value empties
 * them and calls ResetSampleGrids. After construction load must run, and with a number in
 * Module1::curoptid it shows that operation and locks the search.
 */
#include "entry/operation_picker.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "db/combo_entries.h"
#include "db/connection.h"
#include "entry/operation_query.h"
#include "entry/stored_operation.h"
#include "platform/conversions.h"
#include "platform/data_combo.h"
#include "platform/failure.h"
#include "platform/look.h"
#include "platform/record_navigator.h"
#include "platform/twips.h"
#include "shell/module1.h"

using platform::twipsRect;

namespace {

// The controls are placed in twips from the tab control's top left corner, tab
// strip included; the page starts below the strip.
constexpr int pageLeft = 30;
constexpr int pageTop = 345;

constexpr int tabWidth = 4335;
constexpr int firstRowTop = 1920;
// The pitch of 360 less the rowHeight of 315 leaves 45 twips between rows.
constexpr int rowPitch = 360;
constexpr int captionLeft = 120;
constexpr int captionWidth = 2055;
constexpr int valueLeft = 2280;
constexpr int valueWidth = 1935;
constexpr int rowHeight = 315;

// The order is shared: detailCaptions, a host's valueLabelNames and OperationDetail are indexed by
// these values, and the rows are stacked by them. A new entry goes before DetailCount and needs
// its caption and label name at the same place in those lists.
enum Detail {
    Vessel,
    Gear,
    Method,
    Area,
    State,
    Port,
    Date,
    FishingTime,
    Latitude,
    Longitude,
    BottomDepth,
    FishingDepth,
    Hauls,
    Duration,
    TotalCatch,
    Recorder,
    Note,
    DetailCount
};

// Caption of each value row, in row order; the operation number's row comes first.
const char* const detailCaptions[DetailCount] = {
    " Vessel",
    " Fishing Gear",
    " Fishing Method",
    " Fishing area",
    " Landing State/Province",
    " Sampling Port",
    " Date",
    " Fishing time",
    " Latitude",
    " Longtitude",
    " Bottom Depth(Meter)",
    " Fishing Depth(Meter)",
    " No of haul/Trip",
    " Duration of Trip(days)",
    " Estimate Total Catch(kg)",
    " Recorder",
    " Note",
};

// Turns tab control coordinates into page coordinates: a caption at 120, 1920 lands at 90, 1575.
// It is for children of page_; what sits inside Frame3 is placed with twipsRect from the frame's
// own corner.
QRect placed(int left, int top, int width, int height)
{
    return twipsRect(left - pageLeft, top - pageTop, width, height);
}

// A magnifying glass for the search button, drawn rather than shipped.
QIcon searchIcon()
{
    QPixmap picture(32, 32);
    // A new pixmap has undefined content, so it is cleared before anything is painted on it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 3.5));
    painter.setBrush(QColor(0xd8, 0xec, 0xff));
    painter.drawEllipse(QRectF(4, 4, 17, 17));
    painter.setPen(QPen(QColor(0x20, 0x40, 0x80), 5, Qt::SolidLine, Qt::RoundCap));
    // The handle starts just outside the lens, whose edge lies near 18.5 on the diagonal.
    painter.drawLine(QPointF(19, 19), QPointF(28, 28));
    return QIcon(picture);
}

// Text that does not read as an ISO date is shown as it was stored rather than dropped.
QString dateText(const QString& stored)
{
    const QDate day = QDate::fromString(stored, Qt::ISODate);
    return day.isValid() ? platform::shortDate(day) : stored;
}

// name() gives the colour as #rrggbb, which a style sheet reads, for example #ffffc0 for the
// values of form10.
QString labelStyle(const QColor& background)
{
    return QStringLiteral("QLabel { background-color: %1; color: black; }").arg(background.name());
}

} // namespace

// A host is described by data, so the windows share the picker's code and differ in names, sizes
// and colours. valueLabelNames follows the order of Detail: here Label6 is the vessel and Label38
// the note.
OperationPickerHost OperationPickerHost::form10()
{
    OperationPickerHost host;
    host.valueListName = QStringLiteral("DataCombo1");
    host.searchButtonName = QStringLiteral("Command1");
    host.tabHeight = 9015;
    host.valueColour = QColor(0xff, 0xff, 0xc0);
    host.numberCaption = QStringLiteral(" Fishing operation no.");
    host.valueLabelNames = {"Label6",  "Label8",  "Label41", "Label9",  "Label18", "Label19",
                            "Label27", "Label28", "Label47", "Label48", "Label32", "Label33",
                            "Label34", "Label35", "Label36", "Label37", "Label38"};
    // The note row starts at 1920 + 17 * 360 = 8040 and so ends at 8835, inside the tab height of
    // 9015.
    host.noteHeight = 795;
    host.chooseFirstCriterionAtLoad = true;
    return host;
}

// noteHeight and chooseFirstCriterionAtLoad keep the struct's defaults. The label names are not
// those of form10: Label6 is the note here, not the vessel.
OperationPickerHost OperationPickerHost::form4()
{
    OperationPickerHost host;
    host.valueListName = QStringLiteral("DataCombo2");
    host.searchButtonName = QStringLiteral("Command7");
    host.tabHeight = 8895;
    host.valueColour = QColor(0xc0, 0xc0, 0x00);
    host.numberCaption = QStringLiteral(" Fishing Information No.");
    host.valueLabelNames = {"Label10", "Label8",  "Label4",  "Label7",  "Label18", "Label19",
                            "Label27", "Label28", "Label47", "Label48", "Label32", "Label33",
                            "Label34", "Label35", "Label36", "Label37", "Label6"};
    return host;
}

// Starts from form4, so a change made there reaches this window too, apart from the value colour.
OperationPickerHost OperationPickerHost::form3()
{
    OperationPickerHost host = form4();
    host.valueColour = QColor(0xff, 0xe0, 0xc0);
    return host;
}

// Builds the controls and runs no statement; the first query comes with load or a user's action.
OperationPicker::OperationPicker(OperationPickerHost host, const db::Connection& connection, QWidget* parent)
    : QTabWidget(parent)
    , host_(std::move(host))
    , connection_(connection)
{
    createControls();
}

// Signals and the press filter reach their handlers through here, so that platform::guarded
// surrounds the whole handler. Qt does not support exceptions that leave a slot or an event
// handler.
template <typename Handler> void OperationPicker::guardedSlot(Handler handler)
{
    platform::guarded([&] { (this->*handler)(); });
}

void OperationPicker::createControls()
{
    setObjectName(QStringLiteral("SSTab1"));
    setGeometry(twipsRect(120, 120, tabWidth, host_.tabHeight));
    page_ = new QWidget;
    addTab(page_, QStringLiteral("Fishing Operation"));

    Frame3 = new QGroupBox(QStringLiteral("Search"), page_);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setGeometry(placed(120, 360, 4095, 1455));

    Combo1 = new QComboBox(Frame3);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setGeometry(twipsRect(240, 240, 3015, 330));
    // Items are added in the order of criteria(), because the handlers look a criterion up by the
    // item's index.
    for (const OperationCriterion& criterion : OperationQuery::criteria())
        Combo1->addItem(criterion.item);
    // Adding the first item to an empty combo box selects it, so that choice is taken back until
    // load or the user makes one.
    Combo1->setCurrentIndex(-1);

    PickerValues = new platform::DataCombo(Frame3);
    PickerValues->setObjectName(host_.valueListName);
    PickerValues->setGeometry(twipsRect(240, 600, 3015, 330));
    PickerValues->installEventFilter(this);

    SearchOperations = new QPushButton(Frame3);
    SearchOperations->setObjectName(host_.searchButtonName);
    SearchOperations->setGeometry(twipsRect(3360, 240, 615, 615));
    SearchOperations->setIcon(searchIcon());
    SearchOperations->setIconSize(QSize(28, 28));
    SearchOperations->setToolTip(QStringLiteral("Search"));

    Adodc3 = new platform::RecordNavigator(Frame3);
    Adodc3->setObjectName(QStringLiteral("Adodc3"));
    Adodc3->setGeometry(twipsRect(240, 960, 3735, 330));

    const auto caption = [this](const QString& text, int top, int height) {
        auto* label = new QLabel(text, page_);
        label->setGeometry(placed(captionLeft, top, captionWidth, height));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    caption(host_.numberCaption, firstRowTop, 255);
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPointSizeF(14.25);
    numberFont.setBold(true);
    Label5 = new platform::FittedLabel(numberFont, page_);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(placed(valueLeft, firstRowTop, valueWidth, 375));
    Label5->setStyleSheet(QStringLiteral("QLabel { color: #0000ff; }"));

    for (int detail = 0; detail < DetailCount; ++detail) {
        // The first row belongs to the operation number, hence the + 1: Vessel lies at 1920 + 360
        // = 2280.
        const int top = firstRowTop + (detail + 1) * rowPitch;
        const int height = detail == Note ? host_.noteHeight : rowHeight;
        QLabel* captionLabel = caption(QString::fromLatin1(detailCaptions[detail]), top, rowHeight);
        captionLabel->setStyleSheet(labelStyle(QColor(0xc0, 0xc0, 0xc0)));
        if (detail == State)
            captionLabel->setToolTip(QStringLiteral("Sampling Location"));

        QLabel* value = nullptr;
        if (detail == Vessel) {
            // A Thai face for Thai vessel names.
            QFont vesselFont(QStringLiteral("CordiaUPC"));
            vesselFont.setPointSize(12);
            vesselFont.setBold(true);
            value = new platform::FittedLabel(vesselFont, page_);
        } else {
            value = new QLabel(page_);
        }
        value->setObjectName(host_.valueLabelNames[static_cast<size_t>(detail)]);
        value->setGeometry(placed(valueLeft, top, valueWidth, height));
        value->setFrameShape(QFrame::Box);
        value->setLineWidth(1);
        value->setAlignment(Qt::AlignLeft | (detail == Note ? Qt::AlignTop : Qt::AlignVCenter));
        value->setWordWrap(detail == Note);
        value->setStyleSheet(labelStyle(host_.valueColour));
        OperationDetail[static_cast<size_t>(detail)] = value;
    }

    // activated comes from a choice by the user, not from setCurrentIndex, which is why load calls
    // Combo1_Click itself.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this,
            [this] { guardedSlot(&OperationPicker::Combo1_Click); });
    connect(PickerValues, &platform::DataCombo::Click, this,
            [this] { guardedSlot(&OperationPicker::PickerValues_Click); });
    connect(SearchOperations, &QPushButton::clicked, this,
            [this] { guardedSlot(&OperationPicker::SearchOperations_Click); });
    connect(Adodc3, &platform::RecordNavigator::moveComplete, this,
            [this] { guardedSlot(&OperationPicker::Adodc3_MoveComplete); });
}

// A disabled Frame3 disables its children too, so a press while the search is locked leaves the
// operation on display.
bool OperationPicker::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the value list (its button or its text) blanks the operation
    // shown, before the list opens.
    if (watched == PickerValues && event->type() == QEvent::MouseButtonPress && PickerValues->isEnabled())
        guardedSlot(&OperationPicker::PickerValues_Click);
    // The press is passed on and not consumed, or the list would no longer open.
    return QTabWidget::eventFilter(watched, event);
}

// The criterion comes first because Combo1_Click empties the display and would wipe a number
// handed over before it. It runs directly, not through guardedSlot, so a failure reaches load's
// caller.
void OperationPicker::load()
{
    if (host_.chooseFirstCriterionAtLoad) {
        Combo1->setCurrentIndex(0);
        Combo1_Click();
    }
    if (Module1::curoptid != 0) {
        setOperationKey(QString::number(Module1::curoptid));
        // Kept apart from entryLock_, so that a later setSearchLocked(false) does not open the
        // search while an operation is handed over.
        handOverLock_ = true;
    } else {
        setOperationKey(QString());
    }
    updateFrame();
}

QString OperationPicker::operationKey() const
{
    return Label5->text();
}

// An empty label gives 0, since toInt returns 0 for text that is not a number.
qint16 OperationPicker::operation() const
{
    return static_cast<qint16>(operationKey().toInt());
}

// Asks the database afresh, as the row may have gone since it was shown; without a number the &&
// saves the query.
bool OperationPicker::operationStored() const
{
    return hasOperation() && entry::operationStored(connection_, operation());
}

void OperationPicker::setSearchLocked(bool locked)
{
    entryLock_ = locked;
    updateFrame();
}

// Either lock alone disables the frame and with it the lists, the button and the navigator; both
// must be off for a search.
void OperationPicker::updateFrame()
{
    Frame3->setEnabled(!handOverLock_ && !entryLock_);
}

// The operation and value on display belong to the former criterion, so they go before the new
// values are read.
void OperationPicker::Combo1_Click()
{
    ClearOperationDisplay();
    PickerValues->clearChoice();
    const OperationCriterion* criterion = OperationQuery::criterion(Combo1->currentIndex());
    if (!criterion)
        return;
    // The criterion names both columns, so a list can show one column and carry another for the
    // search.
    PickerValues->setEntries(db::comboEntries(connection_.query(criterion->valuesStatement), criterion->shownColumn,
                                              criterion->boundColumn));
}

void OperationPicker::PickerValues_Click()
{
    ClearOperationDisplay();
}

// Without a value or a criterion nothing is searched and the hits of the last search stay.
// Otherwise hits_ is replaced as a whole, even by an empty result.
void OperationPicker::SearchOperations_Click()
{
    if (PickerValues->text().isEmpty())
        return;
    const OperationCriterion* criterion = OperationQuery::criterion(Combo1->currentIndex());
    if (!criterion)
        return;
    // searchValue is given both the text and the bound value and returns the one parameter the
    // statement takes.
    const db::Rows found = connection_.query(OperationQuery::searchNumbers(*criterion),
                                             {criterion->searchValue(PickerValues->text(), PickerValues->boundText())});
    hits_.clear();
    hits_.reserve(static_cast<size_t>(found.count()));
    for (const db::Row& hit : found)
        hits_.push_back(static_cast<qint16>(hit.column(0).toInt()));
    // hits_ must be complete before this call, because Adodc3_MoveComplete uses the navigator's
    // position as an index into it.
    Adodc3->setRowCount(static_cast<int>(hits_.size()));
    if (hits_.empty())
        Adodc3->setCaption(QStringLiteral("[No Record]"));
}

// The position counts from 0 and the caption from 1: position 0 of 5 hits reads Result 1 Of 5. Off
// a row, or past the end of hits_, the number shown stays.
void OperationPicker::Adodc3_MoveComplete()
{
    if (!Adodc3->onRow() || Adodc3->position() >= static_cast<int>(hits_.size()))
        return;
    Adodc3->setCaption(QStringLiteral("Result %1 Of %2").arg(Adodc3->position() + 1).arg(Adodc3->count()));
    setOperationKey(QString::number(hits_[static_cast<size_t>(Adodc3->position())]));
}

// The same number again is ignored and costs no query. ClearOperationDisplay empties the label, so
// after it the same hit counts as new and is loaded once more.
void OperationPicker::setOperationKey(const QString& key)
{
    if (Label5->text() == key)
        return;
    // Set before loading, since LoadOperation reads the number from the label.
    Label5->setText(key);
    LoadOperation();
}

// An empty number ends here, so neither the details nor the host's lists are touched.
void OperationPicker::LoadOperation()
{
    if (!hasOperation())
        return;
    const db::Rows found = connection_.query(OperationQuery::byNumber(), {operation()});
    if (found.isEmpty()) {
        // Removed since it was found, or one of its reference rows was: show no
        // details of an earlier operation beside this number, and let the window
        // list this number's samples (none, or those of an operation that is
        // stored but cannot be shown).
        showDetail(std::vector<QString>(DetailCount));
    } else {
        const db::Row& row = found.first();
        // Texts are placed by their Detail index, so the order of the assignments does not matter
        // and a detail not assigned stays blank.
        std::vector<QString> texts(DetailCount);
        texts[State] = row.text(QStringLiteral("statename"));
        texts[Port] = row.text(QStringLiteral("samplingname"));
        texts[Date] = dateText(row.text(QStringLiteral("optdate")));
        texts[Vessel] = row.text(QStringLiteral("vesselname"));
        texts[Gear] = row.text(QStringLiteral("guname"));
        // Degrees and minutes stand side by side, such as Dec 12 Min 30, and are not combined into
        // one number.
        texts[Latitude] = QStringLiteral("Dec ") + platform::numberText(row.value(QStringLiteral("lat_dec"))) +
            QStringLiteral(" Min ") + platform::numberText(row.value(QStringLiteral("lat_min")));
        texts[Longitude] = QStringLiteral("Dec ") + platform::numberText(row.value(QStringLiteral("lon_dec"))) +
            QStringLiteral(" Min ") + platform::numberText(row.value(QStringLiteral("lon_min")));
        texts[FishingTime] = row.text(QStringLiteral("fishingtime"));
        texts[Area] = row.text(QStringLiteral("aname"));
        texts[BottomDepth] = platform::numberText(row.value(QStringLiteral("bdepth")));
        texts[FishingDepth] = platform::numberText(row.value(QStringLiteral("fdepth")));
        texts[Hauls] = platform::numberText(row.value(QStringLiteral("nohaul")));
        texts[Duration] = platform::numberText(row.value(QStringLiteral("dulation")));
        texts[TotalCatch] = platform::numberText(row.value(QStringLiteral("estotal")));
        texts[Recorder] = row.text(QStringLiteral("interviewer"));
        texts[Note] = row.text(QStringLiteral("note"));
        texts[Method] = row.text(QStringLiteral("methodname"));
        showDetail(texts);
    }
    // Called last, and for a missing row too, so the callback finds the new number and details in
    // place. A host may leave it unset.
    if (host_.RefreshSampleLists)
        host_.RefreshSampleLists();
}

// texts must hold DetailCount entries, as it is indexed without a check; that many empty strings
// blank the rows.
void OperationPicker::showDetail(const std::vector<QString>& texts)
{
    for (int detail = 0; detail < DetailCount; ++detail)
        OperationDetail[static_cast<size_t>(detail)]->setText(texts[static_cast<size_t>(detail)]);
}

// hits_ and the navigator's row count are kept, so a later move can still bring back a number from
// the last search.
void OperationPicker::ClearOperationDisplay()
{
    showDetail(std::vector<QString>(DetailCount));
    Label5->clear();
    if (host_.ResetSampleGrids)
        host_.ResetSampleGrids();
    // The caption would otherwise go on naming a result beside an empty display.
    Adodc3->setCaption(QString());
}
