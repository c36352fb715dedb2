#include "DeclaredStatements.h"

#include "FileAmounts.h"
#include "LayoutTables.h"
#include "LineSource.h"
#include "RecordFields.h"
#include "ShownText.h"
#include "Windows1252.h"

#include <cstring>

namespace norva::sped {

namespace {

int levelOf(std::string_view text)
{
    int level = 0;
    for (const char c : text) {
        if (c < '0' || c > '9' || level > 99)
            return 0;
        level = level * 10 + (c - '0');
    }
    return level;
}

// Where the fields of one kind of statement line stand, and how its amounts are read.
struct LineFields
{
    explicit LineFields(Statement::Kind statement) : kind(statement) {}

    Statement::Kind kind;
    int code = -1, description = -1, level = -1, total = -1, entryKind = -1;
    std::string totalValue; // the value of `total` that marks a total line
    // Amount and side positions, a side of -1 for an amount without one.
    std::vector<std::pair<int, int>> amounts;

    StatementLine read(const std::vector<std::string_view>& f) const
    {
        StatementLine line;
        line.code = fieldAt(f, code);
        line.description = fromWindows1252(fieldAt(f, description));
        line.level = level > 0 ? levelOf(fieldAt(f, level)) : 0;
        line.total = total > 0 ? fieldAt(f, total) == totalValue : fieldAt(f, entryKind).empty();
        line.kind = fieldAt(f, entryKind);
        for (const auto& [amount, side] : amounts) {
            const auto cents = fileCentsOf(fieldAt(f, amount));
            const std::string_view indicator = side > 0 ? fieldAt(f, side) : std::string_view();
            if (cents)
                line.amounts.push_back(DeclaredAmount{
                    *cents, indicator == "D" || indicator == "C" ? indicator[0] : char{0}});
            else
                line.amounts.emplace_back();
        }
        return line;
    }
};

int anyOf(const LayoutTables& layout, std::string_view reg,
          std::initializer_list<std::string_view> names)
{
    for (const std::string_view name : names) {
        if (const int at = fieldPosition(layout, reg, name); at > 0)
            return at;
    }
    return -1;
}

class Reader
{
public:
    explicit Reader(DeclaredStatements& out) : m_out(out) {}

    void record(const std::vector<std::string_view>& f)
    {
        const std::string_view reg = f[0];
        if (reg == "0000") {
            m_out.ecf = fieldAt(f, 1) == "LECF";
            if (m_out.ecf) {
                const LayoutTables& ecf = LayoutTables::ecfLayout9();
                m_layout = &ecf;
                header(f, "NOME", "CNPJ");
                m_lines = {
                    {"L100", balanceSheet(ecf, "L100")},
                    {"L300", incomeStatement(ecf)},
                    {"M300", lalur(ecf, "M300", Statement::Kind::Lalur)},
                    {"M350", lalur(ecf, "M350", Statement::Kind::Lacs)},
                };
            } else {
                header(f, "NOME", "CNPJ");
            }
            return;
        }
        if (reg == "I010" && !m_out.ecf) {
            m_layout = LayoutTables::ecdByVersion(fieldAt(f, 2));
            if (!m_layout)
                return;
            const LayoutTables& ecd = *m_layout;
            LineFields j100(Statement::Kind::BalanceSheet);
            j100.code = fieldPosition(ecd, "J100", "COD_AGL");
            j100.description = fieldPosition(ecd, "J100", "DESCR_COD_AGL");
            j100.level = fieldPosition(ecd, "J100", "NIVEL_AGL");
            j100.total = fieldPosition(ecd, "J100", "IND_COD_AGL");
            j100.totalValue = "T";
            j100.amounts = {{anyOf(ecd, "J100", {"VL_CTA_INI", "VL_CTA_INI_"}),
                             fieldPosition(ecd, "J100", "IND_DC_CTA_INI")},
                            {anyOf(ecd, "J100", {"VL_CTA_FIN", "VL_CTA"}),
                             anyOf(ecd, "J100", {"IND_DC_CTA_FIN", "IND_DC_BAL"})}};
            LineFields j150(Statement::Kind::IncomeStatement);
            j150.code = fieldPosition(ecd, "J150", "COD_AGL");
            j150.description = fieldPosition(ecd, "J150", "DESCR_COD_AGL");
            j150.level = fieldPosition(ecd, "J150", "NIVEL_AGL");
            j150.total = fieldPosition(ecd, "J150", "IND_COD_AGL");
            j150.totalValue = "T";
            j150.amounts = {{anyOf(ecd, "J150", {"VL_CTA_INI_", "VL_CTA_INI"}),
                             fieldPosition(ecd, "J150", "IND_DC_CTA_INI")},
                            {anyOf(ecd, "J150", {"VL_CTA_FIN", "VL_CTA"}),
                             anyOf(ecd, "J150", {"IND_DC_CTA_FIN", "IND_VL"})}};
            m_lines = {{"J100", j100}, {"J150", j150}};
            return;
        }
        if (!m_layout)
            return;
        if (reg == "J005" || reg == "L030" || reg == "M030") {
            period(f, reg != "J005");
            return;
        }
        if (reg == "J930" && !m_out.ecf) {
            const int name = fieldPosition(*m_layout, "J930", "IDENT_NOM");
            const int qualification = fieldPosition(*m_layout, "J930", "IDENT_QUALIF");
            m_out.signatories.push_back(fromWindows1252(fieldAt(f, name)) + ", " +
                                        fromWindows1252(fieldAt(f, qualification)));
            return;
        }
        for (const auto& [lineReg, fields] : m_lines) {
            if (reg != lineReg || !m_period)
                continue;
            std::vector<Statement>& statements = m_period->statements;
            if (statements.empty() || statements.back().reg != lineReg) {
                statements.push_back({fields.kind, std::string(lineReg), {}});
            }
            statements.back().lines.push_back(fields.read(f));
        }
    }

private:
    void header(const std::vector<std::string_view>& f, const char* name, const char* cnpj)
    {
        const LayoutTables& layout =
            m_out.ecf ? LayoutTables::ecfLayout9() : LayoutTables::ecdLayout9();
        m_out.company = fromWindows1252(fieldAt(f, fieldPosition(layout, "0000", name)));
        m_out.cnpj = fieldAt(f, fieldPosition(layout, "0000", cnpj));
        m_out.start = fieldAt(f, fieldPosition(layout, "0000", "DT_INI"));
        m_out.end = fieldAt(f, fieldPosition(layout, "0000", "DT_FIN"));
    }

