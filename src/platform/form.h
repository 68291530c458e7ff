#pragma once

#include <QWidget>

#include "platform/failure.h"
#include "platform/twips.h"

namespace platform {

// A window of the program. Whoever opens it constructs it, runs Form_Load inside
// the failure guard, then shows it. Closing it runs Form_Unload, also guarded.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Load() { }
    // Closes the window; a child of the main window closes its frame with it.
    void unload();

signals:
    // The window has run its unload handler and is closing.
    void unloaded();

protected:
    virtual void Form_Activate() { }
    virtual void Form_Unload() { }

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

    // Creates a control of this window with its name and its place in twips.
    template <typename Control>
    Control* control(const char* name, int left, int top, int width, int height, QWidget* parent = nullptr)
    {
        auto* widget = new Control(parent ? parent : this);
        widget->setObjectName(QString::fromLatin1(name));
        widget->setGeometry(twipsRect(left, top, width, height));
        return widget;
    }

    // Connects a control's event to a handler of this window, run inside the failure guard.
    template <typename Sender, typename Signal, typename Window>
    void handle(Sender* sender, Signal signal, void (Window::*handler)())
    {
        auto* window = static_cast<Window*>(this);
        connect(sender, signal, this, [window, handler] { guarded([&] { (window->*handler)(); }); });
    }

    // Moves the window (its frame, for a child of the main window) to a place in twips.
    void moveTo(int left, int top);
};

} // namespace platform
