#pragma once

#include <QString>

class QApplication;
class QLineEdit;

namespace platform {

// Shows each character of a password box as "*"; extraStyle adds declarations
// such as a background colour to the same style rule.
void maskWithStars(QLineEdit* box, const QString& extraStyle = {});

// The program's look: the Fusion style and a small font close to the one the
// windows' twips sizes were made for.
void applyLook(QApplication& app);

} // namespace platform
