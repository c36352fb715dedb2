#pragma once

#include <exception>

namespace norva::db {

// Thrown by a rule that has already shown its own message: the action in progress stops and
// nothing else is shown. From a dataset's before-event it cancels the action and leaves the
// dataset as it was.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "action cancelled"; }
};

} // namespace norva::db
