#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class MDIForm1;
class QAction;

// The main window loaded, shown and active, as after a login (focus checks need
// it active); deleted with every child window when this goes.
class ShownMainWindow {
public:
    ShownMainWindow();
    ~ShownMainWindow();
    ShownMainWindow(const ShownMainWindow&) = delete;
    ShownMainWindow& operator=(const ShownMainWindow&) = delete;

    MDIForm1* get() const { return window_; }
    MDIForm1* operator->() const { return window_; }

    // Presses a toolbar button, or chooses a menu entry by its name, and returns
    // the child window of that kind it opened; a window that does not open ends
    // the test run.
    template <typename Window> Window* openFromToolbar(int button) const
    {
        return opened<Window>(toolbarButton(button), QStringLiteral("toolbar button %1").arg(button));
    }
    template <typename Window> Window* openFromMenu(const QString& entry) const
    {
        return opened<Window>(menuEntry(entry), QStringLiteral("menu entry %1").arg(entry));
    }

private:
    QAction* toolbarButton(int button) const;
    QAction* menuEntry(const QString& entry) const;

    template <typename Window> Window* opened(QAction* action, const QString& what) const
    {
        for (QWidget* child : childrenAfterTriggering(action))
            if (auto* window = qobject_cast<Window*>(child))
                return window;
        qFatal("%s opened no %s", qPrintable(what), Window::staticMetaObject.className());
        return nullptr;
    }

    // The child windows open after the action was triggered, newest first.
    QList<QWidget*> childrenAfterTriggering(QAction* action) const;

    MDIForm1* window_;
};
