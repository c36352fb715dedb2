/*
 * Runs the seeding steps in the order their data depends on, inside one transaction, and reports
 * each step to the caller. Companies and charts come before the journal, and the journal before
 * the closings and tax books that read it.
 */
#include "DemoGenerator.h"

#include "DemoCatalogues.h"
#include "DemoClosings.h"
#include "DemoJournal.h"
#include "DemoReference.h"
#include "DemoTaxBooks.h"

#include <algorithm>
#include <iterator>

namespace norva::demo {

DemoGenerator::DemoGenerator(db::Connection& conn, DemoOptions options)
    : m_conn(conn), m_options(options)
{
}

bool DemoGenerator::generate(const std::function<void(const std::string&)>& progress)
{
    auto say = [&](const std::string& step) {
        // An empty std::function throws when called, so a caller without a progress handler is
        // skipped here.
        if (progress)
            progress(step);
    };
    // A first check without the lock, so a filled database is left at once; the check under the
    // lock is the one that decides.
    if (m_conn.exec("select exists (select 1 from norva_fis.empresa)").text(0, 0) == "t")
        return false;

    db::Transaction tx(m_conn);
    // Two runs at once would both find the suite empty; the second waits and then finds it full.
    m_conn.exec("lock table norva_fis.empresa in exclusive mode");
    if (m_conn.exec("select exists (select 1 from norva_fis.empresa)").text(0, 0) == "t")
        return false;

    say("addresses, users, histories and cost objects");
    seedReferenceData(m_conn);
    // The journal derives account ids from positions in this vector, so the companies and the
    // journal must get the same chart in the same order.
    const std::vector<ChartAccount> chart = demoChart();
    say("companies, branches, charts of accounts and referential mapping");
    seedCompanies(m_conn, chart);
    say("journal of 2019, 2021 and 2022, and the holding's of 2012 and 2015 (scale " +
        std::to_string(m_options.scale) + ")");
    const std::vector<DemoCompany> companies = demoCompanies();
    std::vector<DemoCompany> holding;
    std::copy_if(companies.begin(), companies.end(), std::back_inserter(holding),
                 [](const DemoCompany& c) { return c.codigo == kOlderYearsCompany; });
    m_counts =
        seedJournal(m_conn, chart, m_options, {{companies, kDemoYears}, {holding, kOlderYears}});
    // The tax books below read the journal: its statistics first.
    m_conn.exec("analyze norva_fis.lancamento_contabil, norva_fis.item_lancamento_contabil, "
                "norva_fis.saldo_conta, norva_fis.conta_contabil");
    say("fiscal years, tax-book catalogues and closings");
    seedFiscalYears(m_conn);
    seedCatalogues(m_conn);
    // Needs the journal already loaded: the extemporaneous entry is picked from the entries of
    // December 2021.
    seedClosings(m_conn);
    say("tax books of the open closings");
    seedTaxBooks(m_conn);
    tx.commit();
    say("demo ready: " + std::to_string(m_counts.entries) + " entries, " +
        std::to_string(m_counts.items) + " items, " + std::to_string(m_counts.balances) +
        " daily balances");
    return true;
}

} // namespace norva::demo
