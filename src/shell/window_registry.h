#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace platform {
class Form;
}

namespace shell {

// Where a window opens: inside the main window, or as a window of its own.
enum class Placement { Child, TopLevel };

struct WindowEntry {
    Placement placement;
    std::function<platform::Form*()> create;
};

// The windows the main window can open, by name ("Add", "Form5", ...).
class WindowRegistry {
public:
    void add(const QString& name, Placement placement, std::function<platform::Form*()> create);
    const WindowEntry* find(const QString& name) const;

private:
    QHash<QString, WindowEntry> entries_;
};

// Registers every window of the program: the one list to extend with a new window.
void registerProgramWindows(WindowRegistry& registry);

} // namespace shell
