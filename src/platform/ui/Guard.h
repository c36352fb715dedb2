#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

namespace norva::ui {

// Receives every exception a guarded handler lets out, except SilentAbort.
using ErrorHandler = std::function<void(std::exception_ptr)>;

// Installs the handler of exceptions (an empty one restores the default, an error message
// box with the exception's text) and returns the one it replaces.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands the exception to the installed handler; SilentAbort (a rule that has shown its own
// message) is dropped. Never throws: should the handler itself fail, its error is shown in
// a plain error box.
void handleException(std::exception_ptr error) noexcept;

// The text of an exception for the user: what() as UTF-8, or a generic text.
QString exceptionMessage(std::exception_ptr error);

// Whether the exception is a SilentAbort: a rule that refused has shown its own message.
bool isSilentAbort(std::exception_ptr error);

// Runs a handler of a click, key, menu or dataset event so that Qt never sees an exception:
// whatever it throws goes to handleException. True when the action ran to its end.
template <typename Action> bool guard(Action&& action) noexcept
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (...) {
        handleException(std::current_exception());
        return false;
    }
}

// The action wrapped in guard(), ready to be connected to a signal:
// connect(button, &QPushButton::clicked, this, guarded([this] { save(); })).
template <typename Action> auto guarded(Action action)
{
    return [action = std::move(action)]() mutable { guard(action); };
}

} // namespace norva::ui
