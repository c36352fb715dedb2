#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace norva::ecd {

// Why the engine refused or stopped a generation. The engine states the reason and its data;
// the screen and the command line word it for the user (EcdMessages).
enum class EcdReason
{
    // Refusals before anything is written.
    PeriodNotAllowed,    // a date missing or before the layout's first day (a warning)
    BranchNotRegistered, // `value` is the branch code as typed, trimmed
    DatesReversed,       // the initial date after the final date
    OrderMissing,
    OrderNotPositive, // `value` is the order as typed: a whole number not above zero
    TargetMissing,
    GenerationRunning, // `value` is the closing another session is writing the ECD of
                       // The fiscal year's set-up names no accountant; `value` is the company. The
                       // second: for the layouts that want the set-up of the period itself, which
                       // may be missing.
    AccountantMissing,
    AccountantMissingForPeriod,
    // Stops while writing, the cause of an EcdGenerationError.
    NatureMissing,            // a summary or auxiliary book with no nature ticked
    OrderNotWholeNumber,      // `value` is the order as typed
    ClosingNotFound,          // `closingId` names no closing
    NoClosingForPeriod,       // no closing named, and the company has none for the period
    SeveralClosingsForPeriod, // no closing named, and the company has several for the period
};

// A reason with the data its wording needs. `what()` is a technical English text for logs.
class EcdError : public std::runtime_error
{
public:
    explicit EcdError(EcdReason reason, std::string value = {}, long long closingId = 0);

    EcdReason reason() const { return m_reason; }
    const std::string& value() const { return m_value; }
    long long closingId() const { return m_closingId; }

private:
    EcdReason m_reason;
    std::string m_value;
    long long m_closingId;
};

// A parameter refused before anything is written: a warning for the period, an error
// otherwise; `field()` is the parameter to put the focus on.
class EcdCheckFailure : public EcdError
{
public:
    enum class Field
    {
        None,
        InitialDate,
        Order,
        Target,
        Branches
    };
    enum class Kind
    {
        Warning,
        Error
    };

    explicit EcdCheckFailure(EcdReason reason, std::string value = {});
    Kind kind() const;
    Field field() const;
};

// Writing stopped. The cause is kept as it was thrown: an EcdError for the engine's own
// stops, a db::DatabaseError (with its SQLSTATE), a file-system error... The temporary file
// is removed and the target is untouched: the folder is left as it was.
class EcdGenerationError : public std::runtime_error
{
public:
    // Takes the exception being handled.
    explicit EcdGenerationError(std::exception_ptr cause);

    const std::exception_ptr& cause() const { return m_cause; }
    // The SQLSTATE of a database cause; empty for any other.
    const std::string& sqlState() const { return m_sqlState; }
    // The engine's own reason, when the cause is one.
    const EcdError* reason() const { return m_reason ? &*m_reason : nullptr; }

private:
    std::exception_ptr m_cause;
    std::string m_sqlState;
    std::optional<EcdError> m_reason;
};

// The text of an exception that is no EcdError: its what(), or a placeholder for a thrown
// non-exception.
std::string causeText(const std::exception_ptr& cause);

} // namespace norva::ecd
