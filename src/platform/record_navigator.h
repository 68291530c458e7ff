#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QToolButton;

namespace platform {

// A record navigator that knows nothing of data: its owner gives it the number of
// rows and reads the position after each move. Buttons First, Previous, Next and
// Last sit around a caption that the owner sets.
class RecordNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)

public:
    explicit RecordNavigator(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);

    int count() const { return count_; }
    // The current row, counted from 0; -1 when the navigator stands on no row.
    int position() const { return position_; }
    bool onRow() const { return position_ >= 0; }

    // The refresh: takes the new number of rows and goes to the first row, or to
    // no row when there is none. Fires moveComplete like every other move.
    void setRowCount(int count);

    // Moves to a row (clamped to the rows there are) and fires moveComplete.
    void moveTo(int position);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

signals:
    // After every completed move, the refresh included.
    void moveComplete();

private:
    void updateButtons();

    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QLabel* caption_;
    int count_ = 0;
    int position_ = -1;
};

} // namespace platform
