#pragma once

#include <QString>

#include <stdexcept>
#include <utility>

namespace platform {

// A failure that no input check prevents: a database error, an unreadable file,
// a number that cannot be given. It carries a plain sentence for the user and,
// where there is one, the engine's own message.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& sentence, const QString& detail = {});

    const QString& sentence() const { return sentence_; }
    const QString& detail() const { return detail_; }

private:
    QString sentence_;
    QString detail_;
};

// Shows a failure the one way the program reports them: an OK box titled "ERROR".
void reportFailure(const QString& sentence, const QString& detail = {});

// Runs one event handler to its end. Any failure stops the handler and is
// reported; nothing escapes into Qt's event loop. Returns whether it ran through.
template <typename Handler> bool guarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (const Failure& failure) {
        reportFailure(failure.sentence(), failure.detail());
    } catch (const std::exception& error) {
        reportFailure(QStringLiteral("The action stopped because of an unexpected error."),
                      QString::fromLocal8Bit(error.what()));
    } catch (...) {
        reportFailure(QStringLiteral("The action stopped because of an unexpected error."));
    }
    return false;
}

} // namespace platform
