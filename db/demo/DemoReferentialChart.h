#pragma once

#include "platform/db/Connection.h"

#include <map>
#include <string>

namespace norva::demo {

// A code of the official referential chart as the demo loaded it.
struct ReferentialCode
{
    int id = 0;             // id_plano_contas_referencial
    bool analytic = false;  // TIPO 'A'
    bool result = false;    // of the income statement's table (L300A), else the balance sheet's
    std::string validFrom;  // yyyy-mm-dd
    std::string validUntil; // yyyy-mm-dd, empty while in force
};

// Loads the revenue service's referential chart of companies in general (the balance sheet's
// table L100A and the income statement's L300A, as published) into
// norva_fis.plano_contas_referencial with one COPY, and returns its codes by code.
std::map<std::string, ReferentialCode> seedReferentialChart(db::Connection& conn);

} // namespace norva::demo
