#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "platform/prompter.h"

// A prompter for tests: records every prompt with its title and icon, and answers
// questions, input boxes and file dialogs from a queue scripted in advance. A
// prompt with no scripted answer is a problem the test reports.
class ScriptedPrompter : public platform::Prompter {
public:
    enum class Kind { Message, Question, Input, OpenFile, SaveFile, Wait };

    struct Prompt {
        Kind kind;
        QString text;
        QString title;
        Icon icon;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;

    void answerYes() { answers_.enqueue({Kind::Question, QStringLiteral("yes")}); }
    void answerNo() { answers_.enqueue({Kind::Question, QString()}); }
    void answerInput(const QString& text) { answers_.enqueue({Kind::Input, text}); }
    void answerOpenFile(const QString& path) { answers_.enqueue({Kind::OpenFile, path}); }
    void answerSaveFile(const QString& path) { answers_.enqueue({Kind::SaveFile, path}); }
    // The next wait notice: the user presses Stop after the given time (or never,
    // with -1). While it is shown the events are processed, as the real one does.
    void answerWait(int stopAfterMilliseconds)
    {
        answers_.enqueue({Kind::Wait, QString::number(stopAfterMilliseconds)});
    }
    // Whether a wait notice is on screen now.
    bool waiting() const { return waiting_; }

    const QList<Prompt>& prompts() const { return prompts_; }
    // The texts of the OK boxes shown, in order.
    QStringList messages() const;
    // "text|title" of each OK box, for comparing text and title at once.
    QStringList messagesWithTitles() const;
    void clear();

    // Prompts nobody scripted an answer for, and answers nobody asked for.
    QStringList problems() const;

    void message(const QString& text, const QString& title, Icon icon) override;
    bool question(const QString& text, const QString& title, Icon icon) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString openFileName(const QString& filter) override;
    QString saveFileName(const QString& filter) override;
    void beginWait(const QString& text, const QString& title) override;
    bool keepWaiting() override;
    void endWait() override;

private:
    struct Answer {
        Kind kind;
        QString value;
    };
    QString answer(Kind kind, const QString& text, const QString& title, Icon icon);

    QList<Prompt> prompts_;
    QQueue<Answer> answers_;
    QStringList unexpected_;
    bool waiting_ = false;
    int stopAfter_ = -1;
    QElapsedTimer waited_;
};
