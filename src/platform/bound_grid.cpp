#include "platform/bound_grid.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/conversions.h"
#include "platform/record_navigator.h"
#include "platform/twips.h"

namespace platform {

class BoundGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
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
            return BoundGrid::displayText(value(index.row(), index.column()));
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

    void setRows(std::vector<std::vector<QVariant>> rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }

    const std::vector<BoundColumn>& columns() const { return columns_; }

    QVariant value(int row, int column) const
    {
        if (row < 0 || row >= rowCount() || column < 0)
            return {};
        const auto& values = rows_[static_cast<size_t>(row)];
        return static_cast<size_t>(column) < values.size() ? values[static_cast<size_t>(column)] : QVariant();
    }

private:
    QVariant alignment(int column) const
    {
        const Qt::Alignment horizontal = columns_[static_cast<size_t>(column)].alignment & Qt::AlignHorizontal_Mask;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }

    std::vector<BoundColumn> columns_;
    std::vector<std::vector<QVariant>> rows_;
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
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption_);
    layout->addWidget(view_, 1);

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { viewRowChanged(current.isValid() ? current.row() : -1); });
    // A reset forgets the current row without telling the selection's listeners.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { leaveRow(currentRow_); });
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
    model_->setRows(std::move(rows));
}

void BoundGrid::clearRows()
{
    model_->setRows({});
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
    return displayText(value(row, column));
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
    disconnect(navigatorConnection_);
    navigator_ = navigator;
    if (!navigator_)
        return;
    navigatorConnection_ = connect(navigator_, &RecordNavigator::moveComplete, this, &BoundGrid::navigatorMoved);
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
    if (row == currentRow_)
        return;
    leaveRow(currentRow_);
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
        viewRowChanged(-1);
        return;
    }
    // Keep the column the user stands in, if any.
    const int column = std::max(0, selection->currentIndex().column());
    selection->setCurrentIndex(model_->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

void BoundGrid::leaveRow(int /*row*/)
{
    // Every column is read-only so far; editable columns hand their row's edits
    // to rowEdited from here.
}

} // namespace platform
