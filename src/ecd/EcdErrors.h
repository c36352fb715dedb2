#pragma once

#include <stdexcept>
#include <string>

namespace norva::ecd {

// A parameter refused before anything is written. The screen shows `message` (a warning for
// the period, an error otherwise) and puts the focus on `field`.
class EcdCheckFailure : public std::runtime_error
{
public:
    enum class Field
    {
        None,
        InitialDate,
        FinalDate,
        Order,
        Target,
        Branches
    };
    enum class Kind
    {
        Warning,
        Error
    };

    EcdCheckFailure(Kind kind, Field field, const std::string& message)
        : std::runtime_error(message), m_kind(kind), m_field(field)
    {
    }
    Kind kind() const { return m_kind; }
    Field field() const { return m_field; }

private:
    Kind m_kind;
    Field m_field;
};

// Writing stopped: the message is the generator's own sentence, a carriage return and the
// error that occurred. The temporary file stays as far as it was written; the target is
// untouched.
class EcdGenerationError : public std::runtime_error
{
public:
    explicit EcdGenerationError(const std::string& cause);
    static const char* const kIntroduction;
};

} // namespace norva::ecd
