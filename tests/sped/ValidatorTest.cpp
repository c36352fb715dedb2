#include "sped/Validator.h"

#include "TempFolder.h"
#include "sped/BlockNine.h"
#include "sped/RecordWriter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace norva::sped {
namespace {

using test::readBytes;
using test::TempFolder;

// A small ECD of layout 9, checked by hand against the official tables: 39 lines, blocks 0,
// I, J and 9. The one-blank fields (IND_SIT_ESP, DT_LCTO_EXT, HIST, CAB_DEM) are those the
// generator writes.
const std::string kValidEcd =
    "|0000|LECD|01012024|31122024|EMPRESA EXEMPLO LTDA|11222333000181|SP||3550308|| |0|1|0||0|0"
    "||N|N|0|0|1|\r\n"  // 1
    "|0001|0|\r\n"      // 2
    "|0990|3|\r\n"      // 3
    "|I001|0|\r\n"      // 4
    "|I010|G|9.00|\r\n" // 5
    "|I030|TERMO DE ABERTURA|1|DIARIO GERAL|39|EMPRESA EXEMPLO LTDA|35200000000"
    "|11222333000181|||SAO PAULO|31122024|\r\n" // 6
    "|I050|01012024|01|S|1|1||ATIVO|\r\n"       // 7
    "|I050|01012024|01|A|2|11|1|CAIXA|\r\n"     // 8
    "|I200|1|02012024|1500,5|N| |\r\n"          // 9
    "|I250|11||1500,5|D|||VENDA A VISTA||\r\n"  // 10
    "|I250|11||1500,5|C||| ||\r\n"              // 11
    "|I990|9|\r\n"                              // 12
    "|J001|0|\r\n"                              // 13
    "|J005|01012024|31122024|1| |\r\n"          // 14
    "|J900|TERMO DE ENCERRAMENTO|1|DIARIO GERAL|EMPRESA EXEMPLO LTDA|39|01012024|31122024|\r\n"
    // 15
    "|J930|FULANO DE TAL|12345678909|Contador|900|1SP123456|fulano@exemplo.com.br|1133334444"
    "|SP|SP/2024/001|31122025|N|\r\n" // 16
    "|J990|5|\r\n"                    // 17
    "|9001|0|\r\n"                    // 18
    "|9900|0000|1|\r\n"               // 19
    "|9900|0001|1|\r\n"               // 20
    "|9900|0990|1|\r\n"               // 21
    "|9900|I001|1|\r\n"               // 22
    "|9900|I010|1|\r\n"               // 23
    "|9900|I030|1|\r\n"               // 24
    "|9900|I050|2|\r\n"               // 25
    "|9900|I200|1|\r\n"               // 26
    "|9900|I250|2|\r\n"               // 27
    "|9900|I990|1|\r\n"               // 28
    "|9900|J001|1|\r\n"               // 29
    "|9900|J005|1|\r\n"               // 30
    "|9900|J900|1|\r\n"               // 31
    "|9900|J930|1|\r\n"               // 32
    "|9900|J990|1|\r\n"               // 33
    "|9900|9001|1|\r\n"               // 34
    "|9900|9900|19|\r\n"              // 35
    "|9900|9990|1|\r\n"               // 36
    "|9900|9999|1|\r\n"               // 37
    "|9990|22|\r\n"                   // 38
    "|9999|39|\r\n";                  // 39

// Totals that change together when a line is added or removed.
struct Totals
{
    int file = 39;
    int lines9900 = 19;
};

struct Edit
{
    std::string from;
    std::string to;
};

// The text with each edit applied to the one place where `from` occurs.
std::string edited(std::string text, const std::vector<Edit>& edits)
{
    for (const auto& edit : edits) {
        const std::size_t at = text.find(edit.from);
        if (at == std::string::npos || text.find(edit.from, at + 1) != std::string::npos)
            throw std::logic_error("edit does not match exactly once: " + edit.from);
        text.replace(at, edit.from.size(), edit.to);
    }
    return text;
}

// The edits that keep every total right when the file gains `lines` lines, `rows9900` of
// them 9900 rows.
std::vector<Edit> retotal(int lines, int rows9900)
{
    const Totals before;
    const std::string file = std::to_string(before.file + lines);
    std::vector<Edit> edits = {
        {"|DIARIO GERAL|39|", "|DIARIO GERAL|" + file + "|"},
        {"LTDA|39|01012024|", "LTDA|" + file + "|01012024|"},
        {"|9999|39|", "|9999|" + file + "|"},
    };
    if (rows9900 != 0) {
        edits.push_back({"|9900|9900|19|", "|9900|9900|" + std::to_string(19 + rows9900) + "|"});
        edits.push_back({"|9990|22|", "|9990|" + std::to_string(22 + rows9900) + "|"});
    }
    return edits;
}

std::vector<Edit> plus(std::vector<Edit> a, const std::vector<Edit>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string describe(const std::vector<Problem>& problems)
{
    std::string text;
    for (const auto& p : problems)
        text += "  line " + std::to_string(p.line) + ": " + p.message + "\n";
    return text.empty() ? "  (none)\n" : text;
}

TEST(Validator, TheHandWrittenEcdIsClean)
{
    TempFolder folder;
    const auto problems = validateFile(folder.write("ecd.txt", kValidEcd));
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

TEST(Validator, TheRecordWriterAndBlockNineReproduceTheHandWrittenEcd)
{
    TempFolder folder;
    const std::string path = folder.file("ecd.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    out.record("0000", {"LECD",
                        "01012024",
                        "31122024",
                        "EMPRESA EXEMPLO LTDA",
                        "11222333000181",
                        "SP",
                        "",
                        "3550308",
                        "",
                        " ",
                        "0",
                        "1",
                        "0",
                        "",
                        "0",
                        "0",
                        "",
                        "N",
                        "N",
                        "0",
                        "0",
                        "1"});
    out.record("0001", {"0"});
    out.record("0990", {std::to_string(out.blockCount('0') + 1)});
    out.record("I001", {"0"});
    out.record("I010", {"G", "9.00"});
    out.record("I030", {"TERMO DE ABERTURA", "1", "DIARIO GERAL", "39", "EMPRESA EXEMPLO LTDA",
                        "35200000000", "11222333000181", "", "", "SAO PAULO", "31122024"});
    out.record("I050", {"01012024", "01", "S", "1", "1", "", "ATIVO"});
    out.record("I050", {"01012024", "01", "A", "2", "11", "1", "CAIXA"});
    out.record("I200", {"1", "02012024", "1500,5", "N", " "});
    out.record("I250", {"11", "", "1500,5", "D", "", "", "VENDA A VISTA", ""});
    out.record("I250", {"11", "", "1500,5", "C", "", "", " ", ""});
    out.record("I990", {std::to_string(out.blockCount('I') + 1)});
    out.record("J001", {"0"});
    out.record("J005", {"01012024", "31122024", "1", " "});
    out.record("J900", {"TERMO DE ENCERRAMENTO", "1", "DIARIO GERAL", "EMPRESA EXEMPLO LTDA", "39",
                        "01012024", "31122024"});
    out.record("J930",
               {"FULANO DE TAL", "12345678909", "Contador", "900", "1SP123456",
                "fulano@exemplo.com.br", "1133334444", "SP", "SP/2024/001", "31122025", "N"});
    out.record("J990", {std::to_string(out.blockCount('J') + 1)});
    out.record("9001", {"0"});
    const std::string_view order[] = {"0000", "0001", "0007", "0990", "I001", "I010",
                                      "I030", "I050", "I200", "I250", "I990", "J001",
                                      "J005", "J900", "J930", "J990", "9001"};
    const auto rows = list9900(out, order);
    for (const auto& row : rows)
        out.record("9900", {row.reg, std::to_string(row.count)});
    out.record("9990", {std::to_string(rows.size() + 3)});
    out.record("9999", {std::to_string(out.totalLines() + 1)});
    out.close();
    EXPECT_EQ(readBytes(path), kValidEcd);
}

TEST(Validator, FindsEachFaultAtItsLine)
{
    const std::size_t startI = kValidEcd.find("|I001|");
    const std::size_t startJ = kValidEcd.find("|J001|");
    const std::size_t start9 = kValidEcd.find("|9001|");
    const std::string blockI = kValidEcd.substr(startI, startJ - startI);
    const std::string blockJ = kValidEcd.substr(startJ, start9 - startJ);
    const struct
    {
        const char* fault;
        std::vector<Edit> edits;
        long long line;
        const char* message; // a part of the problem's text
    } cases[] = {
        {"wrong field count",
         {{"|0001|0|", "|0001|0|0|"}},
         2,
         "0001 tem 2 campos e o leiaute pede 1"},
        {"unknown register",
         {{"|J005|01012024|", "|J006|01012024|"}, {"|9900|J005|", "|9900|J006|"}},
         14,
         "\"J006\" não existe"},
        {"impossible date",
         {{"|J005|01012024|", "|J005|31022024|"}},
         14,
         "Data inválida \"31022024\""},
        {"date with separators", {{"|J005|01012024|", "|J005|01/01/24|"}}, 14, "Data inválida"},
        {"decimal point",
         {{"|02012024|1500,5|", "|02012024|1500.5|"}},
         9,
         "Número inválido \"1500.5\""},
        {"too many decimals", {{"|02012024|1500,5|", "|02012024|1500,505|"}}, 9, "até 2 casas"},
        {"minus sign", {{"|02012024|1500,5|", "|02012024|-1500,5|"}}, 9, "Número inválido"},
        {"integer with decimals", {{"|S|1|1||", "|S|1,0|1||"}}, 7, "Número inteiro inválido"},
        {"order number zero",
         {{"|I030|TERMO DE ABERTURA|1|", "|I030|TERMO DE ABERTURA|0|"}},
         6,
         "Valor \"0\" no campo NUM_ORD do registro I030 deve ser maior que zero"},
        {"required field empty",
         {{"|DIARIO GERAL|EMPRESA EXEMPLO LTDA|", "|DIARIO GERAL||"}},
         15,
         "Campo obrigatório NOME do registro J900 vazio"},
        {"required field of blanks",
         {{"|I250|11||1500,5|D|", "|I250| ||1500,5|D|"}},
         10,
         "Campo obrigatório COD_CTA do registro I250 vazio"},
        {"value not in the list", {{"|1500,5|D|", "|1500,5|X|"}}, 10, "Valor \"X\" não permitido"},
        {"too long", {{"|11222333000181|SP||", "|11222333000181|SPX||"}}, 1, "máximo é 2"},
        {"numeric code with a mask",
         {{"LTDA|11222333000181|SP|", "LTDA|11.222.333/0001-81|SP|"}},
         1,
         "Só algarismos"},
        {"LF alone", {{"|0001|0|\r\n", "|0001|0|\n"}}, 2, "só por LF"},
        {"no line end after the last line", {{"|9999|39|\r\n", "|9999|39|"}}, 39, "última linha"},
        {"empty line", {{"|0001|0|\r\n", "|0001|0|\r\n\r\n"}}, 3, "Linha vazia"},
        {"CR alone", {{"SAO PAULO", "SAO\rPAULO"}}, 6, "CR sem LF na coluna"},
        {"undefined byte", {{"CAIXA|", "CAIX\x81|"}}, 8, "0x81"},
        {"tab", {{"VENDA A VISTA", "VENDA\tA VISTA"}}, 10, "controle 0x09"},
        {"no closing bar", {{"|0001|0|\r\n", "|0001|0\r\n"}}, 2, "não termina com \"|\""},
        {"no opening bar", {{"|0001|0|\r\n", "0001|0|\r\n"}}, 2, "não começa com \"|\""},
        {"wrong 9900 count",
         {{"|9900|I250|2|", "|9900|I250|3|"}},
         27,
         "9900 informa 3 linhas do registro I250 e o arquivo tem 2"},
        {"missing 9900 row", plus({{"|9900|J930|1|\r\n", ""}}, retotal(-1, -1)), 16,
         "Falta a linha 9900 do registro J930"},
        {"9900 row of an absent register",
         plus({{"|9900|0990|1|\r\n", "|9900|0990|1|\r\n|9900|0007|1|\r\n"}}, retotal(1, 1)), 22,
         "lista o registro \"0007\", que não está no arquivo"},
        {"repeated 9900 row",
         plus({{"|9900|I001|1|\r\n", "|9900|I001|1|\r\n|9900|I001|1|\r\n"}}, retotal(1, 1)), 23,
         "Segunda linha 9900"},
        {"wrong 0990", {{"|0990|3|", "|0990|4|"}}, 3, "0990 informa 4 linhas e o bloco 0 tem 3"},
        {"wrong I990", {{"|I990|9|", "|I990|8|"}}, 12, "I990 informa 8"},
        {"wrong 9990", {{"|9990|22|", "|9990|23|"}}, 38, "9990 informa 23"},
        {"wrong 9999",
         {{"|9999|39|", "|9999|40|"}},
         39,
         "9999 informa 40 linhas e o arquivo tem 39"},
        {"wrong I030 line count",
         {{"|DIARIO GERAL|39|", "|DIARIO GERAL|38|"}},
         6,
         "I030 informa 38"},
        {"wrong J900 line count",
         {{"LTDA|39|01012024", "LTDA|41|01012024"}},
         15,
         "J900 informa 41"},
        {"block out of order",
         {{blockI + blockJ, blockJ + blockI}},
         9,
         "O bloco I está fora da ordem dos blocos (0CIJK9)"},
        {"block without its opening register",
         plus({{"|J001|0|\r\n", ""}, {"|J990|5|", "|J990|4|"}, {"|9900|J001|1|\r\n", ""}},
              retotal(-2, -1)),
         13, "O bloco J deve começar pelo registro J001"},
        {"child before its parent",
         {{"|I200|1|02012024|1500,5|N| |\r\n|I250|11||1500,5|D|||VENDA A VISTA||\r\n",
           "|I250|11||1500,5|D|||VENDA A VISTA||\r\n|I200|1|02012024|1500,5|N| |\r\n"}},
         9,
         "I250 deve estar abaixo de um registro I200, não de um I050"},
        {"register without any parent",
         {{"|I010|G|9.00|\r\n|I030|TERMO DE ABERTURA|1|DIARIO GERAL|39|",
           "|I030|TERMO DE ABERTURA|1|DIARIO GERAL|39|"},
          {"|31122024|\r\n|I050|", "|31122024|\r\n|I010|G|9.00|\r\n|I050|"}},
         5,
         "I030 (nível 3) não tem antes dele o registro pai I010"},
        {"register over its limit under one parent",
         plus({{"|I010|G|9.00|\r\n", "|I010|G|9.00|\r\n|I010|G|9.00|\r\n"},
               {"|I990|9|", "|I990|10|"},
               {"|9900|I010|1|", "|9900|I010|2|"}},
              retotal(1, 0)),
         6, "I010 aparece mais de 1 vez abaixo do registro I001"},
        {"second 0000",
         plus({{"|0001|0|\r\n", "|0001|0|\r\n|0000|LECD|01012024|31122024|EMPRESA EXEMPLO LTDA"
                                "|11222333000181|SP||3550308|| |0|1|0||0|0||N|N|0|0|1|\r\n"},
               {"|0990|3|", "|0990|4|"},
               {"|9900|0000|1|", "|9900|0000|2|"}},
              retotal(1, 0)),
         3, "0000 só pode estar na primeira linha"},
    };

    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto problems = validateFile(folder.write("ecd.txt", edited(kValidEcd, c.edits)));
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].line, c.line) << describe(problems);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << describe(problems);
    }
}

