// main() of the test programs that need a database: one fresh database per program.
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class DatabaseEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { norva::test::TestDatabase::instance().create(); }
    void TearDown() override { norva::test::TestDatabase::instance().drop(); }
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new DatabaseEnvironment);
    return RUN_ALL_TESTS();
}
