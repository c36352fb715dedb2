/*
 * Reduces an exception to its message and SQLSTATE and finds the registered handler that claims
 * it. ErrorFacts::of gathers the facts, and find() passes them to each handler's predicate in list
 * order until one matches; messageContains and sqlStateIs build such predicates.
 */
#include "ErrorHandlers.h"

#include "platform/db/DatabaseError.h"
#include "platform/ui/Guard.h"

#include <algorithm>

namespace norva::shared {

namespace {

std::string sqlStateOf(std::exception_ptr error)
{
    try {
        // Rethrowing gives access to the exception's type. The pointer must not be null, which
        // std::rethrow_exception does not allow.
        std::rethrow_exception(error);
    } catch (const db::DatabaseError& e) {
        return e.sqlState();
    } catch (...) {
        return {};
    }
}

} // namespace

ErrorFacts ErrorFacts::of(std::exception_ptr error)
{
    return ErrorFacts{error, ui::exceptionMessage(error), sqlStateOf(error)};
}

ErrorHandlers& ErrorHandlers::instance()
{
    static ErrorHandlers handlers;
    return handlers;
}

void ErrorHandlers::add(std::string name, ErrorHandler handler)
{
    auto it = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [&](const auto& entry) { return entry.first == name; });
    // Replacing in place keeps the handler's position, and so its precedence in find(); a new name
    // goes last.
    if (it != m_handlers.end())
        it->second = std::move(handler);
    else
        m_handlers.emplace_back(std::move(name), std::move(handler));
}

void ErrorHandlers::remove(std::string_view name)
{
    std::erase_if(m_handlers, [&](const auto& entry) { return entry.first == name; });
}

std::optional<ErrorHandler> ErrorHandlers::find(const ErrorFacts& facts) const
{
    for (const auto& [name, handler] : m_handlers) {
        if (handler.matches(facts))
            return handler;
    }
    return std::nullopt;
}

std::function<bool(const ErrorFacts&)> messageContains(QString text)
{
    return
        [text = std::move(text)](const ErrorFacts& facts) { return facts.message.contains(text); };
}

std::function<bool(const ErrorFacts&)> sqlStateIs(std::string sqlState)
{
    return [sqlState = std::move(sqlState)](const ErrorFacts& facts) {
        return facts.sqlState == sqlState;
    };
}

} // namespace norva::shared