// A substitute book's J801: its document spans lines and may hold bars.
const std::string kJ801 = "|J801|001|termo.rtf|001||{\\rtf1\\ansi linha 1\r\n"
                          "linha 2 com | barra\r\n"
                          "|J801FIM|\r\n";

TEST(Validator, AMultiLineJ801IsOneRecordAndLineNumbersStayPhysical)
{
    TempFolder folder;
    const auto withJ801 =
        plus({{"|J005|01012024|31122024|1| |\r\n", "|J005|01012024|31122024|1| |\r\n" + kJ801},
              {"|J990|5|", "|J990|6|"},
              {"|9900|J005|1|\r\n", "|9900|J005|1|\r\n|9900|J801|1|\r\n"}},
             retotal(2, 1));
    auto problems = validateFile(folder.write("ecd.txt", edited(kValidEcd, withJ801)));
    EXPECT_TRUE(problems.empty()) << describe(problems);

    // J900 now stands on physical line 18, three lines after J005.
    problems = validateFile(folder.write(
        "ecd.txt",
        edited(kValidEcd, plus(withJ801, {{"LTDA|41|01012024|", "LTDA|41|01132024|"}}))));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].line, 18);

    // A document line that ends in LF alone is still a fault of the file.
    problems = validateFile(
        folder.write("ecd.txt", edited(kValidEcd, plus(withJ801, {{"barra\r\n", "barra\n"}}))));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].line, 16);
}

