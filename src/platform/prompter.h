#pragma once

#include <QString>

#include <memory>

class QProgressDialog;

namespace platform {

// Every modal interaction of the program goes through the current Prompter:
// OK messages, Yes/No questions, the input box and the file dialogs. The program
// installs the Qt one; tests install a scripted one that records and answers.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Prompter() = default;

    // An OK box. An empty title shows the program's name.
    virtual void message(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // A Yes/No box; true for Yes.
    virtual bool question(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // An input box; empty on Cancel.
    virtual QString input(const QString& prompt, const QString& title = {}, const QString& defaultText = {}) = 0;
    // File dialogs take filters written "Description|*.EXT"; empty on Cancel. The
    // Save dialog adds no extension and replaces an existing file without asking.
    virtual QString openFileName(const QString& filter = {}) = 0;
    virtual QString saveFileName(const QString& filter = {}) = 0;

    // A modal notice that the program waits for something it cannot hurry, with a
    // button to stop waiting. beginWait shows it; keepWaiting, called between the
    // tries, keeps the windows painted and returns false once the user stopped;
    // endWait closes it. By default the program simply waits.
    virtual void beginWait(const QString& text, const QString& title);
    virtual bool keepWaiting();
    virtual void endWait();

    static Prompter& current();
    // Makes prompter the current one (not owned); nullptr goes back to the Qt prompter.
    static void install(Prompter* prompter);
};

// The program's own prompter: Qt's message, input and (non-native) file dialogs.
class QtPrompter : public Prompter {
public:
    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    void beginWait(const QString& text, const QString& title) override;
    bool keepWaiting() override;
    void endWait() override;

private:
    std::unique_ptr<QProgressDialog> waiting_;
};

// "CSV File|*.CSV" becomes Qt's "CSV File (*.CSV)".
QString qtFileFilter(const QString& filter);

} // namespace platform
