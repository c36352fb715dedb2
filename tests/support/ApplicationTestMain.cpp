#include "TestApplication.h"

#include <gtest/gtest.h>

// main() of the test programs with widgets or printing and no database.
int main(int argc, char** argv)
{
    norva::test::application();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
