#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "shell/window_registry.h"

class QAction;
class QMdiArea;
class QMenu;
class QStatusBar;
class QToolBar;

namespace platform {
class Form;
}

// The program's frame: menus, toolbar and the area that holds the child windows.
// It opens every other window, each at most once, and holds no data of its own.
class MDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The main window of this run, or nullptr before the login.
    static MDIForm1* instance();

    void MDIForm_Load();

    // Opens the named window, or brings it forward when it is already open.
    // Returns the window, or nullptr when it does not exist or could not load.
    platform::Form* openWindow(const QString& name);

    shell::WindowRegistry& registry() { return registry_; }
    QAction* toolbarButton(int index) const;

public slots:
    void Toolbar1_ButtonClick(int index);

private slots:
    void search_Click();
    void gen6_Click();
    void info_Click();
    void report2_Click();
    void length_Click();
    void gonad_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus();
    void createToolbar();
    void refreshWindowList();
    void bringForward(platform::Form* form);
    void windowUnloaded(const QString& name);

    shell::WindowRegistry registry_;
    QHash<QString, QPointer<platform::Form>> openWindows_;

    QMdiArea* mdiArea_ = nullptr;
    QMenu* general = nullptr;
    QMenu* rpt = nullptr;
    QMenu* w = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QList<QAction*> toolbarButtons_;
};