    // The L030 and M030 of one period are one period of the reader.
    void period(const std::vector<std::string_view>& f, bool named)
    {
        const char* reg = m_out.ecf ? (f[0] == "L030" ? "L030" : "M030") : "J005";
        DeclaredPeriod p;
        p.start = fieldAt(f, fieldPosition(*m_layout, reg, "DT_INI"));
        p.end = fieldAt(f, fieldPosition(*m_layout, reg, "DT_FIN"));
        if (named)
            p.name = fieldAt(f, fieldPosition(*m_layout, reg, "PER_APUR"));
        for (DeclaredPeriod& known : m_out.periods) {
            if (named && known.name == p.name && known.start == p.start && known.end == p.end) {
                m_period = &known;
                return;
            }
        }
        m_period = &m_out.periods.emplace_back(std::move(p));
    }

    static LineFields balanceSheet(const LayoutTables& ecf, std::string_view reg)
    {
        LineFields l(Statement::Kind::BalanceSheet);
        l.code = fieldPosition(ecf, reg, "CODIGO");
        l.description = fieldPosition(ecf, reg, "DESCRICAO");
        l.level = fieldPosition(ecf, reg, "NIVEL");
        l.total = fieldPosition(ecf, reg, "TIPO");
        l.totalValue = "S";
        l.amounts = {
            {fieldPosition(ecf, reg, "VAL_CTA_REF_INI"),
             fieldPosition(ecf, reg, "IND_VAL_CTA_REF_INI")},
            {fieldPosition(ecf, reg, "VAL_CTA_REF_DEB"), -1},
            {fieldPosition(ecf, reg, "VAL_CTA_REF_CRED"), -1},
            {fieldPosition(ecf, reg, "VAL_CTA_REF_FIN"),
             fieldPosition(ecf, reg, "IND_VAL_CTA_REF_FIN")},
        };
        return l;
    }

    static LineFields incomeStatement(const LayoutTables& ecf)
    {
        LineFields l(Statement::Kind::IncomeStatement);
        l.code = fieldPosition(ecf, "L300", "CODIGO");
        l.description = fieldPosition(ecf, "L300", "DESCRICAO");
        l.level = fieldPosition(ecf, "L300", "NIVEL");
        l.total = fieldPosition(ecf, "L300", "TIPO");
        l.totalValue = "S";
        l.amounts = {
            {fieldPosition(ecf, "L300", "VALOR"), fieldPosition(ecf, "L300", "IND_VALOR")}};
        return l;
    }

    // A line of the computation without a kind of entry is one the form computes.
    static LineFields lalur(const LayoutTables& ecf, std::string_view reg, Statement::Kind kind)
    {
        LineFields l(kind);
        l.code = fieldPosition(ecf, reg, "CODIGO");
        l.description = fieldPosition(ecf, reg, "DESCRICAO");
        l.entryKind = fieldPosition(ecf, reg, "TIPO_LANCAMENTO");
        l.amounts = {{fieldPosition(ecf, reg, "VALOR"), -1}};
        return l;
    }

    DeclaredStatements& m_out;
    const LayoutTables* m_layout = nullptr;
    std::vector<std::pair<std::string_view, LineFields>> m_lines;
    DeclaredPeriod* m_period = nullptr;
};

} // namespace

DeclaredStatements readDeclaredStatements(const std::string& path)
{
    DeclaredStatements out;
    LineSource source(path);
    std::string_view text;
    LineSource::End end;
    std::vector<std::string_view> fields;
    Reader reader(out);
    long long line = 0;
    while (source.next(text, end)) {
        splitRecord(text, fields);
        if (++line == 1 && (fields.empty() || fields[0] != "0000" ||
                            (fieldAt(fields, 1) != "LECD" && fieldAt(fields, 1) != "LECF"))) {
            out.refusal = "O arquivo " + withControlsEscaped(path) +
                          " não é uma ECD nem uma ECF: a primeira linha não é o registro 0000.";
            return out;
        }
        if (!fields.empty())
            reader.record(fields);
    }
    if (source.error() != 0)
        out.refusal = "Não foi possível ler o arquivo " + withControlsEscaped(path) + ": " +
                      std::strerror(source.error()) + ".";
    else if (line == 0)
        out.refusal = "O arquivo " + withControlsEscaped(path) + " está vazio.";
    return out;
}

} // namespace norva::sped
