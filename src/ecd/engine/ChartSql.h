#pragma once

#include <string>
#include <string_view>

// SQL shared by the queries over the chart of accounts (alias cc for the account, pai for its
// parent). Each query states the parameters it takes.
namespace norva::ecd::sql {

// A row stays when its account is of level 1 or its parent exists.
inline constexpr const char* kOrphanRule =
    "(norva_fis.pkg_conta_contabil_nivel(cc.classificacao) = 1"
    " or pai.codigo_conta_contabil is not null)";

// Whether the account cc is one the file writes: active, and of level 1 or under a parent that
// exists. The chart, the monthly balances and the journal keep only these accounts; the items
// of any other account are left out of the file, and the accountant is warned of them.
std::string writtenAccount();

// Whether the account `alias` is synthetic: it has children, active or not.
std::string synthetic(std::string_view alias);

// Whether a row of `alias` (with an id_filial) lies in the selected branches, the int[]
// parameter `branches` ("$4"): the head office's rows carry no branch and stand for 0.
std::string inBranches(std::string_view alias, std::string_view branches);

// The accounts with data of the period (created by prepareAccountsWithData): origin 1 for the
// company over the selected branches, 2 for the consolidated companies over theirs.
inline constexpr const char* kAccountsWithData = "pg_temp.ecd_conta_com_dados";

// The closings of the company in the period that were not cancelled (alias e, their fiscal
// years c): the FROM and WHERE of a query, with $1 company, $2 initial and $3 final date.
inline constexpr const char* kPeriodClosings = R"(
  from norva_fis.encerramento_exercicio e
  join norva_fis.configuracao_exercicio c
    on c.id_configuracao_exercicio = e.id_configuracao_exercicio
 where c.codigo_empresa = $1::int
   and e.data_base between $2::date and $3::date
   and e.data_cancelamento is null)";

// Each classification an account `f` stands under, its own included (alias a, column
// classificacao): the prefixes of its trimmed classification ending at a dot.
inline constexpr const char* kLevelsOfAccount = R"(
 cross join lateral (
    select array_to_string((string_to_array(btrim(f.classificacao), '.'))[1:n], '.')
               as classificacao
      from generate_series(1, cardinality(string_to_array(btrim(f.classificacao), '.'))) n
 ) a)";

// Whether the account cc is one of the accounts with data of the company (origin 1) or is
// mapped, for the closing `closing` (a parameter), to an account with data of a consolidated
// company (origin 2).
std::string hasDataOrMappedData(const std::string& closing);

// The accounts of the consolidation (K200), also the source of the chart's parent accounts:
// the company's active accounts of groups 1 to 4 with data, those mapped to consolidated
// accounts with data, and those listed under key 5. $1 company, $2 closing.
std::string queryK200();

} // namespace norva::ecd::sql
