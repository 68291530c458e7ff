#pragma once

#include <QList>
#include <QWidget>

class MDIForm1;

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

    // Presses a toolbar button and returns the child window of that kind it
    // opened; a window that does not open ends the test run.
    template <typename Window> Window* openFromToolbar(int button) const
    {
        for (QWidget* child : childrenAfterPressing(button))
            if (auto* window = qobject_cast<Window*>(child))
                return window;
        qFatal("toolbar button %d opened no %s", button, Window::staticMetaObject.className());
        return nullptr;
    }

private:
    // The child windows open after the button was pressed, newest first.
    QList<QWidget*> childrenAfterPressing(int button) const;

    MDIForm1* window_;
};
