// The search window's length frequency tab: the length samples of the operation
// on show, one species at a time, with the sample weight's correction, further
// classes after the last stored one, and the removal of a species' sample.

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "entry/composition_records.h"
#include "entry/length_records.h"
#include "platform/conversions.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "search/search_look.h"
#include "search/search_window.h"

using platform::Prompter;
using search_look::GridColumn;

namespace {

const std::initializer_list<GridColumn> classColumns = {{"Lower(cm.)", 1500, Qt::AlignHCenter},
                                                        {"Upper(cm.)", 1500, Qt::AlignHCenter},
                                                        {"Mid-length(cm.)", 1500, Qt::AlignHCenter},
                                                        {"Frequency", 1500, Qt::AlignHCenter}};

const QString ERROR = QStringLiteral("ERROR");

// Whether a weight has a number to store: the whole text is one for the system's
// parser ("1,000"), or the text begins with one ("2.5kg").
bool hasNumber(const QString& text)
{
    // Accepts a sign, spaces and a decimal point ahead of the first digit, so "2.5kg" and "- .5"
    // pass while "kg2" and a lone "." fail. It is static so that the pattern is built once.
    static const QRegularExpression leadingDigits(QStringLiteral("^\\s*[+-]?\\s*\\.?\\d"));
    return platform::isNumber(text) || leadingDigits.match(text).hasMatch();
}

} // namespace

// Builds the tab with the delete button and the frame for adding a class hidden; both appear when
// Adodc3_MoveComplete shows a species.
void Form5::createLengthTab(QWidget* tab)
{
    Adodc3 = control<platform::RecordNavigator>("Adodc3", 120, 120, 6300, 330, tab);
    Command3 = control<QPushButton>("Command3", 6540, 120, 450, 330, tab);
    Command3->setText(QStringLiteral("x"));
    Command3->setStyleSheet(QStringLiteral("QPushButton { background: red; }"));
    Command3->hide();

    control<QLabel>("", 120, 570, 1920, 255, tab)->setText(QStringLiteral("Sample weight (kg.)"));
    Text2 = control<QLineEdit>("Text2", 2060, 540, 1000, 315, tab);
    Command10 = control<QPushButton>("Command10", 3120, 520, 900, 360, tab);
    Command10->setText(QStringLiteral("Update"));
    control<QLabel>("", 4140, 570, 1400, 255, tab)->setText(QStringLiteral("Class Interval"));
    Text9 = control<QLineEdit>("Text9", 5580, 540, 840, 315, tab);
    // The interval belongs to the species in the fish table and cannot be edited here. The box is
    // more than display, though: ShowLengthClasses and Command5_Click read the interval back from
    // its text.
    Text9->setEnabled(false);

    MSHFlexGrid3 = control<platform::FlexGrid>("MSHFlexGrid3", 120, 960, 6300, 3240, tab);

    // The labels, the frequency box and the ADD button below have this frame as parent, so hiding
    // or showing it takes them along.
    Frame2 = control<QGroupBox>("Frame2", 6600, 960, 4000, 1300, tab);
    Label26 = control<QLabel>("Label26", 120, 300, 1900, 255, Frame2);
    Label26->setText(QStringLiteral("Lower-Upper Length"));
    Label29 = control<QLabel>("Label29", 2100, 300, 1455, 255, Frame2);
    Label29->setStyleSheet(QStringLiteral("QLabel { background: white; color: red; }"));
    Text6 = control<QLineEdit>("Text6", 120, 660, 2000, 375, Frame2);
    Command5 = control<QPushButton>("Command5", 2250, 660, 1300, 375, Frame2);
    Command5->setText(QStringLiteral("ADD"));
    Frame2->hide();

    handle(Adodc3, &platform::RecordNavigator::moveComplete, &Form5::Adodc3_MoveComplete);
    handle(Command5, &QPushButton::clicked, &Form5::Command5_Click);
    handle(Command10, &QPushButton::clicked, &Form5::Command10_Click);
    handle(Command3, &QPushButton::clicked, &Form5::Command3_Click);
}

void Form5::InitLengthGrid()
{
    search_look::fill(MSHFlexGrid3, classColumns, {});
}

