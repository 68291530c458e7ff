#pragma once

#include <QString>

namespace db {

// A vessel name (or an area name) may be stored more than once, in any letter
// case; joining these instead of the tables keeps every operation found once.
// The smallest register id stands for its name.
inline const QString vesselOnce =
    QStringLiteral("(select vesselname, min(vesselid) as vesselid from vessel group by vesselname)");
inline const QString areaOnce = QStringLiteral("(select aname from fishing_area group by aname)");

} // namespace db
