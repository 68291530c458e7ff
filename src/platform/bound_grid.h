#pragma once

#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QVector>

#include <vector>

#include "platform/cell_table.h"

class QLabel;

namespace platform {

class BoundGridModel;
class RecordNavigator;

// One column of a bound grid: which value of a row it shows, under which caption.
struct BoundColumn {
    QString caption;
    int widthTwips = 1500;
    Qt::Alignment alignment = Qt::AlignLeft;
    // An editable column takes text typed into its cells and keeps it in the row
    // until the row is left; then rowEdited hands the changed cells to the owner.
    bool editable = false;
    // Shows every value but an empty one as a number with two decimals, formatted
    // only when the cell is shown.
    bool twoDecimals = false;
};

// A grid that shows the rows of a read under column captions and a caption of
// its own. It holds plain values (in column order) and knows nothing of where
// they came from. Tied to a navigator, the two share the current row both ways.
//
// Values are shown as text: a double in the general number form, a date in the
// short date form, a null as nothing, anything else as its own text; a column
// may ask for two decimals instead.
class BoundGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit BoundGrid(QWidget* parent = nullptr);
    ~BoundGrid() override;

    QString caption() const;
    void setCaption(const QString& caption);

    void setColumns(const std::vector<BoundColumn>& columns);
    int columnCount() const;
    // Replaces the rows in one pass; nothing is current afterwards until the
    // navigator (if tied) or the user moves. Edits of the current row are handed
    // over first, as when the row is left.
    void setRows(std::vector<std::vector<QVariant>> rows);
    // The same for the rows of a long read, kept as read.
    void setRows(CellTable rows);
    // Drops the rows: the grid shows nothing (its data source is gone). The
    // columns stay, and a tied navigator keeps its position.
    void clearRows();

    int rowCount() const;
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;

    // The current row; -1 when there is none.
    int currentRow() const;
    // Makes the row current (-1 or a row outside the rows: none); a tied
    // navigator moves with it.
    void setCurrentRow(int row);

    // Shares the current row with the navigator: a move there selects the row
    // here, a click here moves the navigator. nullptr unties.
    void tieTo(RecordNavigator* navigator);

    // Shows another value in a cell, as stored (not an edit).
    void setValue(int row, int column, const QVariant& value);

    // Hands the edits of the current row to rowEdited now, as leaving the row
    // does; an owner calls it before reading its rows again.
    void finishEdits();
    // While rowEdited is handled: shows the cell's value from before the edit
    // again, for an edit that could not be stored.
    void revertEdit(int row, int column);

    QTableView* view() const { return view_; }

    // How a value is shown in a cell.
    static QString displayText(const QVariant& value);

signals:
    void currentRowChanged(int row);
    // The row was left after cells of these columns were changed (in column
    // order); value() gives the new values, for the owner to write back.
    void rowEdited(int row, QVector<int> columns);

private:
    void viewRowChanged(int row);
    void navigatorMoved();
    void selectInView(int row);
    // Hands the edits of the row being left to rowEdited.
    void leaveRow(int row);
    void commitOpenEditor();

    QTableView* view_;
    BoundGridModel* model_;
    QLabel* caption_;
    QPointer<RecordNavigator> navigator_;
    QMetaObject::Connection navigatorConnection_;
    int currentRow_ = -1;
    struct Leaving;
    Leaving* leaving_ = nullptr;
};

} // namespace platform
