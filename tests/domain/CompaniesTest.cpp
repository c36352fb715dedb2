#include "domain/Companies.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace norva::domain {
namespace {

db::Connection& db()
{
    return test::TestDatabase::instance().conn();
}

// 10 owns the plain branches 11 (code 1) and 12 (code 2, inactive) and the affiliate 13
// (code 3), which owns the plain branch 14 (code 1); 20 stands alone; 10 has a row of its own
// head office.
class CompaniesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        db().exec(R"SQL(
insert into norva_fis.empresa (codigo_empresa, razao_social) values
    (10, 'Matriz'), (11, 'Norte'), (12, 'Sul'), (13, 'Coligada'), (14, 'Coligada Norte'),
    (20, 'Sozinha');
insert into norva_fis.filial
    (id_filial, codigo_empresa, codigo_empresa_filial, codigo_filial, coligada, ativo) values
    (1, 10, 10, 9, 0, 1), (11, 10, 11, 1, 0, 1), (12, 10, 12, 2, 0, 0),
    (13, 10, 13, 3, 1, 1), (14, 13, 14, 1, 0, 1))SQL");
    }
};

TEST_F(CompaniesTest, EachOwnerRuleKeepsItsCallersMeaning)
{
    const Companies companies(db());
    const struct
    {
        int company;
        int owning;
        int head;
        int plainOwner;
    } cases[] = {
        {10, 10, 10, 10}, // its own head-office row
        {11, 10, 10, 10}, // a plain branch
        {13, 10, 10, 13}, // an affiliate: its own books when the screen starts
        {14, 13, 13, 13}, // the affiliate's own branch
        {20, 20, 20, 20}, // no branch at all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(companies.owningCompany(c.company), c.owning) << c.company;
        EXPECT_EQ(companies.headCompany(c.company), c.head) << c.company;
        EXPECT_EQ(companies.plainBranchOwner(c.company), c.plainOwner) << c.company;
    }
    EXPECT_EQ(companies.owningCompany(99), 0);
    EXPECT_TRUE(companies.isAffiliate(13));
    EXPECT_FALSE(companies.isAffiliate(11));
}

TEST_F(CompaniesTest, ABooksBranchesAreTheHeadOfficeAndTheActiveBranches)
{
    const Companies companies(db());
    EXPECT_EQ(companies.bookBranchCodes(10), (std::vector<int>{0, 1, 9}));
    EXPECT_EQ(companies.bookBranchCodes(13), (std::vector<int>{1, 3}));
    EXPECT_EQ(companies.bookBranchCodes(20), (std::vector<int>{0}));
}

TEST_F(CompaniesTest, ATypedBranchCodeIsFoundAmongTheActiveBranches)
{
    const Companies companies(db());
    const struct
    {
        const char* code;
        std::optional<long long> id;
    } cases[] = {{"1", 11},
                 {"01", 11},
                 {"0", 0},
                 {"000", 0},
                 {"2", std::nullopt},
                 {"3", 13},
                 {"7", std::nullopt},
                 // Typed text travels as it is, whatever it holds.
                 {"1,3", std::nullopt},
                 {"\"\\{", std::nullopt}};
    std::vector<std::string> codes;
    for (const auto& c : cases)
        codes.push_back(c.code);
    const auto ids = companies.activeBranchIds(10, codes);
    ASSERT_EQ(ids.size(), codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(ids[i], cases[i].id) << cases[i].code;
}

} // namespace
} // namespace norva::domain
