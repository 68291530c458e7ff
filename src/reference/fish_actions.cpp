// The "Target Species" tab's actions: adding and removing a species, and the
// import of a species file through the preview.

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "db/keys.h"
#include "platform/bound_grid.h"
#include "platform/csv_reader.h"
#include "platform/flex_grid.h"
#include "platform/prompter.h"
#include "platform/record_navigator.h"
#include "reference/reference_import.h"
#include "reference/reference_window.h"

using platform::Prompter;

namespace {

const QString ERROR = QStringLiteral("ERROR");
const QString CONFIRM = QStringLiteral("CONFIRM");
const QString csvFilter = QStringLiteral("CSV File|*.CSV");

// MSHFlexGrid5_LeaveCell takes back the grey of a clicked row but keeps the blue text.
const QColor markBack(192, 192, 192);
const QColor markFore(0, 0, 255);

} // namespace

// Needs the widgets that createSpeciesTab makes, so connectSpeciesTab may call this only after the
// tab is built.
void Form2::connectSpeciesActions()
{
    handle(Command8, &QPushButton::clicked, &Form2::Command8_Click);
    handle(Command17, &QPushButton::clicked, &Form2::Command17_Click);
    handle(Command7, &QPushButton::clicked, &Form2::Command7_Click);
    // textChanged also fires when code sets the text, and the import depends on that: Text5 is
    // disabled, so its text comes from Command7_Click and from the clear() calls.
    handle(Text5, &QLineEdit::textChanged, &Form2::Text5_Change);
    handle(MSHFlexGrid5, &platform::FlexGrid::Click, &Form2::MSHFlexGrid5_Click);
    handle(MSHFlexGrid5, &platform::FlexGrid::LeaveCell, &Form2::MSHFlexGrid5_LeaveCell);
    handle(Command9, &QPushButton::clicked, &Form2::Command9_Click);
    handle(Command12, &QPushButton::clicked, &Form2::Command12_Click);
    handle(Command1, &QPushButton::clicked, &Form2::Command1_Click);
}

void Form2::Command8_Click()
{
    if (Text14->text().isEmpty() || Text7->text().isEmpty() || Text9->text().isEmpty()) {
        Prompter::current().message(QStringLiteral("Please in put Family ,Genus And speices"));
        return;
    }
    // InsertSpecies makes the same check but returns without a word. Asking here first gives the
    // user a message and leaves the four boxes filled for a correction.
    if (exists(QStringLiteral("select 1 from fish where family = ? and genus = ? and fishname = ? limit 1"),
               {Text14->text(), Text7->text(), Text9->text()})) {
        Prompter::current().message(QStringLiteral("Species repeat please try again"), ERROR);
        return;
    }
    InsertSpecies(Text9->text(), Text7->text(), Text14->text(), Text8->text());
    Text7->clear();
    Text14->clear();
    Text8->clear();
    Text9->clear();
    LoadSpeciesGrid();
}

// The order is species, genus, family, the reverse of the boxes on the tab. All four parameters
// are strings, so the compiler does not catch a swap.
void Form2::InsertSpecies(const QString& speciesName, const QString& genus, const QString& family,
                          const QString& commonName)
{
    if (exists(QStringLiteral("select 1 from fish where family = ? and genus = ? and fishname = ? limit 1"),
               {family, genus, speciesName}))
        return;
    connection_.insertWithNewKey(
        db::keys::species,
        QStringLiteral("insert into fish (fishno, fishname, genus, family, common_name) values (?, ?, ?, ?, ?)"),
        {reference::storedText(speciesName), reference::storedText(genus), reference::storedText(family),
         reference::storedText(commonName)});
}

void Form2::Command17_Click()
{
    // curSpeciesNo is the text Adodc5_MoveComplete took from the hidden number column. The number
    // is passed five times, once for each table searched.
    const int number = curSpeciesNo.toInt();
    // A sample or a detail row of one must never be left pointing at nothing.
    if (exists(QStringLiteral("select 1 where exists (select 1 from group_composition where spid = ?) "
                              "or exists (select 1 from length where spid = ?) "
                              "or exists (select 1 from gonad where spid = ?) "
                              "or exists (select 1 from length_detail where spid = ?) "
                              "or exists (select 1 from gonad_detail where spid = ?)"),
               {number, number, number, number, number})) {
        Prompter::current().message(
            QStringLiteral("can't delete this species because this species used another table!"));
        return;
    }
    if (!connection_.executeThenConfirm(QStringLiteral("delete from fish where fishno = ?"), {number},
                                        QStringLiteral("Are you sure to delete this species"), CONFIRM))
        return;
    // Adodc5_MoveComplete writes a caption only while the navigator is on a row. When the last
    // species is deleted, its name would otherwise stay in the caption.
    Adodc5->setCaption(QString());
    LoadSpeciesGrid();
}

void Form2::Command7_Click()
{
    const QString path = Prompter::current().openFileName(csvFilter);
    if (path.isEmpty())
        return;
    // Choosing the file the box already names (one found empty, or changed since
    // it was read) reads it again, though the box's text does not change.
    if (path == Text5->text())
        Text5_Change();
    else
        Text5->setText(path);
}

// Runs on each change of Text5, its own clear() included, and shows a file in a fixed order: open,
// headings, read, refuse or fill the grid, and last report what stopped the reading.
void Form2::Text5_Change()
{
    std::optional<platform::CsvReader> reader = openImportFile(Text5);
    if (!reader)
        return;
    InitSpeciesImportGrid();
    reference::PreviewRead read = reference::readPreview(*reader, reference::speciesFieldCount,
                                                         reference::speciesHeaderAccepted, reference::speciesCells);
    if (read.headerRefused) {
        Prompter::current().message(QStringLiteral("Error File Format"), ERROR);
        // This calls Text5_Change again from within; the inner call finds an empty path in
        // openImportFile and returns at once.
        Text5->clear();
        return;
    }
    if (!read.rows.empty()) {
        Command12->setEnabled(true);
        Command9->setEnabled(true);
        Command1->setEnabled(true);
        MSHFlexGrid5->takeBodyRows(std::move(read.rows));
    }
    // Comes last because a throw ends the method: by now the rows read are in the grid and can be
    // saved.
    if (read.stopped)
        std::rethrow_exception(read.stopped);
}