// Lists the species that have a row in the given sample table for the operation, in the order of
// that table's rowid. The gonad tab uses it too. A sample whose spid has no row in fish is left
// out by the inner join.
std::vector<Form5::Species> Form5::speciesOf(const QString& sampleTable, qint16 operation) const
{
    std::vector<Species> species;
    const db::Rows rows = connection_.query(
        QStringLiteral("select fish.fishno, ") + speciesNameSql +
            QStringLiteral(" as Species from fish inner join %1 on fish.fishno = %1.spid where %1.optid = ? "
                           "order by %1.rowid")
                .arg(sampleTable),
        {operation});
    for (const db::Row& row : rows)
        species.push_back(
            {static_cast<qint16>(row.value(QStringLiteral("fishno")).toInt()), row.text(QStringLiteral("Species"))});
    return species;
}

// Rereads the species with a length sample in the operation on show and hands their number to the
// navigator. With no operation on show nothing changes.
void Form5::LoadLengthSpeciesList()
{
    const std::optional<qint16> operation = shownOperation();
    if (!operation)
        return;
    lengthSpecies_ = speciesOf(QStringLiteral("length"), *operation);
    // No species is left to show, so the traces of the last one go: its weight, interval and
    // classes, the delete button, the frame and the pending next class.
    if (lengthSpecies_.empty()) {
        Adodc3->setRowCount(0);
        Adodc3->setCaption(QString());
        Text9->clear();
        InitLengthGrid();
        Text2->clear();
        Command3->hide();
        Frame2->hide();
        nextClass_.reset();
        Label29->clear();
        Text6->clear();
        return;
    }
    // Follows the filling of lengthSpecies_, because the move handler picks its species from that
    // list.
    Adodc3->setRowCount(static_cast<int>(lengthSpecies_.size()));
}

const Form5::Species* Form5::currentLengthSpecies() const
{
    return currentOf(Adodc3, lengthSpecies_);
}

// Shows the current species: the weight from its sample, the interval from the fish table, then
// the classes. The order matters, since ShowLengthClasses computes the next class from the
// interval in Text9 and would otherwise use that of the species shown before.
void Form5::Adodc3_MoveComplete()
{
    const Species* species = currentLengthSpecies();
    if (!species)
        return;
    Adodc3->setCaption(
        QStringLiteral("Species %1 / %2 %3").arg(Adodc3->position() + 1).arg(Adodc3->count()).arg(species->name));
    const db::Rows sample = connection_.query(QStringLiteral("select weight from length where optid = ? and spid = ?"),
                                              {*shownOperation(), species->fishno});
    Text2->setText(sample.isEmpty() ? QString() : platform::numberText(sample.first().value(QStringLiteral("weight"))));
    const db::Rows fish =
        connection_.query(QStringLiteral("select classinterval from fish where fishno = ?"), {species->fishno});
    Text9->setText(fish.isEmpty() ? QString()
                                  : platform::numberText(fish.first().value(QStringLiteral("classinterval"))));
    ShowLengthClasses();
    Command3->show();
    // The frame appears even when the species has no stored class; Command5_Click then answers
    // with a message instead of adding one.
    Frame2->show();
}

// Fills the grid with the stored classes of the current species and prepares the one that can be
// added next. It runs on a move to a species and again after an added class, so nextClass_ keeps
// up with the table.
void Form5::ShowLengthClasses()
{
    const Species* species = currentLengthSpecies();
    if (!species)
        return;
    // Sorted by the lower bound, so the last row is the highest class, which the next one is built
    // on below.
    const db::Rows classes =
        connection_.query(QStringLiteral("select lower1, upper1, midlength1, frequency1 from length_detail "
                                         "where optid = ? and spid = ? order by lower1"),
                          {*shownOperation(), species->fishno});
    std::vector<QStringList> cells;
    for (const db::Row& row : classes) {
        const auto number = [&row](const char* column) {
            return platform::numberText(row.value(QString::fromLatin1(column)));
        };
        cells.push_back({number("lower1"), number("upper1"), number("midlength1"), number("frequency1")});
    }
    search_look::fill(MSHFlexGrid3, classColumns, cells);

    // The next class follows the last stored one; a species without a stored
    // class has nothing to follow, and keeps no class of the species shown before.
    nextClass_.reset();
    Label29->clear();
    if (classes.isEmpty())
        return;
    Text6->clear();
    // Takes the upper bound of the last stored class and the interval at the start of Text9. The
    // result is kept in nextClass_ rather than read back from the label, so rounding in the
    // label's text does not reach the table.
    nextClass_ = entry::classAfter(classes[classes.count() - 1].value(QStringLiteral("upper1")).toDouble(),
                                   platform::leadingNumber(Text9->text()));
    Frame2->show();
    Label29->setText(platform::generalNumber(nextClass_->lower) + QLatin1Char('-') +
                     platform::generalNumber(nextClass_->upper));
    // Puts the cursor in the frequency box, so that several classes can be entered one after
    // another.
    Text6->setFocus();
}