TEST(Validator, AJ801WithoutItsEndMarkerIsReportedAtItsFirstLine)
{
    TempFolder folder;
    const auto problems = validateFile(folder.write(
        "ecd.txt", edited(kValidEcd, {{"|J005|01012024|31122024|1| |\r\n",
                                       "|J005|01012024|31122024|1| |\r\n|J801|001|t.rtf|001||"
                                       "{\\rtf1 sem fim\r\n"}})));
    // The rest of the file went into the unfinished record, so totals fail too.
    const auto it = std::find_if(problems.begin(), problems.end(), [](const Problem& p) {
        return p.message.find("|J801FIM|") != std::string::npos;
    });
    ASSERT_NE(it, problems.end()) << describe(problems);
    EXPECT_EQ(it->line, 15) << describe(problems);
}

TEST(Validator, TellsWhenItCannotValidateAFile)
{
    TempFolder folder;
    const struct
    {
        const char* fault;
        std::string path;
        long long line;
        const char* message;
    } cases[] = {
        {"missing file", folder.file("none.txt"), 0, "Não foi possível ler o arquivo"},
        {"folder", folder.path().string(), 0, "Não foi possível ler o arquivo"},
        {"empty file", folder.write("empty.txt", ""), 0, "vazio"},
        {"no 0000 first", folder.write("a.txt", "|0001|0|\r\n"), 1, "primeira linha"},
        {"neither ECD nor ECF", folder.write("b.txt", "|0000|LXYZ|\r\n"), 1, "LECD"},
        {"older ECD layout", folder.write("c.txt", edited(kValidEcd, {{"|G|9.00|", "|G|8.00|"}})),
         5, "Leiaute \"8.00\" da ECD não suportado"},
        {"ECD without I010", folder.write("d.txt", "|0000|LECD|\r\n|0001|0|\r\n"), 0, "I010"},
        {"functional currency",
         folder.write("e.txt", edited(kValidEcd, {{"||N|N|0|0|1|", "||S|N|0|0|1|"}})), 1,
         "IDENT_MF"},
        {"older ECF layout", folder.write("f.txt", "|0000|LECF|0008|\r\n"), 1,
         "Leiaute \"0008\" da ECF não suportado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto problems = validateFile(c.path);
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << describe(problems);
    }
}

TEST(Validator, StopsListingProblemsAfterAThousand)
{
    TempFolder folder;
    std::string text = kValidEcd;
    for (int i = 0; i < 2000; ++i)
        text += "|XXXX|\r\n";
    const auto problems = validateFile(folder.write("ecd.txt", text));
    ASSERT_EQ(problems.size(), 1001u);
    EXPECT_EQ(problems[0].line, 0);
    EXPECT_NE(problems[0].message.find("interrompida"), std::string::npos);
}

// An ECF as its generator writes it: trimmed fields, blocks C, E, N, P, Q, T, U and X absent,
// 9900 rows with their two empty fields.
TEST(Validator, AnEcfWrittenThroughTheRecordWriterIsClean)
{
    TempFolder folder;
    const std::string path = folder.file("ecf.txt");
    RecordWriter out(path, FieldMode::Trimmed);
    const auto close = [&](char block) {
        out.record(std::string(1, block) + "990", {std::to_string(out.blockCount(block) + 1)});
    };
    out.record("0000", {"LECF", "0009", "11222333000181", "  EMPRESA EXEMPLO LTDA  ", "0", "0", "",
                        "", "01012024", "31122024", "N", "", "0", ""});
    out.record("0001", {"0"});
    out.record("0010", {"", "N", "1", "T", "01", "RRRR", "", "", "", "", "", ""});
    std::vector<std::string_view> indicators = {"1", "0"};
    indicators.resize(29, "N");
    out.record("0020", indicators);
    out.record("0030", {"2062", "6201501", "RUA A", "100", "", "CENTRO", "SP", "3550308",
                        "01001000", "", "contato@exemplo.com.br"});
    out.record("0930", {"FULANO DE TAL", "12345678909", "900", "1SP123456", "fulano@exemplo.com.br",
                        "1133334444"});
    close('0');
    for (const char block : {'J', 'K', 'L', 'M'}) {
        out.record(std::string(1, block) + "001", {"1"});
        close(block);
    }
    for (const char block : {'V', 'W', 'Y'}) {
        out.record(std::string(1, block) + "001", {"1"});
        close(block);
    }
    out.record("9001", {"0"});
    const std::string_view order[] = {"0000", "0001", "0010", "0020", "0021", "0030",
                                      "0035", "0930", "0990", "J001", "J990", "K001",
                                      "K990", "L001", "L990", "M001", "M990", "V001",
                                      "V990", "W001", "W990", "Y001", "Y990", "9001"};
    const auto rows = list9900(out, order);
    for (const auto& row : rows)
        out.record("9900", {row.reg, std::to_string(row.count), "", ""});
    out.record("9990", {std::to_string(rows.size() + 3)});
    out.record("9999", {std::to_string(out.totalLines() + 1)});
    out.close();

    const auto problems = validateFile(path);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    EXPECT_NE(readBytes(path).find("|0000|LECF|0009|11222333000181|EMPRESA EXEMPLO LTDA|"),
              std::string::npos);
}

} // namespace
} // namespace norva::sped