void Form2::InitSpeciesImportGrid()
{
    const struct {
        const char* header;
        int width;
    } columns[] = {{"Family", 1500}, {"Genus", 2000}, {"Species", 1500}, {"Common name", 1700}};
    // The column order is shared with speciesCells, which fills the cells, and with saveSpecies,
    // which reads them as 0 family, 1 genus, 2 species and 3 common name.
    MSHFlexGrid5->setCols(static_cast<int>(std::size(columns)));
    for (int col = 0; col < MSHFlexGrid5->cols(); ++col) {
        MSHFlexGrid5->setTextMatrix(0, col, QString::fromLatin1(columns[col].header));
        MSHFlexGrid5->setColWidth(col, columns[col].width);
    }
}

void Form2::MSHFlexGrid5_Click()
{
    const int row = MSHFlexGrid5->row();
    // Row 0 holds the headings; when it is the current row the condition fails at once and nothing
    // is coloured.
    for (int col = 0; row >= 1 && col < MSHFlexGrid5->cols(); ++col) {
        MSHFlexGrid5->setCellBackColor(row, col, markBack);
        MSHFlexGrid5->setCellForeColor(row, col, markFore);
        MSHFlexGrid5->setCellFontBold(row, col, true);
    }
    Command12->setEnabled(true);
    Command9->setEnabled(true);
}

void Form2::MSHFlexGrid5_LeaveCell()
{
    const int row = MSHFlexGrid5->row();
    const QColor back = QApplication::palette().color(QPalette::HighlightedText);
    for (int col = 0; row >= 1 && col < MSHFlexGrid5->cols(); ++col) {
        MSHFlexGrid5->setCellBackColor(row, col, back);
        MSHFlexGrid5->setCellForeColor(row, col, markFore);
        MSHFlexGrid5->setCellFontBold(row, col, false);
    }
}

void Form2::Command9_Click()
{
    const int row = MSHFlexGrid5->row();
    // rows() counts the heading row, so 2 means one body row is left, and that one stays. With 5
    // rows and row 3 current, row 3 goes and 4 rows remain.
    if (MSHFlexGrid5->rows() > 2 && row >= 1 && !MSHFlexGrid5->textMatrix(row, 0).isEmpty())
        MSHFlexGrid5->removeRow(row);
}

void Form2::Command12_Click()
{
    // Counts the body rows, including those saveSpecies will skip as empty or already stored: 10
    // announced may become 8 new species.
    const int count = MSHFlexGrid5->rows() - 1;
    if (Prompter::current().question(
            QStringLiteral("Are you sure to insert '") + QString::number(count) + QStringLiteral("' data"), CONFIRM)) {
        try {
            reference::saveSpecies(connection_, previewRows(MSHFlexGrid5));
        } catch (...) {
            // The rows stored before the failing one show in the list; the
            // preview stays, for the row the message names.
            platform::guarded([this] { LoadSpeciesGrid(); });
            throw;
        }
        Command12->setEnabled(false);
        Command9->setEnabled(false);
        Command1->setEnabled(false);
    }
    // A refused question also comes here, so answering no empties the preview as well.
    ClearSpeciesImport();
    LoadSpeciesGrid();
}

void Form2::Command1_Click()
{
    ClearSpeciesImport();
}

void Form2::ClearSpeciesImport()
{
    Text5->clear();
    // The heading row and one body row remain, and the loop blanks that body row. saveSpecies
    // would skip it as empty.
    MSHFlexGrid5->setRows(2);
    for (int col = 0; col < MSHFlexGrid5->cols(); ++col) {
        MSHFlexGrid5->setTextMatrix(1, col, QString());
        MSHFlexGrid5->setColAlignment(col, Qt::AlignHCenter);
    }
    Command12->setEnabled(false);
    Command9->setEnabled(false);
}

std::vector<QStringList> Form2::previewRows(const platform::FlexGrid* grid)
{
    std::vector<QStringList> rows;
    // Without the max, a grid of 0 rows would give -1, which as a size_t is a huge number that
    // reserve refuses.
    rows.reserve(static_cast<size_t>(std::max(0, grid->rows() - 1)));
    // Starts below the headings, so entry 0 is grid row 1. storeEachRow adds the 1 back when a
    // failure names a row: entry 4 is reported as row 5.
    for (int row = 1; row < grid->rows(); ++row) {
        QStringList cells;
        cells.reserve(grid->cols());
        for (int col = 0; col < grid->cols(); ++col)
            cells << grid->textMatrix(row, col);
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::optional<platform::CsvReader> Form2::openImportFile(QLineEdit* pathBox)
{
    const QString path = pathBox->text();
    if (path.isEmpty())
        return std::nullopt;
    if (!reference::isCsvPath(path)) {
        Prompter::current().message(QStringLiteral("Error file type .csv only try again"));
        pathBox->clear();
        return std::nullopt;
    }
    platform::CsvReader reader = platform::CsvReader::fromFile(path);
    if (reader.isEmpty()) {
        // The box keeps the path here, unlike after a wrong file ending, so choosing the same file
        // again takes the direct call in Command7_Click.
        Prompter::current().message(QStringLiteral("No data in this file"));
        return std::nullopt;
    }
    return reader;
}
