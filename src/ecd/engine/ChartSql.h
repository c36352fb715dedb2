#pragma once

#include <string>

// SQL shared by the queries over the chart of accounts (alias cc for the account, pai for its
// parent). Parameters follow the engine's common order: $1 company, $2 initial date, $3 final
// date, $4 selected branches (int[]), $5 closing.
namespace norva::ecd::sql {

// A row stays when its account is of level 1 or its parent exists.
inline constexpr const char* kOrphanRule =
    "(norva_fis.pkg_conta_contabil_nivel(cc.classificacao) = 1"
    " or pai.codigo_conta_contabil is not null)";

// Whether the account has children, active or not.
inline constexpr const char* kSynthetic =
    "exists (select 1 from norva_fis.conta_contabil x"
    " where x.sequencial_pai = cc.codigo_conta_contabil)";

// The accounts with data of the period (created by prepareAccountsWithData): origin 1 for the
// company over the selected branches, 2 for the consolidated companies over theirs.
inline constexpr const char* kAccountsWithData = "pg_temp.ecd_conta_com_dados";

// The accounts of the consolidation (K200), also the source of the chart's parent accounts:
// the company's active accounts of groups 1 to 4 with data, those mapped to consolidated
// accounts with data, and those listed under key 5. $1 company, $2 closing.
std::string queryK200();

} // namespace norva::ecd::sql
