#pragma once

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace norva::ecf {

// Why the engine refused or stopped an ECF generation. The engine states the reason and its
// data; the screen and the command line word it for the user (EcfMessages).
enum class EcfReason
{
    TargetMissing,     // no file name given
    ClosingNotFound,   // `closingId` names no closing
    CompanyMismatch,   // the closing is another company's; `value` is the company given
    GenerationRunning, // another session writes this closing's ECF now
    PeriodMissing,     // the closing has no initial or no final date
    // A Part B account of the closing has no standard code; `value` is the account's code.
    PartBStandardCodeMissing,
    // A LALUR line has a Part B entry on an account that is not one of the closing's income
    // tax accounts (`value`, its code).
    PartBAccountNotLalur,
    // The same for a LACS line and the social contribution's accounts.
    PartBAccountNotLacs,
    // Required fields of block 0 the closing or its company leave empty; `value` lists them
    // as "0030 COD_MUN, 0030 CEP" ("0930" alone: no signatory).
    RequiredDataMissing,
};

// A reason with the data its wording needs. `what()` is a technical English text for logs.
class EcfError : public std::runtime_error
{
public:
    explicit EcfError(EcfReason reason, long long closingId = 0, std::string value = {});

    EcfReason reason() const { return m_reason; }
    long long closingId() const { return m_closingId; }
    const std::string& value() const { return m_value; }

private:
    EcfReason m_reason;
    long long m_closingId;
    std::string m_value;
};

// Writing stopped. The cause is kept as it was thrown: an EcfError, a db::DatabaseError (with
// its SQLSTATE), a sped::SpedFileError, a file-system error... The target is left as it was
// and nothing is stored in the closing.
class EcfGenerationError : public std::runtime_error
{
public:
    // Takes the exception being handled.
    explicit EcfGenerationError(std::exception_ptr cause);

    const std::exception_ptr& cause() const { return m_cause; }
    // The SQLSTATE of a database cause; empty for any other.
    const std::string& sqlState() const { return m_sqlState; }
    // The engine's own reason, when the cause is one.
    const EcfError* reason() const { return m_reason ? &*m_reason : nullptr; }

private:
    std::exception_ptr m_cause;
    std::string m_sqlState;
    std::optional<EcfError> m_reason;
};

} // namespace norva::ecf
