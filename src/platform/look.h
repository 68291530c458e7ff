#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

class QApplication;
class QLineEdit;
class QWidget;

namespace platform {

// Shows each character of a password box as "*"; extraStyle adds declarations
// such as a background colour to the same style rule.
void maskWithStars(QLineEdit* box, const QString& extraStyle = {});

// The system colours the windows name: the window colour, behind text that can
// be typed, and the scroll-bar grey.
QColor systemWindowColor();
QColor systemScrollBarColor();

// Gives a box or list its background colour, whether it is enabled or not.
void setBackground(QWidget* control, const QColor& color);
// Gives a label, box or list its text colour, whether it is enabled or not.
void setTextColor(QWidget* control, const QColor& color);

// A one-line text as a label of a given width shows it.
struct FittedText {
    QFont font;
    QString text; // the whole text, or its start and "…"
    bool elided = false;
};

// Where the font asked for is missing, the stand-in can be much wider: it is made
// smaller, down to 7 pt, until the text fits the width. A text that does not fit
// even so is elided.
FittedText fitText(const QFont& asked, const QString& text, int width);

// A one-line label in a font asked for by name, showing its text as fitText fits
// it to the label's width, with the whole text as tool tip when it is elided.
// text() stays the whole text.
class FittedLabel : public QLabel {
    Q_OBJECT

public:
    FittedLabel(const QFont& asked, QWidget* parent);

    // What the label shows for its text now.
    FittedText shown() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};

// The program's look: the Fusion style and a small font close to the one the
// windows' twips sizes were made for.
void applyLook(QApplication& app);

} // namespace platform
