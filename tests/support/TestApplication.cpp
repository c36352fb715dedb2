/*
 * Makes the test program's QApplication on first demand and gives GoogleTest an environment that
 * demands it before the first test.
 */
#include "TestApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace norva::test {

QApplication& application()
{
    // QApplication refers to argc and argv for its whole life, hence the statics.
    static int argc = 1;
    static char name[] = "norva-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

testing::Environment* applicationEnvironment()
{
    class Making : public testing::Environment
    {
    public:
        void SetUp() override { application(); }
    };
    return new Making;
}

} // namespace norva::test
