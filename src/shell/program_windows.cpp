#include "entry/operation_entry.h"
#include "reports/catch_summary.h"
#include "reports/composition_report.h"
#include "reports/gonad_report.h"
#include "reports/length_report.h"
#include "shell/change_password.h"
#include "shell/window_registry.h"

namespace shell {

void registerProgramWindows(WindowRegistry& registry)
{
    registry.add(QStringLiteral("Form8"), Placement::TopLevel, [] { return new Form8; });
    registry.add(QStringLiteral("Add"), Placement::Child, [] { return new Add; });
    registry.add(QStringLiteral("Form6"), Placement::Child, [] { return new Form6; });
    registry.add(QStringLiteral("Form11"), Placement::Child, [] { return new Form11; });
    registry.add(QStringLiteral("Form12"), Placement::Child, [] { return new Form12; });
    registry.add(QStringLiteral("Form7"), Placement::Child, [] { return new Form7; });
}

} // namespace shell
