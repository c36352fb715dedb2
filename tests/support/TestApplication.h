#pragma once

class QApplication;

namespace testing {
class Environment;
}

namespace norva::test {

// The one application object of a test program with widgets or printing, offscreen unless a
// platform is set. Made on first use; it lives until the process ends, since widgets of static
// objects may still refer to it.
QApplication& application();

// Makes the application before the first test: for programs whose main() is the database
// tests' one, which makes none.
testing::Environment* applicationEnvironment();

} // namespace norva::test
