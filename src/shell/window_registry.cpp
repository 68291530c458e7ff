/*
 * Stores window entries by name and finds them again; letter case counts.
 */
#include "shell/window_registry.h"

namespace shell {

void WindowRegistry::add(const QString& name, Placement placement, std::function<platform::Form*()> create)
{
    // Adding a name a second time replaces its entry.
    entries_.insert(name, WindowEntry{placement, std::move(create)});
}

const WindowEntry* WindowRegistry::find(const QString& name) const
{
    const auto it = entries_.constFind(name);
    // The pointer leads into the hash, so a later add may invalidate it.
    return it == entries_.constEnd() ? nullptr : &it.value();
}

} // namespace shell
