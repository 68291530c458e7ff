/*
 * Joins a failure's sentence and detail, with a space for what() and with a blank line for the box
 * shown through the current Prompter; an empty detail adds no separator.
 */
#include "platform/failure.h"

#include "platform/prompter.h"

namespace platform {

Failure::Failure(const QString& sentence, const QString& detail)
    : std::runtime_error((detail.isEmpty() ? sentence : sentence + QLatin1Char(' ') + detail).toStdString())
    , sentence_(sentence)
    , detail_(detail)
{
}

void reportFailure(const QString& sentence, const QString& detail)
{
    const QString text = detail.isEmpty() ? sentence : sentence + QStringLiteral("\n\n") + detail;
    try {
        Prompter::current().message(text, QStringLiteral("ERROR"), Prompter::Icon::Critical);
    } catch (...) {
        // Reporting must never throw out of the guard.
    }
}

} // namespace platform
