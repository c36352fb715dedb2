#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QDialog;

namespace norva::shared {

// An error as the handlers see it: the error itself, its message, and the SQLSTATE when the
// server raised it (empty otherwise).
struct ErrorFacts
{
    std::exception_ptr error;
    QString message;
    std::string sqlState;

    static ErrorFacts of(std::exception_ptr error);
};

// Shows a dialog modally and returns its result; the error dialog hands over its own, so that
// tests answer the screens a handler opens without blocking.
using ModalRunner = std::function<int(QDialog& dialog)>;

// What an area does with a family of errors instead of the error dialog's message.
struct ErrorHandler
{
    std::function<bool(const ErrorFacts&)> matches;
    std::function<void(const ErrorFacts&, const ModalRunner&)> handle;
};

// The errors that are not shown as a message. Each area registers its own handlers at
// start-up, so the error dialog opens no screen of a layer above it.
class ErrorHandlers
{
public:
    static ErrorHandlers& instance();

    // Under a name of the area's: registering the name again replaces its handler.
    void add(std::string name, ErrorHandler handler);
    void remove(std::string_view name);

    // The first handler registered whose predicate matches, as a copy: its action may
    // register handlers while it runs.
    std::optional<ErrorHandler> find(const ErrorFacts& facts) const;

private:
    std::vector<std::pair<std::string, ErrorHandler>> m_handlers;
};

// Predicates: the message contains a text (the contract of the suite's routines that raise
// it), or the server raised a given SQLSTATE.
std::function<bool(const ErrorFacts&)> messageContains(QString text);
std::function<bool(const ErrorFacts&)> sqlStateIs(std::string sqlState);

} // namespace norva::shared
