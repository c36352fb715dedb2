#pragma once

namespace norva::db {
class Connection;
}

namespace norva::forms {

// The session user's restrictions, as the suite's session package tells them.
struct Direitos
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights query in the session; each flag is set exactly when its column is 1. A
// failure (the package missing) propagates.
Direitos LeDireitos(db::Connection& connection);

} // namespace norva::forms
