#pragma once

class QApplication;

namespace norva::test {

// The one application object of a test program with widgets or printing, offscreen unless a
// platform is set. Made on first use; it lives until the process ends, since widgets of static
// objects may still refer to it.
QApplication& application();

} // namespace norva::test
