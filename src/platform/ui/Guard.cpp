/*
 * Gives exceptions from guarded actions one way out to the user. handleException tries the
 * installed handler or the default error box, then a plain box for an error raised on the way, and
 * at last the log. Each step catches what it throws, since an exception leaving a noexcept
 * function would end the program.
 */
#include "Guard.h"

#include "MessageBox.h"
#include "platform/db/SilentAbort.h"

#include <QCoreApplication>
#include <QtDebug>

namespace norva::ui {

namespace {

ErrorHandler& installedHandler()
{
    static ErrorHandler handler;
    return handler;
}

void showError(std::exception_ptr error)
{
    MessageBox::error(exceptionMessage(error));
}

// The last resort: even building the message may throw, and then the error is dropped.
void logUnshown(std::exception_ptr error) noexcept
{
    try {
        qCritical("norva: an error could not be shown: %s",
                  qUtf8Printable(exceptionMessage(error)));
    } catch (...) {
    }
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    return std::exchange(installedHandler(), std::move(handler));
}

void handleException(std::exception_ptr error) noexcept
{
    if (!error || isSilentAbort(error))
        return;
    try {
        // Works on a copy, so a handler that calls setErrorHandler does not destroy itself while
        // running.
        if (const ErrorHandler handler = installedHandler())
            handler(error);
        else
            showError(error);
        return;
    } catch (...) {
        // From here on the newer error is the one reported, not the one passed in.
        error = std::current_exception();
    }
    // The handler failed (its own queries, say): the user still hears of it, untranslated.
    if (isSilentAbort(error))
        return;
    try {
        showError(error);
    } catch (...) {
        logUnshown(error);
    }
}

QString exceptionMessage(std::exception_ptr error)
{
    try {
        // Rethrowing is the way to reach the type behind the pointer. The pointer must not be
        // null; handleException checks that first.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("norva::ui::Guard", "Erro desconhecido.");
    }
}

bool isSilentAbort(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::SilentAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace norva::ui
