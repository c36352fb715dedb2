#pragma once

namespace norva::forms {

// The session user's restrictions, as the suite's session package tells them.
struct Direitos
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Runs the rights query on Data_Base; each flag is set exactly when its column is 1. A
// failure (the package missing) propagates.
Direitos LeDireitos();

} // namespace norva::forms
