/*
 * Turns a refusal or failure of the generation into exceptions that carry both a technical text
 * and the data behind it. An EcdCheckFailure derives its severity and the field to point at from
 * its reason alone. EcdGenerationError wraps whatever stopped the writing and unpacks it once, on
 * construction.
 */
#include "ecd/EcdErrors.h"

#include "platform/db/DatabaseError.h"

namespace norva::ecd {

namespace {

std::string technicalText(EcdReason reason, const std::string& value, long long closingId)
{
    switch (reason) {
    case EcdReason::PeriodNotAllowed:
        return "ECD: period not allowed in this layout";
    case EcdReason::BranchNotRegistered:
        return "ECD: branch " + value + " is not registered for the company";
    case EcdReason::DatesReversed:
        return "ECD: initial date after final date";
    case EcdReason::OrderMissing:
        return "ECD: no order number";
    case EcdReason::OrderNotPositive:
        return "ECD: order '" + value + "' is not greater than zero";
    case EcdReason::TargetMissing:
        return "ECD: no target file";
    case EcdReason::NatureMissing:
        return "ECD: no nature of the book selected";
    case EcdReason::OrderNotWholeNumber:
        return "ECD: order '" + value + "' is not a whole number";
    case EcdReason::ClosingNotFound:
        return "ECD: closing " + std::to_string(closingId) + " does not exist";
    case EcdReason::NoClosingForPeriod:
        return "ECD: the company has no closing for the period";
    case EcdReason::SeveralClosingsForPeriod:
        return "ECD: the company has several closings for the period";
    }
    return "ECD: unknown reason";
}

} // namespace

// The base is initialised first, so the text is built from value before value is moved into
// m_value.
EcdError::EcdError(EcdReason reason, std::string value, long long closingId)
    : std::runtime_error(technicalText(reason, value, closingId)), m_reason(reason),
      m_value(std::move(value)), m_closingId(closingId)
{
}

EcdCheckFailure::EcdCheckFailure(EcdReason reason, std::string value)
    : EcdError(reason, std::move(value))
{
}

EcdCheckFailure::Kind EcdCheckFailure::kind() const
{
    return reason() == EcdReason::PeriodNotAllowed ? Kind::Warning : Kind::Error;
}

// Reversed dates point at the initial date only; reasons tied to no single field, such as
// PeriodNotAllowed, give None.
EcdCheckFailure::Field EcdCheckFailure::field() const
{
    switch (reason()) {
    case EcdReason::BranchNotRegistered:
        return Field::Branches;
    case EcdReason::DatesReversed:
        return Field::InitialDate;
    case EcdReason::OrderMissing:
    case EcdReason::OrderNotPositive:
        return Field::Order;
    case EcdReason::TargetMissing:
        return Field::Target;
    default:
        return Field::None;
    }
}

std::string causeText(const std::exception_ptr& cause)
{
    // An exception_ptr can only be read by rethrowing it. A null pointer or a type outside
    // std::exception ends in the fallback text.
    try {
        if (cause)
            std::rethrow_exception(cause);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
    }
    return "unknown error";
}

// For a missing closing 42 the text reads "ECD generation stopped: ECD: closing 42 does not
// exist". The parameter is moved from after that, so the body must read m_cause.
EcdGenerationError::EcdGenerationError(std::exception_ptr cause)
    : std::runtime_error("ECD generation stopped: " + causeText(cause)), m_cause(std::move(cause))
{
    try {
        if (m_cause)
            std::rethrow_exception(m_cause);
    } catch (const EcdError& reason) {
        // An EcdCheckFailure lands here too, through its base.
        m_reason = reason;
    } catch (const db::DatabaseError& error) {
        m_sqlState = error.sqlState();
    } catch (...) {
    }
}

} // namespace norva::ecd
