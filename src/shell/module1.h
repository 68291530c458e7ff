#pragma once

#include <QString>
#include <QtGlobal>

// The values the windows share besides the database, alive for the whole run.
namespace Module1 {

extern QString curlogin; // login of the logged-in user
extern QString curpasswd; // the password typed at login (in memory only)
extern QString curuname; // the logged-in user's name: the default recorder
extern qint16 curoptid; // the operation saved last in the entry window; 0 = none

} // namespace Module1
