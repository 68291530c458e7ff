// The "Fishing Vessel" tab's actions: adding and removing a vessel, and the
// import of a vessel file through the preview, with the gears it names.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "platform/conversions.h"
#include "platform/csv_reader.h"
#include "platform/data_combo.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "reference/reference_import.h"
#include "reference/reference_window.h"

using platform::Prompter;
using reference::storedText;

namespace {

const QString ERROR = QStringLiteral("ERROR");
const QString Confirm = QStringLiteral("Confirm");

} // namespace

void Form2::connectVesselActions()
{
    handle(Command4, &QPushButton::clicked, &Form2::Command4_Click);
    handle(Command21, &QPushButton::clicked, &Form2::Command21_Click);
    handle(Command22, &QPushButton::clicked, &Form2::Command22_Click);
    // This fires on every change of the text, including the clear() calls in Text1_Change() and
    // ClearVesselImport(); the empty box then ends the handler at once.
    handle(Text1, &QLineEdit::textChanged, &Form2::Text1_Change);
    handle(MSHFlexGrid8, &platform::FlexGrid::Click, &Form2::MSHFlexGrid8_Click);
    handle(MSHFlexGrid8, &platform::FlexGrid::LeaveCell, &Form2::MSHFlexGrid8_LeaveCell);
    handle(Command24, &QPushButton::clicked, &Form2::Command24_Click);
    handle(Command23, &QPushButton::clicked, &Form2::Command23_Click);
    handle(Command2, &QPushButton::clicked, &Form2::Command2_Click);
}

void Form2::Command4_Click()
{
    Prompter& prompter = Prompter::current();
    if (Text13->text().isEmpty() && Text12->text().isEmpty()) {
        prompter.message(QStringLiteral("Please input vessel register id and vessel name"), ERROR);
        return;
    }
    if (Combo1->currentText().isEmpty()) {
        prompter.message(QStringLiteral("Please select engine type"), ERROR);
        Combo1->setFocus();
        return;
    }
    // The key behind the choice is tested, not the text shown, because the key is what gets stored
    // with the vessel.
    if (!combotype->boundText().isValid()) {
        prompter.message(QStringLiteral("Please select type of gear"), ERROR);
        return;
    }
    // These boxes go through toNumber() below, so each must pass isNumber() first. The first one
    // that fails is emptied and given the focus, and the later ones are not looked at.
    for (QLineEdit* number : {Text24, Text28, Text25}) {
        if (!platform::isNumber(number->text())) {
            prompter.message(QStringLiteral("Please input numeric character only"), ERROR);
            number->clear();
            number->setFocus();
            return;
        }
    }
    // Operations find their vessel by name, so a second vessel of a name would
    // count each of its operations twice.
    if (exists(QStringLiteral("select 1 from vessel where vesselname = ? limit 1"), {storedText(Text13->text())})) {
        prompter.message(QStringLiteral("Vessel name repeat please try again"), ERROR);
        return;
    }
    // The order of this list is the order of the columns in the vessel table, not that of the
    // boxes on the tab.
    addvessel({storedText(Text13->text()), storedText(Text12->text()), storedText(Text26->text()),
               storedText(Combo1->currentText()), platform::toNumber(Text24->text()),
               platform::toNumber(Text28->text()), platform::toNumber(Text25->text()), combotype->boundText(),
               storedText(Text31->text()), storedText(Text29->text()), storedText(Text30->text())});
    ClearVesselFields();
    LoadVesselGrid();
}

