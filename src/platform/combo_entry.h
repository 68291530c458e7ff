#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// One entry of a drop-down list: the text it shows and the key it stands for.
struct ComboEntry {
    QString text;
    QVariant key;
};

} // namespace platform
