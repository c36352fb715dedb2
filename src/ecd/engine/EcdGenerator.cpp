#include "ecd/EcdGenerator.h"

#include "ClosingFileStore.h"
#include "EcdBlocks.h"
#include "EcdRun.h"
#include "ScratchList.h"
#include "TotalsPostPass.h"
#include "platform/db/Connection.h"
#include "sped/RecordWriter.h"

#include <optional>
#include <stdexcept>

namespace norva::ecd {

namespace {

using Field = EcdCheckFailure::Field;
using Kind = EcdCheckFailure::Kind;

std::string trimmed(const std::string& text)
{
    const auto begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string arrayLiteral(const db::Result& ids)
{
    std::vector<std::string> items;
    for (int r = 0; r < ids.rows(); ++r)
        items.push_back(ids.text(r, 0));
    return sqlArray(items);
}

// The head company of a company: the owner of the branch it is, else itself.
int headCompany(db::Connection& conn, int company)
{
    const auto head = conn.exec("select f.codigo_empresa from norva_fis.filial f"
                                " where f.codigo_empresa_filial = $1::int"
                                "   and f.codigo_empresa <> f.codigo_empresa_filial"
                                " order by f.id_filial limit 1",
                                {std::to_string(company)});
    return head.rows() ? static_cast<int>(head.integer(0, 0)) : company;
}

// Key 3: the branches typed, looked up among the head company's active ones (0 is the head
// office). An empty list keeps the branches of the last generation.
void writeSelectedBranches(db::Connection& conn, int company, const std::vector<std::string>& lines)
{
    bool anyText = false;
    for (const auto& line : lines)
        anyText = anyText || !line.empty();
    if (!anyText)
        return;
    deleteScratchKey(conn, 3);
    for (const auto& line : lines) {
        const std::string code = trimmed(line);
        if (code.empty())
            continue;
        const auto branch = conn.exec("select f.id_filial from norva_fis.filial f"
                                      " where f.codigo_empresa = $1::int and f.ativo = 1"
                                      "   and f.codigo_filial::text = ltrim($2, '0')"
                                      " union all select 0 where $2 ~ '^0+$'",
                                      {std::to_string(company), code});
        if (branch.rows() == 0)
            throw EcdCheckFailure(Kind::Error, Field::Branches,
                                  "Filial (" + code + ") não cadastrada para empresa informada!");
        conn.exec("insert into norva.clausula_in (chave, numero) values (3, $1::numeric)",
                  {branch.text(0, 0)});
    }
}

// Key 4: for a consolidated closing, the non-affiliate branches of the companies it
// consolidates, and the head office.
void writeConsolidatedBranches(db::Connection& conn, long long closingId)
{
    deleteScratchKey(conn, 4);
    conn.exec("insert into norva.clausula_in (chave, numero)"
              " select 4, f.id_filial from norva_fis.filial f"
              "  where f.codigo_empresa in (select c.codigo_empresa"
              "                               from norva_fis.ecd_empresa_consolidada c"
              "                              where c.id_apuracao_contabil = $1::bigint)"
              "    and f.ativo = 1 and f.coligada = 0"
              "    and exists (select 1 from norva_fis.apuracao_contabil a"
              "                 where a.id_apuracao_contabil = $1::bigint"
              "                   and a.escrituracao_consolidada = 1)"
              " union all"
              " select 4, 0 where exists (select 1 from norva_fis.apuracao_contabil a"
              "                            where a.id_apuracao_contabil = $1::bigint"
              "                              and a.escrituracao_consolidada = 1)",
              {std::to_string(closingId)});
}

void checkParameters(const EcdParameters& p)
{
    if (!p.initialDate)
        throw EcdCheckFailure(Kind::Error, Field::InitialDate,
                              "É necessário informar a Data Inicial!");
    if (!p.finalDate)
        throw EcdCheckFailure(Kind::Error, Field::FinalDate, "É necessário informar a Data Final!");
    if (*p.initialDate > *p.finalDate)
        throw EcdCheckFailure(Kind::Error, Field::InitialDate,
                              "A Data Final deverá ser maior que a Data Inicial!");
    if (p.order.empty())
        throw EcdCheckFailure(Kind::Error, Field::Order, "É necessário preencher o campo Ordem!");
    if (p.target.empty())
        throw EcdCheckFailure(Kind::Error, Field::Target,
                              "É necessário informar o Caminho onde o Arquivo será gerado!");
}

std::string manualReplacement(const LineTotals& totals, long long lines9900)
{
    const std::string total = std::to_string(totals.totalLines);
    return "Erro ao Substituir totalizadores do arquivo, devido ao tamanho do mesmo. \r"
           "Substitua manualmente as palavras \"QTD_LIN_I030\"  por " +
           total +
           "\r"
           ", \"QTD_LIN_J900\" por " +
           total +
           "\r"
           ", \"QTD_LIN_I990\" por " +
           std::to_string(totals.blockILines) +
           "\r"
           ", \"QTD_LIN_9900\" por " +
           std::to_string(lines9900);
}

} // namespace

EcdGenerator::EcdGenerator(db::Connection& connection, const EcdLayout& layout)
    : m_connection(connection), m_layout(layout)
{
}

int EcdGenerator::defaultCompany(db::Connection& connection)
{
    const auto current = connection.exec("select norva.pkg_norva_get_empresa()");
    if (current.rows() == 0 || current.isNull(0, 0))
        return 0;
    const auto head = connection.exec("select codigo_empresa from norva_fis.filial"
                                      " where codigo_empresa_filial = $1::int and coligada = 0"
                                      " union all select $1::int limit 1",
                                      {current.text(0, 0)});
    return static_cast<int>(head.integer(0, 0));
}

std::vector<std::string> EcdGenerator::branchLines(db::Connection& connection, int company)
{
    const auto codes = connection.exec(
        "select b.codigo_filial from ("
        "  select f.codigo_filial from norva_fis.filial f"
        "   where f.codigo_empresa_filial = $1::int and f.ativo = 1 and f.coligada = 1"
        "  union"
        "  select f.codigo_filial from norva_fis.filial f"
        "   where f.codigo_empresa = $1::int and f.ativo = 1 and f.coligada = 0"
        "  union"
        "  select 0) b"
        " where b.codigo_filial > 0"
        "    or not exists (select 1 from norva_fis.filial a"
        "                    where a.codigo_empresa_filial = $1::int and a.coligada = 1)"
        " order by 1",
        {std::to_string(company)});
    std::vector<std::string> lines;
    for (int r = 0; r < codes.rows(); ++r)
        lines.push_back(codes.text(r, 0));
    return lines;
}

EcdOutcome EcdGenerator::generate(const EcdParameters& p, EcdProgress& progress)
{
    db::Connection& conn = m_connection;
    if (conn.inTransaction())
        throw std::logic_error("the ECD is generated outside any open transaction");

    const int company = headCompany(conn, p.company);
    if (!p.initialDate || !p.finalDate || *p.initialDate < m_layout.earliestDate ||
        *p.finalDate < m_layout.earliestDate)
        throw EcdCheckFailure(Kind::Warning, Field::None, std::string(m_layout.periodWarning));
    writeSelectedBranches(conn, company, p.branchLines);
    // A screen opened by itself names no closing: the company's closing of the period is the
    // one the book is written from.
    const auto closing = conn.exec("select id_apuracao_contabil, escrituracao_consolidada"
                                   "  from norva_fis.apuracao_contabil"
                                   " where id_apuracao_contabil = $1::bigint"
                                   "    or ($1::bigint = 0 and codigo_empresa = $2::int"
                                   "        and data_inicial = $3::date and data_final = $4::date)"
                                   " order by id_apuracao_contabil",
                                   {std::to_string(p.closingId), std::to_string(company),
                                    p.initialDate->toIso(), p.finalDate->toIso()});
    const long long closingId = closing.rows() == 1 ? closing.integer(0, 0) : p.closingId;
    writeConsolidatedBranches(conn, closingId);
    checkParameters(p);

    const auto accountant =
        conn.exec("select contador_nome from norva_fis.configuracao_exercicio"
                  " where codigo_empresa = $1::int"
                  "   and data_inicio between $2::date and $3::date"
                  "   and data_final between $2::date and $3::date"
                  " order by data_inicio, id_configuracao_exercicio",
                  {std::to_string(company), p.initialDate->toIso(), p.finalDate->toIso()});

    const std::string temporary = temporaryName(p.target);
    EcdOutcome outcome;
    outcome.target = p.target;
    LineTotals totals;
    try {
        progress.advanced("0", 0);
        sped::RecordWriter out(temporary, sped::FieldMode::Verbatim);
        EcdRun run(conn, out, progress, m_layout, p);
        run.company = company;
        run.initial = *p.initialDate;
        run.final = *p.finalDate;
        run.initialIso = run.initial.toIso();
        run.finalIso = run.final.toIso();
        run.accountantName = accountant.rows() ? accountant.text(0, 0) : std::string();

        run.beginTransaction();
        run.branches = arrayLiteral(
            conn.exec("select distinct numero::int from norva.clausula_in where chave = 3"
                      " order by 1"));
        run.consolidatedBranches = arrayLiteral(
            conn.exec("select distinct numero::int from norva.clausula_in where chave = 4"
                      " order by 1"));
        if (closing.rows() == 0)
            throw std::runtime_error(
                p.closingId
                    ? "A apuração contábil " + std::to_string(p.closingId) + " não está cadastrada."
                    : std::string("Não há apuração contábil da empresa para o período "
                                  "informado."));
        if (closing.rows() > 1)
            throw std::runtime_error("Há mais de uma apuração contábil da empresa para o "
                                     "período informado.");
        run.closingId = closing.integer(0, 0);
        run.consolidatedClosing = closing.text(0, 1) == "1";

        writeBlock0(run);
        writeBookAndChart(run);
        writeBalancesAndJournal(run);
        writeBlockJ(run);
        if (run.consolidatedClosing)
            writeBlockK(run);
        writeBlock9(run);
        conn.commit();
        out.close();

        totals.totalLines = out.totalLines();
        totals.blockILines = out.blockCount('I');
        totals.lineI030 = run.lineI030;
        totals.lineI990 = run.lineI990;
        totals.lineJ900 = run.lineJ900;
        outcome.totalLines = totals.totalLines;
        outcome.blockILines = totals.blockILines;
        outcome.lines9900 = out.count("9900");
        outcome.replacedCharacters = out.replacedCharacters();
    } catch (const std::exception& error) {
        conn.rollback();
        throw EcdGenerationError(error.what());
    }

    outcome.totalsFilled = fillLineTotals(temporary, p.target, totals);
    if (!outcome.totalsFilled)
        outcome.manualReplacement = manualReplacement(totals, outcome.lines9900);
    if (p.storeInClosing)
        storeGeneratedFile(conn, closingId, p.target);
    return outcome;
}

} // namespace norva::ecd
