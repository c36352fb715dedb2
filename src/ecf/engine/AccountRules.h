#pragma once

// SQL the blocks J and K share over the chart of accounts (alias cc for the account).
namespace norva::ecf::sql {

// Whether the account cc has children, active or not.
inline constexpr const char* kSynthetic = "exists (select 1 from norva_fis.conta_contabil x"
                                          " where x.sequencial_pai = cc.codigo_conta_contabil)";

} // namespace norva::ecf::sql
