#pragma once

#include "db/connection.h"

// The numbered tables whose new key is the largest stored plus 1 (1 for the first).
namespace db::keys {

inline const KeyRule operation{QStringLiteral("operation"), QStringLiteral("select max(optid) from fishoperation")};
inline const KeyRule state{QStringLiteral("state"), QStringLiteral("select max(stateid) from state")};
inline const KeyRule port{QStringLiteral("sampling port"), QStringLiteral("select max(samplingid) from samplingport")};
inline const KeyRule species{QStringLiteral("species"), QStringLiteral("select max(fishno) from fish")};
inline const KeyRule gear{QStringLiteral("fishing gear"), QStringLiteral("select max(gearid) from Fishing_gear")};
inline const KeyRule method{QStringLiteral("fishing method"),
                            QStringLiteral("select max(methodid) from Fishing_method")};

} // namespace db::keys