// Adds the next class with the typed frequency. The tests go from the input to the stored rows: a
// valid frequency, a class to follow, finite bounds, and a lower bound not yet taken; the first
// that fails shows its message and ends the click.
void Form5::Command5_Click()
{
    const Species* species = currentLengthSpecies();
    if (!species)
        return;
    const std::optional<double> frequency = entry::frequencyOf(Text6->text());
    if (!frequency) {
        Prompter::current().message(QStringLiteral("Numeric Only"), ERROR);
        Text6->clear();
        Text6->setFocus();
        return;
    }
    if (!nextClass_) {
        Prompter::current().message(QStringLiteral("This species has no length class stored yet, so there is no "
                                                   "class to add after. Enter its sample in the Length Frequency "
                                                   "window."),
                                    ERROR);
        return;
    }
    const qint16 operation = *shownOperation();
    // A copy takes the frequency, so nextClass_ stays as computed when a later test refuses the
    // class.
    entry::LengthClass next = *nextClass_;
    next.frequency = *frequency;
    // A huge upper bound or interval can push the new bounds past the range of a double; such a
    // class is refused before the query and the insert.
    if (!entry::isFinite(next)) {
        Prompter::current().message(QStringLiteral("With a class interval of %1 the next class's bounds are too large "
                                                   "to store.")
                                        .arg(Text9->text()),
                                    ERROR);
        return;
    }
    // Guards against a second class with the same lower bound, which arises when the interval does
    // not move the bounds on. A count gives one row even when nothing matches, so first() has a
    // row to read.
    const QVariant stored = connection_
                                .query(QStringLiteral("select count(*) from length_detail where optid = ? and "
                                                      "spid = ? and lower1 = ?"),
                                       {operation, species->fishno, next.lower})
                                .first()
                                .column(0);
    if (stored.toInt() > 0) {
        Prompter::current().message(
            QStringLiteral("The class %1-%2 is already stored for this species: with a class "
                           "interval of %3 no further class can follow.")
                .arg(platform::generalNumber(next.lower), platform::generalNumber(next.upper), Text9->text()),
            ERROR);
        return;
    }
    entry::LengthRecords(connection_).addClass(operation, species->fishno, next);
    // Besides showing the new row, this computes the class after it, clears the frequency and
    // returns the focus to its box.
    ShowLengthClasses();
}

// Stores the edited sample weight for the species on show. Only the length table is written, and
// the grid is not reloaded since the classes do not depend on the weight.
void Form5::Command10_Click()
{
    const Species* species = currentLengthSpecies();
    if (!species)
        return;
    // Text without a number is refused here, before amount turns it into the value to be stored.
    if (!hasNumber(Text2->text())) {
        Prompter::current().message(QStringLiteral("Numeric Only"), ERROR);
        Text2->setFocus();
        return;
    }
    const int changed = connection_.execute(QStringLiteral("update length set weight = ? where optid = ? and spid = ?"),
                                            {platform::amount(Text2->text()), *shownOperation(), species->fishno});
    // The result is the number of rows changed, so the success message is held back when no sample
    // row matched.
    if (changed > 0)
        Prompter::current().message(QStringLiteral("Update complete!"), QStringLiteral("RESULT"));
}

// Removes the length sample of the species on show; a refused question returns before anything is
// deleted or reloaded.
void Form5::Command3_Click()
{
    const Species* species = currentLengthSpecies();
    if (!species)
        return;
    if (!Prompter::current().question(QStringLiteral("Are you sure to delete?")))
        return;
    entry::LengthRecords(connection_).remove(*shownOperation(), species->fishno);
    // Rebuilds lengthSpecies_, so species is not to be used after it. If the removed sample was
    // the operation's last, the reload clears the tab and hides this button.
    LoadLengthSpeciesList();
}
