/*
 * Shows a table of values in a view and keeps its current row in step with a record navigator. A
 * typed text goes into the model's rows at once, while the value it replaced is set aside; when
 * the row is left, those old values are taken out and rowEdited names the changed columns, so that
 * a listener can store the row or call revertEdit(). Row changes from the view and from the
 * navigator both end in viewRowChanged(), which leaves the old row before it announces the new
 * one. Replacing the rows must finish the edits first.
 */
#include "platform/bound_grid.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

#include "platform/conversions.h"
#include "platform/record_navigator.h"
#include "platform/twips.h"

namespace platform {

// Holds the cells together with the values that pending edits have replaced. The cells already
// contain the typed texts, so edits_ is the sole record of what stood there before.
class BoundGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A valid parent is a cell, and cells of a flat table have no children, hence 0.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.rowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return alignment(index.column());
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        if (role == Qt::DisplayRole)
            return columns_[static_cast<size_t>(section)].caption;
        if (role == Qt::TextAlignmentRole)
            return alignment(section);
        return {};
    }

    void setColumns(const std::vector<BoundColumn>& columns)
    {
        beginResetModel();
        columns_ = columns;
        endResetModel();
    }

    void setRows(CellTable rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        // Edits are kept by row number, so an old entry would otherwise attach itself to whichever
        // new row has that number.
        edits_.clear();
        endResetModel();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = QAbstractTableModel::flags(index);
        if (index.isValid() && columns_[static_cast<size_t>(index.column())].editable)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // A typed text: kept in the row, with the value from before the first edit.
    bool setData(const QModelIndex& index, const QVariant& typed, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
            return false;
        const QString text = typed.toString();
        // Compared as shown, not as stored: opening and closing an editor without typing is no
        // edit, and a number displayed in shortened form keeps its full stored value.
        if (text == this->text(index.row(), index.column()))
            return true;
        auto& before = edits_[index.row()];
        // Just the first edit of a cell records its value. If 5 is changed to 7 and then to 9, the
        // 5 stays recorded, and a revert brings back 5. This must happen before store() overwrites
        // the cell.
        if (before.find(index.column()) == before.end())
            before.emplace(index.column(), value(index.row(), index.column()));
        store(index.row(), index.column(), text);
        return true;
    }

    // Writes without touching edits_, so values set by the program or put back by a revert do not
    // count as edits. A position outside the table is ignored.
    void store(int row, int column, const QVariant& value)
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return;
        rows_.setValue(row, column, value);
        emit dataChanged(index(row, column), index(row, column), {Qt::DisplayRole, Qt::EditRole});
    }

    // The values from before the edits of a row, by column; the row no longer
    // counts as edited afterwards.
    std::map<int, QVariant> takeEdits(int row)
    {
        const auto found = edits_.find(row);
        if (found == edits_.end())
            return {};
        std::map<int, QVariant> before = std::move(found->second);
        edits_.erase(found);
        return before;
    }

    const std::vector<BoundColumn>& columns() const { return columns_; }

    QVariant value(int row, int column) const { return rows_.value(row, column); }

    // How a cell is shown.
    QString text(int row, int column) const
    {
        const QVariant shown = value(row, column);
        if (!shown.isNull() && column < columnCount() && columns_[static_cast<size_t>(column)].twoDecimals)
            return platform::twoDecimals(shown.toDouble());
        return BoundGrid::displayText(shown);
    }

private:
    QVariant alignment(int column) const
    {
        // The mask drops any vertical part of the column's setting, so the cells are centred
        // vertically whatever the column asks for.
        const Qt::Alignment horizontal = columns_[static_cast<size_t>(column)].alignment & Qt::AlignHorizontal_Mask;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }

    std::vector<BoundColumn> columns_;
    CellTable rows_;
    std::map<int, std::map<int, QVariant>> edits_;
};

// The edits of a row while rowEdited is being handled.
struct BoundGrid::Leaving {
    int row = -1;
    std::map<int, QVariant> before;
};

BoundGrid::BoundGrid(QWidget* parent)
    : QWidget(parent)
    , view_(new QTableView(this))
    , model_(new BoundGridModel(this))
    , caption_(new QLabel(this))
{
    caption_->setAlignment(Qt::AlignCenter);
    caption_->setAutoFillBackground(true);
    caption_->setFrameShape(QFrame::Panel);
    caption_->setFrameShadow(QFrame::Raised);
    caption_->hide();

    view_->setModel(model_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setHighlightSections(false);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Only editable columns open an editor (the model's flags say which).
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(view_, 1);

    // Has to follow setModel(), which gives the view a new selection model; a connection made
    // earlier would be to none or to the replaced one.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current.isValid() ? current.row() : -1); });
    // A reset forgets the current row without telling the selection's listeners.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (currentRow_ != -1) {
            currentRow_ = -1;
            emit currentRowChanged(-1);
        }
    });
}

BoundGrid::~BoundGrid()
{
    // The view and the model go after this object; their last signals must not reach it.
    view_->selectionModel()->disconnect(this);
    model_->disconnect(this);
}

QString BoundGrid::caption() const
{
    return caption_->text();
}

void BoundGrid::setCaption(const QString& caption)
{
    caption_->setText(caption);
    caption_->setVisible(!caption.isEmpty());
}

