#pragma once

#include <QString>

#include <QColor>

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

// The program's look: the Fusion style and a small font close to the one the
// windows' twips sizes were made for.
void applyLook(QApplication& app);

} // namespace platform
