/*
 * Runs the main window and keeps track of the windows opened from it. A menu handler or toolbar
 * button passes a name to openWindow, which brings an open window forward or creates one through
 * the registry, loads it and records it in openWindows_. When the form emits unloaded,
 * windowUnloaded removes the record and enables the toolbar button again. The constructor fills
 * the registry before it creates the menus and toolbar that depend on it.
 */
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "platform/failure.h"
#include "platform/form.h"
#include "platform/prompter.h"

using platform::Form;
using platform::Prompter;

namespace {

// Set by the constructor and cleared by the destructor; instance() returns it. The newest main
// window takes the place of an earlier one.
MDIForm1* currentMainWindow = nullptr;

// The texts are plain character pointers so that the table can be constexpr; they become QString
// where they are used.
struct ToolbarButton {
    const char* caption;
    QStyle::StandardPixmap picture;
    const char* window; // empty for Exit
};

// Button index i (1 to 6) is toolbarButtons[i - 1].
constexpr ToolbarButton toolbarButtons[] = {
    {"General Information", QStyle::SP_FileDialogInfoView, "Form2"},
    {"Fishing Operation", QStyle::SP_FileIcon, "Add"},
    {"Species Composition", QStyle::SP_FileDialogListView, "Form10"},
    {"Length Frequency", QStyle::SP_FileDialogDetailedView, "Form4"},
    {"Gonad Maturity", QStyle::SP_FileDialogContentsView, "Form3"},
    {"Exit", QStyle::SP_DialogCloseButton, ""},
};
// Also the end of the search in buttonOpening, so Exit must stay the last entry and this number
// must follow the table's length.
constexpr int exitButton = 6;

// The index of the toolbar button that opens the window; 0 for none.
int buttonOpening(const QString& window)
{
    // The loop stops before Exit, so an empty name matches nothing. "Form10" is the third entry
    // and gives 3; "Form5" opens from a menu and gives 0.
    for (int index = 1; index < exitButton; ++index)
        if (window == QLatin1String(toolbarButtons[index - 1].window))
            return index;
    return 0;
}

} // namespace

MDIForm1::MDIForm1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MDIForm1"));
    currentMainWindow = this;
    shell::registerProgramWindows(registry_);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("MDIClient"));
    mdiArea_->setBackground(palette().dark());
    setCentralWidget(mdiArea_);

    createMenus();
    createToolbar();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* panel = new QLabel(QStringLiteral("Ulmerac"), StatusBar1);
    panel->setObjectName(QStringLiteral("StatusBar1_Panel1"));
    StatusBar1->addWidget(panel);
    setStatusBar(StatusBar1);

    resize(1024, 720);
}

MDIForm1::~MDIForm1()
{
    // If a newer main window has taken over the pointer, destroying this one must leave it alone.
    if (currentMainWindow == this)
        currentMainWindow = nullptr;
}

MDIForm1* MDIForm1::instance()
{
    return currentMainWindow;
}

void MDIForm1::MDIForm_Load()
{
    setWindowTitle(QStringLiteral("Korvane"));
}

void MDIForm1::createMenus()
{
    struct Item {
        const char* name;
        const char* caption;
        void (MDIForm1::*handler)();
    };
    const auto addMenu = [this](const char* name, const char* caption, std::initializer_list<Item> items) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QString::fromLatin1(name));
        for (const Item& item : items) {
            QAction* action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            // Copied out of the item because the list is gone by the time the action is triggered.
            const auto handler = item.handler;
            connect(action, &QAction::triggered, this,
                    [this, handler] { platform::guarded([&] { (this->*handler)(); }); });
        }
        return menu;
    };
    general =
        addMenu("general", "Main Menu",
                {{"search", "Search", &MDIForm1::search_Click}, {"gen6", "Change password", &MDIForm1::gen6_Click}});
    rpt = addMenu("rpt", "Report",
                  {{"info", "Fishing Information", &MDIForm1::info_Click},
                   {"report2", "Species composition", &MDIForm1::report2_Click},
                   {"length", "Length Frequency", &MDIForm1::length_Click},
                   {"gonad", "Gonad Maturity", &MDIForm1::gonad_Click}});
    w = addMenu("w", "Windows", {});
    // The Windows menu starts empty and is rebuilt each time it is about to show, so its titles
    // and check mark are current.
    connect(w, &QMenu::aboutToShow, this, &MDIForm1::refreshWindowList);
}

void MDIForm1::createToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    int index = 0;
    for (const ToolbarButton& entry : toolbarButtons) {
        ++index;
        QAction* button = Toolbar1->addAction(style()->standardIcon(entry.picture), QString::fromLatin1(entry.caption));
        button->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(index));
        // The index is captured by value, so each button keeps its own number while the loop
        // counts on.
        connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        toolbarButtons_ << button;
    }
}

QAction* MDIForm1::toolbarButton(int index) const
{
    // Button 1 is at position 0. Numbers out of range give nullptr, including the 0 that
    // buttonOpening returns for a window without a button.
    return index >= 1 && index <= toolbarButtons_.size() ? toolbarButtons_.at(index - 1) : nullptr;
}

