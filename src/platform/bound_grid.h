#pragma once

#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVariant>
#include <QVector>

#include <vector>

class QLabel;

namespace platform {

class BoundGridModel;
class RecordNavigator;

// One column of a bound grid: which value of a row it shows, under which caption.
struct BoundColumn {
    QString caption;
    int widthTwips = 1500;
    Qt::Alignment alignment = Qt::AlignLeft;
    // Not honoured yet: every column is read-only. An editable column will keep
    // its edits in the row until the row is left, then rowEdited fires.
    bool editable = false;
};

// A grid that shows the rows of a read under column captions and a caption of
// its own. It holds plain values (one QVariant per column, in column order) and
// knows nothing of where they came from. Tied to a navigator, the two share the
// current row both ways.
//
// Values are shown as text: a double in the general number form, a date in the
// short date form, a null as nothing, anything else as its own text.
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
    // navigator (if tied) or the user moves.
    void setRows(std::vector<std::vector<QVariant>> rows);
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

    QTableView* view() const { return view_; }

    // How a value is shown in a cell.
    static QString displayText(const QVariant& value);

signals:
    void currentRowChanged(int row);
    // Reserved for editable columns: the row was left after the columns' cells
    // were edited, for the owner to write back. Not fired while every column is
    // read-only.
    void rowEdited(int row, QVector<int> columns);

private:
    void viewRowChanged(int row);
    void navigatorMoved();
    void selectInView(int row);
    // Where the edits of the row being left will be handed to rowEdited.
    void leaveRow(int row);

    QTableView* view_;
    BoundGridModel* model_;
    QLabel* caption_;
    QPointer<RecordNavigator> navigator_;
    QMetaObject::Connection navigatorConnection_;
    int currentRow_ = -1;
};

} // namespace platform
