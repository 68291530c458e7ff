/*
 * Fills the registry with the name, placement and factory of each window. Registering creates no
 * window: a factory runs when MDIForm1::openWindow needs its form. The names must match the
 * toolbar table and the menu handlers letter for letter, because the lookup is exact and an
 * unknown name opens nothing.
 */
#include "entry/gonad_entry.h"
#include "entry/length_entry.h"
#include "entry/operation_entry.h"
#include "entry/composition_entry.h"
#include "reference/reference_window.h"
#include "reports/catch_summary.h"
#include "reports/composition_report.h"
#include "reports/gonad_report.h"
#include "reports/length_report.h"
#include "search/search_window.h"
#include "shell/change_password.h"
#include "shell/window_registry.h"

namespace shell {

void registerProgramWindows(WindowRegistry& registry)
{
    // The toolbar's windows, in button order.
    registry.add(QStringLiteral("Form2"), Placement::Child, [] { return new Form2; });
    registry.add(QStringLiteral("Add"), Placement::Child, [] { return new Add; });
    registry.add(QStringLiteral("Form10"), Placement::Child, [] { return new Form10; });
    registry.add(QStringLiteral("Form4"), Placement::Child, [] { return new Form4; });
    registry.add(QStringLiteral("Form3"), Placement::Child, [] { return new Form3; });
    // The menus' windows.
    registry.add(QStringLiteral("Form5"), Placement::Child, [] { return new Form5; });
    // The one window registered as top-level: openWindow gives it no MDI frame, and sets
    // delete-on-close on the form itself.
    registry.add(QStringLiteral("Form8"), Placement::TopLevel, [] { return new Form8; });
    registry.add(QStringLiteral("Form6"), Placement::Child, [] { return new Form6; });
    registry.add(QStringLiteral("Form11"), Placement::Child, [] { return new Form11; });
    registry.add(QStringLiteral("Form12"), Placement::Child, [] { return new Form12; });
    registry.add(QStringLiteral("Form7"), Placement::Child, [] { return new Form7; });
}

} // namespace shell
