#pragma once

#include "ecf/EcfLayout.h"
#include "platform/db/Connection.h"
#include "platform/db/Date.h"
#include "sped/GenerationRun.h"
#include "sped/LayoutRowWriter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace norva::ecf {

// The run's common parameters in the positions of every query that binds them (all of them,
// or the first few).
enum class CommonParam
{
    Company = 1,
    InitialDate,
    FinalDate,
    Branches, // the branch list as an int[] literal
    Closing,
};

// "$n" of a common parameter, for a statement's text.
std::string placeholder(CommonParam parameter);

// One ECF generation in progress: the closing's values every block reads, read once before
// the first block is written.
struct EcfRun : sped::GenerationRun
{
    EcfRun(db::Connection& connection, sped::RecordWriter& writer, sped::Progress& sink,
           const EcfLayout& fileLayout)
        : sped::GenerationRun(connection, writer, sink), layout(fileLayout)
    {
    }

    const EcfLayout& layout;

    long long closingId = 0;
    int company = 0;
    db::Date initial; // DATA_INICIAL
    db::Date final;   // DATA_FINAL
    std::string initialIso;
    std::string finalIso;
    std::string branches; // the branch list (scratch key 3) as an array literal: "{0,1,2}"

    // The closing's taxation parameters the later blocks depend on; none when the column is
    // empty.
    std::optional<std::string> computationForm; // ECF_FORMA_APURACAO: 'A' annual, 'T' quarterly
    // ECF_MES_BAL_RED, only when the computation is annual: the monthly estimate's basis.
    std::optional<std::string> monthlyEstimate;
    std::optional<std::string> periodTaxation; // ECF_FORMA_TRIB_PER: R, P, A, E or 0
    std::optional<std::string> taxationForm;   // ECF_FORMA_TRIBUTACAO: 1 to 9
    std::optional<std::string> presumedBooks;  // ECF_TIP_ESC_PRE: L or C
    // ECF_JUSTITICATIVA_DIFERENCA: why K915/K935 differ from the accounting.
    std::optional<std::string> differenceJustification;
    // The referential plan whose charts the mappings are read in (1 PJ em Geral, 3 financial
    // institutions, 4 insurers, ...): the closing's, or the one its qualification implies.
    db::Param referentialPlan;

    // pg_temp.ecf_saldo_periodo holds this run's period balances, pg_temp.ecf_plano its chart
    // and pg_temp.ecf_mapeamento its mappings in force (every block shares them).
    bool periodBalancesPrepared = false;

    // A writer of the register's records, its fields as the layout gives them.
    sped::LayoutRowWriter rows(std::string_view reg) const
    {
        return sped::LayoutRowWriter(out, *layout.tables, reg);
    }

    // A block's opening line, "X001" with IND_DAD 0 (data) or 1 (none).
    void openBlock(char block, bool hasData);
    // A block's closing line, "X990" with the block's line count, itself included.
    void closeBlock(char block);

    // The common parameters up to `last`, each in its position.
    std::vector<db::Param> commonParams(CommonParam last = CommonParam::Closing) const;
};

} // namespace norva::ecf
