#pragma once

#include "DemoChart.h"
#include "platform/db/Connection.h"

#include <vector>

namespace norva::demo {

// The companies of the demo with their charts. Account ids are company * 1000 + position.
struct DemoCompany
{
    int codigo;
    bool hasJournal;
    int entriesPerDay;         // at scale 1
    std::vector<int> branches; // ids of norva_fis.filial whose items post to this company
    // An affiliate keeps its own books under its branch row of the owner (the first branch):
    // every item carries it, none the head office.
    bool affiliate = false;
    // A real-profit company that computes its taxes by quarter closes its result accounts at
    // each quarter's end; the others once a year.
    bool quarterly = false;
};

std::vector<DemoCompany> demoCompanies();

// The years every company keeps books in, and the older years whose books only the holding
// keeps, for the declarations of their time.
inline const std::vector<int> kDemoYears = {2019, 2021, 2022};
inline const std::vector<int> kOlderYears = {2012, 2015};
constexpr int kOlderYearsCompany = 5;
int accountId(int company, int chartIndex);

// States, cities, postal codes, countries, users, histories and cost objects; then companies,
// branches, the official referential chart, and the charts with their accounts' mappings.
void seedReferenceData(db::Connection& conn);
void seedCompanies(db::Connection& conn, const std::vector<ChartAccount>& chart);

} // namespace norva::demo