void MDIForm1::Toolbar1_ButtonClick(int index)
{
    platform::guarded([&] {
        if (index == exitButton) {
            if (Prompter::current().question(QStringLiteral("Do you want to exit program?"), QStringLiteral("Question"),
                                             Prompter::Icon::Question))
                QCoreApplication::exit(0);
            return;
        }
        // This slot is public and can be called with any number; one outside the table must not
        // reach the lookup below.
        if (index < 1 || index > exitButton)
            return;
        // The button comes back when the window unloads.
        if (openWindow(QString::fromLatin1(toolbarButtons[index - 1].window)))
            toolbarButton(index)->setEnabled(false);
    });
}

void MDIForm1::search_Click()
{
    openWindow(QStringLiteral("Form5"));
}

void MDIForm1::gen6_Click()
{
    openWindow(QStringLiteral("Form8"));
}

void MDIForm1::info_Click()
{
    openWindow(QStringLiteral("Form6"));
}

void MDIForm1::report2_Click()
{
    openWindow(QStringLiteral("Form11"));
}

void MDIForm1::length_Click()
{
    openWindow(QStringLiteral("Form12"));
}

void MDIForm1::gonad_Click()
{
    openWindow(QStringLiteral("Form7"));
}

Form* MDIForm1::openWindow(const QString& name)
{
    // The map holds QPointers, so an unknown name and a form that has been destroyed both read as
    // null, and a new window is created.
    if (Form* open = openWindows_.value(name)) {
        bringForward(open);
        return open;
    }
    const shell::WindowEntry* entry = registry_.find(name);
    if (!entry)
        return nullptr;

    // A child gets its frame before it loads, so that it can place the frame.
    Form* form = entry->create();
    // The widget to delete if loading fails: the frame for a child, which takes the form with it,
    // or the form itself for a top-level window.
    QWidget* outermost = form;
    if (entry->placement == shell::Placement::Child) {
        outermost = mdiArea_->addSubWindow(form);
        outermost->setAttribute(Qt::WA_DeleteOnClose);
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The form is recorded only after it has loaded. A failed load therefore leaves no entry
    // behind, and the nullptr result keeps the toolbar button enabled.
    if (!platform::guarded([form] { form->Form_Load(); })) {
        delete outermost;
        return nullptr;
    }
    openWindows_.insert(name, form);
    // The name is captured by value because the caller's string may be gone when the form unloads.
    connect(form, &Form::unloaded, this, [this, name] { windowUnloaded(name); });
    form->show();
    bringForward(form);
    return form;
}

void MDIForm1::windowUnloaded(const QString& name)
{
    // Right after the window's own unload handler, before anything else can run.
    if (QAction* button = toolbarButton(buttonOpening(name)))
        button->setEnabled(true);
    // Delete-on-close destroys the form a little later, so its QPointer may still be set here.
    // Without this removal, openWindow could bring forward a window that is closing.
    openWindows_.remove(name);
}

void MDIForm1::bringForward(Form* form)
{
    // A child's parent widget is its MDI frame. A top-level form has no parent, so the cast gives
    // null and the form itself is raised.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        // Restores a minimized frame, which activation alone would leave as an icon; a maximized
        // frame goes back to its normal size too.
        frame->showNormal();
        mdiArea_->setActiveSubWindow(frame);
    } else {
        form->show();
        form->raise();
        form->activateWindow();
    }
}

void MDIForm1::refreshWindowList()
{
    // Clearing the menu also deletes the actions it created at the last refresh.
    w->clear();
    const QList<QMdiSubWindow*> frames = mdiArea_->subWindowList();
    int number = 0;
    for (QMdiSubWindow* frame : frames) {
        // The ampersand makes the number the entry's access key: the first frame reads "&1" and
        // its title. The title is filled in last, so a percent sign in it is not taken for a place
        // marker.
        QAction* action = w->addAction(QStringLiteral("&%1 %2").arg(++number).arg(frame->windowTitle()));
        action->setCheckable(true);
        action->setChecked(frame == mdiArea_->activeSubWindow());
        // The frame can be destroyed while its menu entry still exists; the QPointer then reads as
        // null and the entry does nothing.
        connect(action, &QAction::triggered, this, [this, frame = QPointer<QMdiSubWindow>(frame)] {
            if (frame)
                mdiArea_->setActiveSubWindow(frame);
        });
    }
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Each child runs its own unload handler; then the whole program ends.
    mdiArea_->closeAllSubWindows();
    // Closing the MDI frames does not reach top-level windows such as Form8, so they are closed
    // here. The loop runs over a copy because each unload removes its entry from openWindows_.
    const QList<QPointer<Form>> stillOpen = openWindows_.values();
    for (const QPointer<Form>& form : stillOpen)
        if (form)
            form->close();
    event->accept();
    QCoreApplication::quit();
}
