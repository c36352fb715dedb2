/*
 * Fills the line tables of the two tax books and of L210 by COPY, then inserts the Part B codes
 * with plain SQL. One static table feeds both books, and the few differences are applied while the
 * rows are written. Ids are assigned here instead of being drawn from the sequences, so each load
 * ends by moving its sequence to the last id used. The loads share one connection, so each COPY
 * has to finish before the next statement runs.
 */
#include "DemoCatalogues.h"

#include "platform/db/CopyWriter.h"

#include <string>

namespace norva::demo {

namespace {

// The values are those of LALUR; seedBook replaces the ones that differ in LACS. A new line goes
// in here once and reaches both books.
struct Line
{
    // Text, not a number, because codes such as 92.01 and 266.02 have a suffix that must be stored
    // exactly as written.
    const char* code;
    const char* kind;      // R label, E editable, CA computed alterable, CNA computed fixed
    const char* entryKind; // A addition, E exclusion, P loss compensation, L profit, R label
    const char* description;
};

// The two books share their line codes; lines 9 and 184 are computed only in LALUR and line
// 100 of LACS carries no entry kind (read as an exclusion).
const Line kBookLines[] = {
    {"1", "R", "R", "LUCRO LÍQUIDO DO PERÍODO DE APURAÇÃO"},
    {"2", "CA", "L", "Lucro líquido antes do tributo"},
    {"3", "E", "A", "Ajustes de exercícios anteriores"},
    {"5", "R", "R", "ADIÇÕES"},
    {"6", "E", "A", "Custos, despesas, encargos, perdas e provisões indedutíveis"},
    {"7", "E", "A", "Multas por infrações fiscais"},
    {"9", "CA", "A", "Tributo sobre o lucro registrado no resultado"},
    {"50", "E", "A", "Doações e brindes"},
    {"92.01", "E", "A", "Outras adições"},
    {"93", "CNA", "A", "Total das adições"},
    {"94", "R", "R", "EXCLUSÕES"},
    {"95", "E", "E", "Reversão de provisões indedutíveis"},
    {"100", "E", "E", "Dividendos recebidos"},
    {"167", "E", "E", "Outras exclusões"},
    {"168", "CNA", "E", "Total das exclusões"},
    {"169", "CNA", "L", "Lucro antes da compensação de prejuízo"},
    {"170", "CA", "P", "Compensação de prejuízo da própria atividade"},
    {"171", "CNA", "L", "Lucro após a compensação"},
    {"172", "R", "R", "AJUSTES FINAIS"},
    {"173", "E", "P", "Compensação de prejuízos de períodos anteriores"},
    {"174", "E", "A", "Ajuste de incentivos"},
    {"175", "CNA", "L", "Lucro real das atividades em geral"},
    {"176", "R", "R", "ATIVIDADE RURAL"},
    {"178", "CA", "L", "Resultado líquido da atividade rural"},
    {"181", "R", "R", "ADIÇÕES DA ATIVIDADE RURAL"},
    {"181.01", "E", "A", "Adições da atividade rural sem correspondência"},
    {"182", "E", "A", "Custos e despesas indedutíveis da atividade rural"},
    {"184", "CA", "A", "Tributo sobre o lucro da atividade rural"},
    {"200", "E", "A", "Depreciação acelerada da atividade rural"},
    {"266", "E", "A", "Outras adições da atividade rural"},
    {"266.01", "E", "A", "Outras adições da atividade rural (complemento)"},
    {"266.02", "E", "A", "Adições da atividade rural fora do total do lucro real"},
    {"267", "CNA", "A", "Total das adições da atividade rural"},
    {"268", "R", "R", "EXCLUSÕES DA ATIVIDADE RURAL"},
    {"269", "E", "E", "Receitas não tributáveis da atividade rural"},
    {"300", "E", "E", "Depreciação incentivada da atividade rural"},
    {"341", "E", "E", "Outras exclusões da atividade rural"},
    {"342", "CNA", "E", "Total das exclusões da atividade rural"},
    {"343", "CNA", "L", "Resultado da atividade rural antes da compensação"},
    {"344", "CA", "P", "Compensação entre atividades"},
    {"345", "CNA", "L", "Resultado da atividade rural após a compensação"},
    {"346", "R", "R", "LUCRO REAL"},
    {"347", "E", "P", "Compensação de prejuízos da atividade rural"},
    {"348", "E", "E", "Outros ajustes da atividade rural"},
    {"349", "CNA", "L", "Lucro real da atividade rural"},
};

// The ids are written out, so the setval at the end must match the last of them: with 7 rows the
// next id drawn is 8. A row added here needs that number raised too.
const char* kPartBCodes = R"(
insert into norva_fis.apuracao_lalur_tabela_rfb (id_apuracao_lalur_tabela_rfb, codigo_tabela_rfb,
       descricao, tributo, data_inicio_vigencia, data_fim_vigencia) values
 (1, '1', 'Prejuízo fiscal das atividades em geral', 'I', date '2014-01-01', null),
 (2, '2', 'Prejuízo fiscal da atividade rural', 'I', date '2014-01-01', null),
 (3, '3', 'Base de cálculo negativa da CSLL', 'C', date '2014-01-01', null),
 (4, '4', 'Base de cálculo negativa da CSLL da atividade rural', 'C', date '2014-01-01', null),
 (5, '5', 'Depreciação acelerada incentivada', 'A', date '2014-01-01', null),
 (6, '6', 'Ajuste a valor presente de ativos e passivos', 'A', date '2014-01-01', date '2020-12-31'),
 (7, '7', 'Provisões temporariamente indedutíveis', 'A', date '2016-01-01', null);
select setval('norva_fis.sq_apuracao_lalur_tabela_rfb', 7);
)";

// The book name, "lalur" or "lacs", becomes part of the table, the id column and the sequence
// name. It is joined into the SQL as it is, so it must be a fixed lower-case suffix and not
// outside input.
void seedBook(db::Connection& conn, const std::string& book)
{
    db::CopyWriter copy(conn, "norva_fis.tipo_lancamento_" + book,
                        "id_tipo_lancamento_" + book +
                            ", codigo_lancamento, descricao_lancamento, tipo, tipo_lancamento");
    // Ids follow the order of the table, not the codes: code 5 is the fourth row and gets id 4.
    // Both books therefore give the same line the same id, and inserting a line in the middle
    // shifts the ids after it.
    long long id = 0;
    for (const Line& line : kBookLines) {
        const std::string code = line.code;
        // The table marks these two lines CA. For LACS the kind is replaced by E below, so there
        // they are editable lines.
        const bool computedInLalurOnly = code == "9" || code == "184";
        copy.number(++id)
            .text(code)
            .text(line.description)
            .text(book == "lacs" && computedInLalurOnly ? "E" : line.kind);
        // A real SQL null is written here, which is different from an empty text. The column still
        // has to be filled, since COPY expects a value for each listed column.
        if (book == "lacs" && code == "100")
            copy.null();
        else
            copy.text(line.entryKind);
        copy.endRow();
    }
    // Ends the COPY before the setval; the connection takes no other command while a COPY is
    // running.
    copy.finish();
    // After the loop id equals the number of rows, 45 at present, so the next id drawn from the
    // sequence is 46.
    conn.exec("select setval('norva_fis.sq_tipo_lancamento_" + book + "', " + std::to_string(id) +
              ")");
}

// L210: lines 1 to 99; 1, 32, 38 and 70 are headings, the six totals are computed.
void seedL210(db::Connection& conn)
{
    db::CopyWriter copy(conn, "norva_fis.tipo_lancamento_l210",
                        "id_tipo_lancamento_l210, codigo_lancamento, descricao_lancamento, tipo");
    // Each line starts as editable with a generated description; only headings and totals are
    // changed below. The headings are tested first, so a code listed in both conditions would
    // become a heading.
    for (int code = 1; code <= 99; ++code) {
        std::string kind = "E";
        std::string description = "Custo ou despesa da linha " + std::to_string(code);
        if (code == 1 || code == 32 || code == 38 || code == 70) {
            kind = "R";
            description = code == 1    ? "CUSTO DOS PRODUTOS DE FABRICAÇÃO PRÓPRIA"
                          : code == 32 ? "CUSTO DAS MERCADORIAS REVENDIDAS"
                          : code == 38 ? "CUSTO DOS SERVIÇOS PRESTADOS"
                                       : "DESPESAS OPERACIONAIS";
        } else if (code == 31 || code == 37 || code == 66 || code == 69 || code == 98 ||
                   code == 99) {
            kind = "CNA";
            description = "Total da linha " + std::to_string(code);
        }
        // The code also serves as the id, so the 99 given to setval below is the bound of this
        // loop; change the two together.
        copy.number(code).text(std::to_string(code)).text(description).text(kind);
        copy.endRow();
    }
    copy.finish();
    conn.exec("select setval('norva_fis.sq_tipo_lancamento_l210', 99)");
}

} // namespace

void seedCatalogues(db::Connection& conn)
{
    seedBook(conn, "lalur");
    seedBook(conn, "lacs");
    seedL210(conn);
    conn.exec(kPartBCodes);
}

} // namespace norva::demo
