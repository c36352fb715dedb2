#pragma once

namespace norva::closing {

// Registers the closing area's handlers with the error dialog: an error of the suite's on-line
// posting (its message carries "CTB_ONLINE") lists the inconsistencies the server records for
// it instead of a message. Called at start-up; calling again changes nothing.
void registerErrorHandlers();

} // namespace norva::closing
