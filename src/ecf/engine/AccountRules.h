#pragma once

// SQL the blocks J and K share over the chart of accounts (alias cc for the account, pai for
// its parent, joined by the query).
namespace norva::ecf::sql {

// A row stays when its account is of level 1, or of another level under a parent that exists;
// an account without a level never does. The chart (J050) and the balances keep the same
// accounts, so that every balance has its account in the chart.
inline constexpr const char* kHierarchyRule =
    "(norva_fis.pkg_conta_contabil_nivel(cc.classificacao) is not null"
    " and (norva_fis.pkg_conta_contabil_nivel(cc.classificacao) = 1"
    " or pai.codigo_conta_contabil is not null))";

// Whether the account cc has children, active or not.
inline constexpr const char* kSynthetic = "exists (select 1 from norva_fis.conta_contabil x"
                                          " where x.sequencial_pai = cc.codigo_conta_contabil)";

} // namespace norva::ecf::sql