void BoundGrid::setColumns(const std::vector<BoundColumn>& columns)
{
    // The model gets its columns first, because the view has sections to size only once they
    // exist.
    model_->setColumns(columns);
    for (int column = 0; column < columnCount(); ++column)
        view_->setColumnWidth(column, twips(columns[static_cast<size_t>(column)].widthTwips));
}

int BoundGrid::columnCount() const
{
    return model_->columnCount();
}

void BoundGrid::setRows(std::vector<std::vector<QVariant>> rows)
{
    setRows(CellTable::fromRows(std::move(rows)));
}

void BoundGrid::setRows(CellTable rows)
{
    // The edited row is reported while its old cells can still be read. The model's reset then
    // sets the current row to -1, after which there is no row left to finish.
    finishEdits();
    model_->setRows(std::move(rows));
}

void BoundGrid::clearRows()
{
    finishEdits();
    model_->setRows(CellTable());
}

void BoundGrid::setValue(int row, int column, const QVariant& value)
{
    model_->store(row, column, value);
}

void BoundGrid::finishEdits()
{
    // Reports the edits without moving: the same row stays current and can collect new edits
    // afterwards.
    leaveRow(currentRow_);
}

void BoundGrid::revertEdit(int row, int column)
{
    // Works just while rowEdited is being handled, and for the row it reports, since the old
    // values exist no longer than that.
    if (!leaving_ || leaving_->row != row)
        return;
    const auto found = leaving_->before.find(column);
    if (found != leaving_->before.end())
        model_->store(row, column, found->second);
}

int BoundGrid::rowCount() const
{
    return model_->rowCount();
}

QVariant BoundGrid::value(int row, int column) const
{
    return model_->value(row, column);
}

QString BoundGrid::text(int row, int column) const
{
    return model_->text(row, column);
}

int BoundGrid::currentRow() const
{
    return currentRow_;
}

void BoundGrid::setCurrentRow(int row)
{
    selectInView(row);
}

void BoundGrid::tieTo(RecordNavigator* navigator)
{
    // Drops the tie to the previous navigator, so that its moves no longer select rows here. A
    // null navigator leaves the grid untied.
    disconnect(navigatorConnection_);
    navigator_ = navigator;
    if (!navigator_)
        return;
    navigatorConnection_ = connect(navigator_, &RecordNavigator::moveComplete, this, &BoundGrid::navigatorMoved);
    // Takes over the navigator's present position at once instead of waiting for its next move.
    navigatorMoved();
}

QString BoundGrid::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return generalNumber(value.toDouble());
    case QMetaType::QDate:
        return shortDate(value.toDate());
    case QMetaType::QDateTime:
        return shortDate(value.toDateTime().date());
    default:
        return value.toString();
    }
}

void BoundGrid::viewRowChanged(int row)
{
    // Stops the echo between view and navigator. Going from row 2 to row 5 leaves 2, sets
    // currentRow_ to 5, announces it and moves the navigator; when that reports position 5,
    // navigatorMoved() finds nothing to do.
    if (row == currentRow_)
        return;
    leaveRow(currentRow_);
    // Set after the old row is left but before the signal, so a listener asking for currentRow()
    // already gets the new row.
    currentRow_ = row;
    emit currentRowChanged(row);
    if (navigator_ && row >= 0 && navigator_->position() != row)
        navigator_->moveTo(row);
}

void BoundGrid::navigatorMoved()
{
    if (navigator_->position() != currentRow_)
        selectInView(navigator_->position());
}

void BoundGrid::selectInView(int row)
{
    QItemSelectionModel* selection = view_->selectionModel();
    const QModelIndex index = model_->index(row, 0);
    if (!index.isValid()) {
        selection->clear();
        // Clearing the selection may have reported this already; the repeated call then returns at
        // its first check.
        viewRowChanged(-1);
        return;
    }
    // Keep the column the user stands in, if any.
    const int column = std::max(0, selection->currentIndex().column());
    selection->setCurrentIndex(model_->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

void BoundGrid::leaveRow(int row)
{
    // A handler of rowEdited may itself finish edits, for instance by setting new rows. The second
    // condition keeps that from starting another report inside the running one.
    if (row < 0 || leaving_)
        return;
    // Comes before takeEdits(), so that a text still standing in an open editor is part of this
    // report.
    commitOpenEditor();
    Leaving leaving{row, model_->takeEdits(row)};
    if (leaving.before.empty())
        return;
    QVector<int> columns;
    // The map is ordered by column, so edits made in column 4 and then in column 1 are reported as
    // 1, 4.
    for (const auto& edited : leaving.before)
        columns << edited.first;
    // Points to a local object, so it must be reset before this method returns.
    leaving_ = &leaving;
    emit rowEdited(row, columns);
    leaving_ = nullptr;
}

void BoundGrid::commitOpenEditor()
{
    // The navigator's buttons take no focus, so an editor may still be open
    // when the row is left through them.
    if (QWidget* editor = view_->indexWidget(view_->currentIndex())) {
        // Commits before closing, as the editor's text reaches setData() through the commit.
        // NoHint keeps the view from opening an editor on a neighbouring cell.
        emit view_->itemDelegate()->commitData(editor);
        emit view_->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace platform
