/*
 * Loads the two official tables built into the program into one database table and returns their
 * codes for the demo chart to be mapped against. Each text is cut into lines and fields, checked
 * against the expected columns, then written row by row to a COPY while the same codes are
 * gathered in a map. Both tables share one COPY, one id count and one map. Any malformed input
 * throws before the COPY is finished.
 */
#include "DemoReferentialChart.h"

#include "EmbeddedTables.h"
#include "platform/db/CopyWriter.h"

#include <stdexcept>
#include <string_view>
#include <vector>

namespace norva::demo {

namespace {

// The published tables of companies in general, the balance sheet's first.
struct OfficialTable
{
    const char* file;
    // Copied into each code, so that an account of group 4 can be refused a balance sheet code and
    // the others an income statement code.
    bool result;
};

const OfficialTable kTables[] = {
    {"referential-L100A-v13.txt", false},
    {"referential-L300A-v4.txt", true},
};

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t from = 0;;) {
        const std::size_t bar = line.find('|', from);
        // Without a further bar the length is cut to the rest of the line. Empty fields are kept:
        // "a||b" gives three and a trailing bar adds an empty last one, which the field count
        // relies on. The views point into the caller's text.
        fields.push_back(line.substr(from, bar - from));
        if (bar == std::string_view::npos)
            return fields;
        from = bar + 1;
    }
}

// ddmmyyyy as the tables write dates, to yyyy-mm-dd; empty stays empty.
std::string isoDate(std::string_view text, const char* file)
{
    if (text.empty())
        return {};
    if (text.size() != 8 || text.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::runtime_error(std::string("referential chart ") + file + ": bad date " +
                                 std::string(text));
    // 31122020 becomes 2020-12-31, a form that can be compared as text.
    return std::string(text.substr(4, 4)) + "-" + std::string(text.substr(2, 2)) + "-" +
           std::string(text.substr(0, 2));
}

} // namespace

std::map<std::string, ReferentialCode> seedReferentialChart(db::Connection& conn)
{
    std::map<std::string, ReferentialCode> codes;
    db::CopyWriter copy(conn, "norva_fis.plano_contas_referencial",
                        "id_plano_contas_referencial, codigo, descricao, tipo, "
                        "cod_instituicao_responsavel, data_inicio_validade, data_fim_validade, "
                        "codigo_superior, nivel");
    int id = 0;
    for (const OfficialTable& table : kTables) {
        const std::string_view text = embeddedOfficialTable(table.file);
        if (text.empty())
            throw std::runtime_error(std::string("referential chart ") + table.file +
                                     " is not built into the program");
        // The version line, the column names, then one code a line.
        std::vector<std::string_view> lines;
        // A last line without a newline ends at the text's size, and from then passes it and stops
        // the loop. Blank lines are dropped, so line numbers in errors count only the lines kept.
        for (std::size_t from = 0; from < text.size();) {
            std::size_t end = text.find('\n', from);
            if (end == std::string_view::npos)
                end = text.size();
            std::string_view line = text.substr(from, end - from);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (!line.empty())
                lines.push_back(line);
            from = end + 1;
        }
        // The size test comes first so that lines[1] exists when it is read.
        if (lines.size() < 3 ||
            fieldsOf(lines[1]) != std::vector<std::string_view>{"CODIGO", "DESCRICAO", "DT_INI",
                                                                "DT_FIM", "ORDEM", "TIPO",
                                                                "COD_SUP", "NIVEL", "NATUREZA"})
            throw std::runtime_error(std::string("referential chart ") + table.file +
                                     " has not the columns of the published tables");
        for (std::size_t l = 2; l < lines.size(); ++l) {
            const std::vector<std::string_view> f = fieldsOf(lines[l]);
            if (f.size() != 9 || (f[5] != "A" && f[5] != "S"))
                throw std::runtime_error(std::string("referential chart ") + table.file +
                                         ": bad line " + std::to_string(l + 1));
            ReferentialCode code{++id, f[5] == "A", table.result, isoDate(f[2], table.file),
                                 isoDate(f[3], table.file)};
            // Follows the column list of the COPY, not the order of the fields; ORDEM and NATUREZA
            // are not stored.
            copy.number(code.id).text(f[0]).text(f[1]).text(f[5]).text("1").text(code.validFrom);
            if (code.validUntil.empty())
                copy.null();
            else
                copy.text(code.validUntil);
            if (f[6].empty())
                copy.null();
            else
                copy.text(f[6]);
            copy.text(f[7]).endRow();
            // The code is moved only after its row is written. A code found twice is refused even
            // across the two tables, as the map has one entry per code.
            if (!codes.emplace(std::string(f[0]), std::move(code)).second)
                throw std::runtime_error(std::string("referential chart ") + table.file +
                                         ": code " + std::string(f[0]) + " twice");
        }
    }
    copy.finish();
    conn.exec("select setval('norva_fis.sq_plano_contas_referencial', " + std::to_string(id) + ")");
    return codes;
}

} // namespace norva::demo
