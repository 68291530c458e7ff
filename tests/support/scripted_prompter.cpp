/*
 * Plays the user for the program's prompts while installed as its Prompter, from construction to
 * destruction. Except for OK boxes, which are only recorded, prompts go through answer(), which
 * records them and takes the next scripted value. An empty value means No, a cancelled dialog or a
 * wait stopped at once.
 */
#include "scripted_prompter.h"

#include <QCoreApplication>

ScriptedPrompter::ScriptedPrompter()
{
    Prompter::install(this);
}

ScriptedPrompter::~ScriptedPrompter()
{
    Prompter::install(nullptr);
}

QStringList ScriptedPrompter::messages() const
{
    QStringList texts;
    for (const Prompt& prompt : prompts_)
        if (prompt.kind == Kind::Message)
            texts << prompt.text;
    return texts;
}

QStringList ScriptedPrompter::messagesWithTitles() const
{
    QStringList texts;
    for (const Prompt& prompt : prompts_)
        if (prompt.kind == Kind::Message)
            texts << prompt.text + QLatin1Char('|') + prompt.title;
    return texts;
}

void ScriptedPrompter::clear()
{
    prompts_.clear();
    answers_.clear();
    unexpected_.clear();
}

QStringList ScriptedPrompter::problems() const
{
    QStringList all = unexpected_;
    for (const Answer& answer : answers_)
        all << QStringLiteral("scripted answer never asked for: %1").arg(answer.value);
    return all;
}

void ScriptedPrompter::message(const QString& text, const QString& title, Icon icon)
{
    prompts_.append({Kind::Message, text, title, icon});
}

bool ScriptedPrompter::question(const QString& text, const QString& title, Icon icon)
{
    return !answer(Kind::Question, text, title, icon).isEmpty();
}

QString ScriptedPrompter::input(const QString& prompt, const QString& title, const QString&)
{
    return answer(Kind::Input, prompt, title, Icon::None);
}

QString ScriptedPrompter::openFileName(const QString& filter)
{
    return answer(Kind::OpenFile, filter, QString(), Icon::None);
}

QString ScriptedPrompter::saveFileName(const QString& filter)
{
    return answer(Kind::SaveFile, filter, QString(), Icon::None);
}

void ScriptedPrompter::beginWait(const QString& text, const QString& title)
{
    const QString stopAfter = answer(Kind::Wait, text, title, Icon::None);
    // With "100" the wait goes on for 100 ms, with "-1" it has no end, and an unscripted wait gets
    // 0, so the first keepWaiting() returns false.
    stopAfter_ = stopAfter.isEmpty() ? 0 : stopAfter.toInt();
    waiting_ = true;
    waited_.start();
}

bool ScriptedPrompter::keepWaiting()
{
    QCoreApplication::processEvents();
    return stopAfter_ < 0 || waited_.elapsed() < stopAfter_;
}

void ScriptedPrompter::endWait()
{
    waiting_ = false;
}

QString ScriptedPrompter::answer(Kind kind, const QString& text, const QString& title, Icon icon)
{
    prompts_.append({kind, text, title, icon});
    // A head of another kind stays queued: a question meeting a scripted input is noted as
    // unexpected, and the input is still reported by problems() unless a later prompt takes it.
    if (answers_.isEmpty() || answers_.head().kind != kind) {
        unexpected_ << QStringLiteral("unexpected prompt: %1 (%2)").arg(text, title);
        return QString();
    }
    return answers_.dequeue().value;
}
