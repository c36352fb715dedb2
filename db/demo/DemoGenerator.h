#pragma once

#include "platform/db/Connection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace norva::demo {

struct DemoOptions
{
    long long scale = 1;           // multiplies the number of journal entries per day
    std::uint64_t seed = 20221231; // same seed, same data
};

struct DemoCounts
{
    long long entries = 0;
    long long items = 0;
    long long balances = 0;
};

// Seeds an empty suite database with the demo: companies, branches, charts, the journal of
// 2019, 2021 and 2022 with its daily balances, fiscal years and their closings, catalogues and
// closings of the module. Everything in one transaction: a failure leaves the database empty.
class DemoGenerator
{
public:
    DemoGenerator(db::Connection& conn, DemoOptions options);

    // False, with nothing changed, when the database already holds companies.
    bool generate(const std::function<void(const std::string&)>& progress = {});

    const DemoCounts& counts() const { return m_counts; }

private:
    db::Connection& m_conn;
    DemoOptions m_options;
    DemoCounts m_counts;
};

} // namespace norva::demo
