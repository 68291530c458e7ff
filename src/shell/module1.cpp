/*
 * Defines the shared values; a correct login sets the three strings.
 */
#include "shell/module1.h"

namespace Module1 {

QString curlogin;
QString curpasswd;
QString curuname;
qint16 curoptid = 0;

} // namespace Module1