// The insert names no columns, so values must hold exactly eleven entries in table order. A column
// added to the table means a change here and in the list built by Command4_Click().
bool Form2::addvessel(const QVariantList& values)
{
    return connection_.executeThenConfirm(QStringLiteral("insert into vessel values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                          values, QStringLiteral("Are you sure to insert this fishing vessel? "),
                                          Confirm);
}

void Form2::ClearVesselFields()
{
    for (QLineEdit* box : {Text12, Text13, Text24, Text25, Text26, Text28, Text29, Text30, Text31})
        box->clear();
    // Index -1 means no choice. The edit text is emptied as well, because Command4_Click() reads
    // currentText(), which for an editable box is whatever stands in it.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    combotype->clearChoice();
}

void Form2::Command21_Click()
{
    // The caption is the only thing that names the vessel here. It goes through storedText(), as
    // the name did when Command4_Click() stored it, so that both are compared in the same form.
    // Operations hold the vessel's name in vesselid, which is why the name is looked up there.
    const QString name = Adodc1->caption();
    if (exists(QStringLiteral("select 1 from fishoperation where vesselid = ? limit 1"), {storedText(name)})) {
        Prompter::current().message(QStringLiteral("Can not delete because vessel used in another table"),
                                    QStringLiteral("ERROR!"));
        return;
    }
    if (!connection_.executeThenConfirm(QStringLiteral("delete from vessel where vesselname = ?"), {storedText(name)},
                                        QStringLiteral("Are you sure to delete '") + name + QStringLiteral("'?"),
                                        Confirm))
        return;
    // Emptied before the reload, so the removed vessel's name does not stay when no row is left to
    // replace it.
    Adodc1->setCaption(QString());
    LoadVesselGrid();
    // With the last vessel gone there is nothing left for Delete to remove.
    if (!Adodc1->onRow())
        Command21->setEnabled(false);
}

void Form2::Command22_Click()
{
    // An empty path, as from a cancelled dialog, leaves the box and the preview as they are.
    // Otherwise the new text in Text1 is what starts the reading, through Text1_Change().
    const QString path = Prompter::current().openFileName(QStringLiteral("CSV File|*.CSV"));
    if (path.isEmpty())
        return;
    // Choosing the file the box already names (one found empty, or changed since
    // it was read) reads it again, though the box's text does not change.
    if (path == Text1->text())
        Text1_Change();
    else
        Text1->setText(path);
}

void Form2::Text1_Change()
{
    std::optional<platform::CsvReader> reader = openImportFile(Text1);
    if (!reader)
        return;
    Command24->setEnabled(true);
    // gears is shared by all the records of this read and is captured by reference below, so it
    // must outlive readPreview(). Its callback refills the gear list of the vessel entry.
    reference::ImportGears gears(connection_, [this] { LoadVesselGearCombo(); });
    reference::PreviewRead read =
        reference::readPreview(*reader, reference::vesselFieldCount, reference::vesselHeaderAccepted,
                               [&gears](const platform::CsvRecord& record) { return vesselCells(record, gears); });
    // A refused header leaves the preview untouched. Clearing the box calls this method again,
    // which returns at the missing reader.
    if (read.headerRefused) {
        Prompter::current().message(QStringLiteral("Error File Format"), ERROR);
        Text1->clear();
        return;
    }
    if (!read.rows.empty())
        MSHFlexGrid8->takeBodyRows(std::move(read.rows));
    // The error that ended the reading is thrown only now, after the rows read before it have been
    // put in the preview. Throwing earlier would lose them.
    if (read.stopped)
        std::rethrow_exception(read.stopped);
}

void Form2::MSHFlexGrid8_Click()
{
    // Row 0 is the header, so the loop condition lets only rows from 1 on be marked.
    const int row = MSHFlexGrid8->row();
    for (int col = 0; row >= 1 && col < MSHFlexGrid8->cols(); ++col) {
        MSHFlexGrid8->setCellBackColor(row, col, QColor(192, 192, 192));
        MSHFlexGrid8->setCellFontBold(row, col, true);
    }
}

void Form2::MSHFlexGrid8_LeaveCell()
{
    // This relies on row() still giving the row being left when the signal arrives; the marks set
    // by MSHFlexGrid8_Click() are taken off that row.
    const int row = MSHFlexGrid8->row();
    const QColor back = QApplication::palette().color(QPalette::Base);
    for (int col = 0; row >= 1 && col < MSHFlexGrid8->cols(); ++col) {
        MSHFlexGrid8->setCellBackColor(row, col, back);
        MSHFlexGrid8->setCellFontBold(row, col, false);
    }
}

void Form2::Command24_Click()
{
    const int row = MSHFlexGrid8->row();
    // The header and one row below it are always kept: with three rows one can go, with two the
    // request is ignored.
    if (MSHFlexGrid8->rows() > 2 && row >= 1)
        MSHFlexGrid8->removeRow(row);
}

void Form2::Command23_Click()
{
    // The header is not counted, so a grid of 12 rows asks about 11.
    const int count = MSHFlexGrid8->rows() - 1;
    if (!Prompter::current().question(QStringLiteral("Are you sure to insert '") + QString::number(count) +
                                          QStringLiteral("' data"),
                                      QStringLiteral("CONFIRM")))
        return;
    // On failure the list is reloaded under guarded(), so that an error in the reload cannot take
    // the place of the first one, which is then thrown on. The clearing below is reached only when
    // saveVessels() came through.
    try {
        reference::saveVessels(connection_, previewRows(MSHFlexGrid8));
    } catch (...) {
        // The vessels stored before the failing row show in the list; the
        // preview stays, for the row the message names.
        platform::guarded([this] { LoadVesselGrid(); });
        throw;
    }
    ClearVesselImport();
    LoadVesselGrid();
    Command24->setEnabled(false);
}

void Form2::Command2_Click()
{
    ClearVesselImport();
}

void Form2::ClearVesselImport()
{
    InitVesselImportGrid(MSHFlexGrid8);
    // Leaves the header and a single row, which the loop then blanks cell by cell. Columns are
    // counted after InitVesselImportGrid() has set up the grid.
    MSHFlexGrid8->setRows(2);
    for (int col = 0; col < MSHFlexGrid8->cols(); ++col)
        MSHFlexGrid8->setTextMatrix(1, col, QString());
    // An emptied box also lets the same file be chosen again as a plain change of text.
    Text1->clear();
}
