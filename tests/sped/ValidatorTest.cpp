/*
 * Runs validateFile over Brazilian SPED bookkeeping files and compares the problems it returns,
 * which carry a physical line number and a Portuguese message. The ECD tests start from one
 * correct text, kValidEcd, and break it through edited, whose replacements must match exactly
 * once. retotal adds the replacements that keep the line totals true, so that a case shows its own
 * fault and not a wrong count. The ECF tests build their file with writeEcf, which computes its
 * totals while writing. Some tests match a fragment of the message, others the whole list as
 * rendered by describe.
 */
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

// A small ECD of layout 9 for January and February 2024, checked by hand against the official
// tables and the layout manual: 51 lines, blocks 0, I, J and 9; the records a general journal
// (G) requires, two analytic accounts whose balances close each month and carry into the next,
// one entry. The one-blank fields (IND_SIT_ESP, DT_LCTO_EXT, HIST, CAB_DEM) are those the
// generator writes.
const std::string kValidEcd =
    "|0000|LECD|01012024|29022024|EMPRESA EXEMPLO LTDA|11222333000181|SP||3550308|| |0|1|0||0|0"
    "||N|N|0|0|1|\r\n"  // 1
    "|0001|0|\r\n"      // 2
    "|0007|00||\r\n"    // 3
    "|0990|4|\r\n"      // 4
    "|I001|0|\r\n"      // 5
    "|I010|G|9.00|\r\n" // 6
    "|I030|TERMO DE ABERTURA|1|DIARIO GERAL|51|EMPRESA EXEMPLO LTDA|35200000000"
    "|11222333000181|||SAO PAULO|31122024|\r\n"         // 7
    "|I050|01012024|01|S|1|1||ATIVO|\r\n"               // 8
    "|I050|01012024|01|A|2|11|1|CAIXA|\r\n"             // 9
    "|I050|01012024|04|S|1|3||RESULTADO|\r\n"           // 10
    "|I050|01012024|04|A|2|31|3|RECEITA DE VENDAS|\r\n" // 11
    "|I150|01012024|31012024|\r\n"                      // 12
    "|I155|11||0|D|1500,5|0|1500,5|D|\r\n"              // 13
    "|I155|31||0|C|0|1500,5|1500,5|C|\r\n"              // 14
    "|I150|01022024|29022024|\r\n"                      // 15
    "|I155|11||1500,5|D|0|0|1500,5|D|\r\n"              // 16
    "|I155|31||1500,5|C|0|0|1500,5|C|\r\n"              // 17
    "|I200|1|02012024|1500,5|N| |\r\n"                  // 18
    "|I250|11||1500,5|D|||VENDA A VISTA||\r\n"          // 19
    "|I250|31||1500,5|C||| ||\r\n"                      // 20
    "|I990|17|\r\n"                                     // 21
    "|J001|0|\r\n"                                      // 22
    "|J005|01012024|29022024|1| |\r\n"                  // 23
    "|J900|TERMO DE ENCERRAMENTO|1|DIARIO GERAL|EMPRESA EXEMPLO LTDA|51|01012024|29022024|\r\n"
    // 24
    "|J930|FULANO DE TAL|12345678909|Contador|900|1SP123456|fulano@exemplo.com.br|1133334444"
    "|SP|SP/2024/001|31122025|N|\r\n" // 25
    "|J990|5|\r\n"                    // 26
    "|9001|0|\r\n"                    // 27
    "|9900|0000|1|\r\n"               // 28
    "|9900|0001|1|\r\n"               // 29
    "|9900|0007|1|\r\n"               // 30
    "|9900|0990|1|\r\n"               // 31
    "|9900|I001|1|\r\n"               // 32
    "|9900|I010|1|\r\n"               // 33
    "|9900|I030|1|\r\n"               // 34
    "|9900|I050|4|\r\n"               // 35
    "|9900|I150|2|\r\n"               // 36
    "|9900|I155|4|\r\n"               // 37
    "|9900|I200|1|\r\n"               // 38
    "|9900|I250|2|\r\n"               // 39
    "|9900|I990|1|\r\n"               // 40
    "|9900|J001|1|\r\n"               // 41
    "|9900|J005|1|\r\n"               // 42
    "|9900|J900|1|\r\n"               // 43
    "|9900|J930|1|\r\n"               // 44
    "|9900|J990|1|\r\n"               // 45
    "|9900|9001|1|\r\n"               // 46
    "|9900|9900|22|\r\n"              // 47
    "|9900|9990|1|\r\n"               // 48
    "|9900|9999|1|\r\n"               // 49
    "|9990|25|\r\n"                   // 50
    "|9999|51|\r\n";                  // 51

// Totals that change together when a line is added or removed.
struct Totals
{
    // Records in the whole file, including the last one. Three records repeat this number, I030,
    // J900 and 9999, so a case that adds or removes a line has to change it in three places.
    int file = 51;
    int lines9900 = 22;
};

// One replacement in the text of a file. Its `from` has to be long enough to be unique when its
// turn comes, which is why the cases quote neighbouring fields; an empty `to` deletes the match.
struct Edit
{
    std::string from;
    std::string to;
};

// The text with each edit applied to the one place where `from` occurs.
std::string edited(std::string text, const std::vector<Edit>& edits)
{
    // The edits run in order and each one searches the result of those before it. A later edit can
    // therefore target text that an earlier one inserted, and an earlier edit can also make a
    // later `from` ambiguous or remove it.
    for (const auto& edit : edits) {
        const std::size_t at = text.find(edit.from);
        // No match and more than one match are both errors of the test. Without the exception, a
        // mistyped `from` would leave the file correct, or a short one would change the wrong
        // record. The second search starts one character after the first match, so overlapping
        // matches count as well.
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
    // Works from the totals of the unedited kValidEcd, so the returned edits fit only a text in
    // which those numbers still stand. Both arguments are differences and may be negative:
    // retotal(-1, -1) describes a file that lost one line, itself a 9900 row, and gives 50 lines
    // in place of 51.
    const Totals before;
    const std::string file = std::to_string(before.file + lines);
    // The number 51 alone would not be unique, so each pattern includes a neighbour: the book's
    // name in I030, the company's name and the start date in J900, the register code in 9999.
    std::vector<Edit> edits = {
        {"|DIARIO GERAL|51|", "|DIARIO GERAL|" + file + "|"},
        {"LTDA|51|01012024|", "LTDA|" + file + "|01012024|"},
        {"|9999|51|", "|9999|" + file + "|"},
    };
    // Block 9 has two totals of its own. The 9900 row about 9900 counts those rows, and 9990
    // counts them plus 9001, 9990 and 9999, so 22 rows give 25. Both move by the same amount: with
    // rows9900 = 1 they become 23 and 26. A change outside the 9900 rows leaves both alone.
    if (rows9900 != 0) {
        edits.push_back({"|9900|9900|22|", "|9900|9900|" + std::to_string(22 + rows9900) + "|"});
        edits.push_back({"|9990|25|", "|9990|" + std::to_string(25 + rows9900) + "|"});
    }
    return edits;
}

// Joins two lists of edits, those of `a` first. The order counts, because edited applies them one
// after another: a case puts its own edits ahead of the retotal ones, or adds an edit that relies
// on the result of withMapping.
std::vector<Edit> plus(std::vector<Edit> a, const std::vector<Edit>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Renders a list of problems, one line each, in the order given. It serves as the explanation of a
// failed assertion and, in checkCases and the ECF tests, as the value compared, so its format must
// stay the same for both sides. An empty list gives a visible text instead of nothing.
std::string describe(const std::vector<Problem>& problems)
{
    std::string text;
    for (const auto& p : problems)
        text += "  line " + std::to_string(p.line) + ": " + p.message + "\n";
    return text.empty() ? "  (none)\n" : text;
}

// The baseline for the ECD tests: they expect an exact set of problems after an edit, which has a
// meaning only while the unedited text gives none. When this test fails along with others, start
// here.
TEST(Validator, TheHandWrittenEcdIsClean)
{
    TempFolder folder;
    const auto problems = validateFile(folder.write("ecd.txt", kValidEcd));
    EXPECT_TRUE(problems.empty()) << describe(problems);
}

// Writes the same book record by record and compares the bytes, so the line ends, the bars, the
// empty fields and the row order of block 9 must all agree. FieldMode::Verbatim matters for the
// fields that hold one blank, such as the tenth of 0000: they are passed as a space and must come
// out as a space.
TEST(Validator, TheRecordWriterAndBlockNineReproduceTheHandWrittenEcd)
{
    TempFolder folder;
    const std::string path = folder.file("ecd.txt");
    RecordWriter out(path, FieldMode::Verbatim);
    out.record("0000", {"LECD",
                        "01012024",
                        "29022024",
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
    out.record("0007", {"00", ""});
    // A closing record counts itself, and blockCount knows just what has been written so far. Here
    // 0000, 0001 and 0007 are out, so 3 + 1 gives 4. The same step gives 17 for I990 and 5 for
    // J990; calling it before the block's last record is written would give too low a number.
    out.record("0990", {std::to_string(out.blockCount('0') + 1)});
    out.record("I001", {"0"});
    out.record("I010", {"G", "9.00"});
    // I030 carries the line count of the finished file, which is not known this early: six records
    // have been written at this point. The literal 51 stands in I030 and again in J900, and both
    // must change if the book gains or loses a line.
    out.record("I030", {"TERMO DE ABERTURA", "1", "DIARIO GERAL", "51", "EMPRESA EXEMPLO LTDA",
                        "35200000000", "11222333000181", "", "", "SAO PAULO", "31122024"});
    out.record("I050", {"01012024", "01", "S", "1", "1", "", "ATIVO"});
    out.record("I050", {"01012024", "01", "A", "2", "11", "1", "CAIXA"});
    out.record("I050", {"01012024", "04", "S", "1", "3", "", "RESULTADO"});
    out.record("I050", {"01012024", "04", "A", "2", "31", "3", "RECEITA DE VENDAS"});
    out.record("I150", {"01012024", "31012024"});
    out.record("I155", {"11", "", "0", "D", "1500,5", "0", "1500,5", "D"});
    out.record("I155", {"31", "", "0", "C", "0", "1500,5", "1500,5", "C"});
    out.record("I150", {"01022024", "29022024"});
    out.record("I155", {"11", "", "1500,5", "D", "0", "0", "1500,5", "D"});
    out.record("I155", {"31", "", "1500,5", "C", "0", "0", "1500,5", "C"});
    out.record("I200", {"1", "02012024", "1500,5", "N", " "});
    out.record("I250", {"11", "", "1500,5", "D", "", "", "VENDA A VISTA", ""});
    out.record("I250", {"31", "", "1500,5", "C", "", "", " ", ""});
    out.record("I990", {std::to_string(out.blockCount('I') + 1)});
    out.record("J001", {"0"});
    out.record("J005", {"01012024", "29022024", "1", " "});
    out.record("J900", {"TERMO DE ENCERRAMENTO", "1", "DIARIO GERAL", "EMPRESA EXEMPLO LTDA", "51",
                        "01012024", "29022024"});
    out.record("J930",
               {"FULANO DE TAL", "12345678909", "Contador", "900", "1SP123456",
                "fulano@exemplo.com.br", "1133334444", "SP", "SP/2024/001", "31122025", "N"});
    out.record("J990", {std::to_string(out.blockCount('J') + 1)});
    out.record("9001", {"0"});
    // The order in which the 9900 rows must appear, which is that of the registers in the file. It
    // names 19 registers and leaves out 9900, 9990 and 9999. The expected text has 22 rows, so the
    // rows for those three have to come from list9900.
    const std::string_view order[] = {"0000", "0001", "0007", "0990", "I001", "I010", "I030",
                                      "I050", "I150", "I155", "I200", "I250", "I990", "J001",
                                      "J005", "J900", "J930", "J990", "9001"};
    const auto rows = list9900(out, order);
    for (const auto& row : rows)
        out.record("9900", {row.reg, std::to_string(row.count)});
    // 9990 counts its whole block: the 9900 rows and the three records 9001, 9990 and 9999. With
    // 22 rows that is 25.
    out.record("9990", {std::to_string(rows.size() + 3)});
    // The last record counts itself too, so 50 lines written before it give 51.
    out.record("9999", {std::to_string(out.totalLines() + 1)});
    // The file is read back on the next line, so the writer is closed first; output it might still
    // hold would be absent from the comparison.
    out.close();
    EXPECT_EQ(readBytes(path), kValidEcd);
}

// Each case makes one fault and expects exactly one problem, at a given line. To reach that, the
// edits also repair whatever else the change disturbs: a case that adds a record corrects the
// count of its block, its 9900 row and the file totals. The cases about wrong totals do the
// opposite and change a single number.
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
         23,
         "\"J006\" não existe"},
        {"impossible date",
         {{"|J005|01012024|", "|J005|31022024|"}},
         23,
         "Data inválida \"31022024\""},
        {"date with separators", {{"|J005|01012024|", "|J005|01/01/24|"}}, 23, "Data inválida"},
        {"decimal point",
         {{"|02012024|1500,5|", "|02012024|1500.5|"}},
         18,
         "Número inválido \"1500.5\""},
        {"too many decimals", {{"|02012024|1500,5|", "|02012024|1500,505|"}}, 18, "até 2 casas"},
        {"minus sign", {{"|02012024|1500,5|", "|02012024|-1500,5|"}}, 18, "Número inválido"},
        {"integer with decimals", {{"|S|1|1||", "|S|1,0|1||"}}, 8, "Número inteiro inválido"},
        {"order number zero",
         {{"|I030|TERMO DE ABERTURA|1|", "|I030|TERMO DE ABERTURA|0|"}},
         7,
         "Valor \"0\" no campo NUM_ORD do registro I030 deve ser maior que zero"},
        {"required field empty",
         {{"|DIARIO GERAL|EMPRESA EXEMPLO LTDA|", "|DIARIO GERAL||"}},
         24,
         "Campo obrigatório NOME do registro J900 vazio"},
        {"required field of blanks",
         {{"|I250|11||1500,5|D|", "|I250| ||1500,5|D|"}},
         19,
         "Campo obrigatório COD_CTA do registro I250 vazio"},
        {"value not in the list",
         {{"|I250|11||1500,5|D|", "|I250|11||1500,5|X|"}},
         19,
         "Valor \"X\" não permitido"},
        {"too long", {{"|11222333000181|SP||", "|11222333000181|SPX||"}}, 1, "máximo é 2"},
        {"numeric code with a mask",
         {{"LTDA|11222333000181|SP|", "LTDA|11.222.333/0001-81|SP|"}},
         1,
         "Só algarismos"},
        {"LF alone", {{"|0001|0|\r\n", "|0001|0|\n"}}, 2, "só por LF"},
        {"no line end after the last line", {{"|9999|51|\r\n", "|9999|51|"}}, 51, "última linha"},
        {"empty line", {{"|0001|0|\r\n", "|0001|0|\r\n\r\n"}}, 3, "Linha vazia"},
        {"CR alone", {{"SAO PAULO", "SAO\rPAULO"}}, 7, "CR sem LF na coluna"},
        {"undefined byte", {{"CAIXA|", "CAIX\x81|"}}, 9, "0x81"},
        {"tab", {{"VENDA A VISTA", "VENDA\tA VISTA"}}, 19, "controle 0x09"},
        {"no closing bar", {{"|0001|0|\r\n", "|0001|0\r\n"}}, 2, "não termina com \"|\""},
        {"no opening bar", {{"|0001|0|\r\n", "0001|0|\r\n"}}, 2, "não começa com \"|\""},
        {"wrong 9900 count",
         {{"|9900|I250|2|", "|9900|I250|3|"}},
         39,
         "9900 informa 3 linhas do registro \"I250\" e o arquivo tem 2"},
        {"missing 9900 row", plus({{"|9900|J930|1|\r\n", ""}}, retotal(-1, -1)), 25,
         "Falta a linha 9900 do registro J930"},
        {"9900 row of an absent register",
         plus({{"|9900|0990|1|\r\n", "|9900|0990|1|\r\n|9900|0020|1|\r\n"}}, retotal(1, 1)), 32,
         "lista o registro \"0020\", que não está no arquivo"},
        {"repeated 9900 row",
         plus({{"|9900|I001|1|\r\n", "|9900|I001|1|\r\n|9900|I001|1|\r\n"}}, retotal(1, 1)), 33,
         "Segunda linha 9900"},
        {"wrong 0990", {{"|0990|4|", "|0990|5|"}}, 4, "0990 informa 5 linhas e o bloco 0 tem 4"},
        {"wrong I990", {{"|I990|17|", "|I990|16|"}}, 21, "I990 informa 16"},
        {"wrong 9990", {{"|9990|25|", "|9990|26|"}}, 50, "9990 informa 26"},
        {"wrong 9999",
         {{"|9999|51|", "|9999|52|"}},
         51,
         "9999 informa 52 linhas e o arquivo tem 51"},
        {"wrong I030 line count",
         {{"|DIARIO GERAL|51|", "|DIARIO GERAL|50|"}},
         7,
         "I030 informa 50"},
        {"wrong J900 line count",
         {{"LTDA|51|01012024", "LTDA|53|01012024"}},
         24,
         "J900 informa 53"},
        {"block out of order",
         {{blockI + blockJ, blockJ + blockI}},
         10,
         "O bloco I está fora da ordem dos blocos (0CIJK9)"},
        {"block without its opening register",
         plus({{"|J001|0|\r\n", ""}, {"|J990|5|", "|J990|4|"}, {"|9900|J001|1|\r\n", ""}},
              retotal(-2, -1)),
         22, "O bloco J deve começar pelo registro J001"},
        {"child before its parent",
         plus({{"|I200|1|02012024|", "|I250|11||0|D||| ||\r\n|I200|1|02012024|"},
               {"|I990|17|", "|I990|18|"},
               {"|9900|I250|2|", "|9900|I250|3|"}},
              retotal(1, 0)),
         18, "I250 deve estar abaixo de um registro I200, não de um I150"},
        {"register without any parent",
         {{"|I010|G|9.00|\r\n|I030|TERMO DE ABERTURA|1|DIARIO GERAL|51|",
           "|I030|TERMO DE ABERTURA|1|DIARIO GERAL|51|"},
          {"|31122024|\r\n|I050|", "|31122024|\r\n|I010|G|9.00|\r\n|I050|"}},
         6,
         "I030 (nível 3) não tem antes dele o registro pai I010"},
        {"register over its limit under one parent",
         plus({{"|I010|G|9.00|\r\n", "|I010|G|9.00|\r\n|I010|G|9.00|\r\n"},
               {"|I990|17|", "|I990|18|"},
               {"|9900|I010|1|", "|9900|I010|2|"}},
              retotal(1, 0)),
         7, "I010 aparece mais de 1 vez abaixo do registro I001"},
        {"second 0000",
         plus({{"|0001|0|\r\n", "|0001|0|\r\n|0000|LECD|01012024|29022024|EMPRESA EXEMPLO LTDA"
                                "|11222333000181|SP||3550308|| |0|1|0||0|0||N|N|0|0|1|\r\n"},
               {"|0990|4|", "|0990|5|"},
               {"|9900|0000|1|", "|9900|0000|2|"}},
              retotal(1, 0)),
         3, "0000 só pode estar na primeira linha"},
    };

    TempFolder folder;
    for (const auto& c : cases) {
        // Adds the name of the case to the failures reported inside this iteration; without it,
        // the cases would be hard to tell apart, since they share the same assertions.
        SCOPED_TRACE(c.fault);
        const auto problems = validateFile(folder.write("ecd.txt", edited(kValidEcd, c.edits)));
        // This has to be an ASSERT, because the next lines read problems[0], which does not exist
        // in an empty list. It leaves the test at the first case with a wrong count, so the cases
        // after it are not run until that one is mended.
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].line, c.line) << describe(problems);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << describe(problems);
    }
}

// A substitute book's J801: its document spans lines and may hold bars.
const std::string kJ801 = "|J801|001|termo.rtf|001||{\\rtf1\\ansi linha 1\r\n"
                          "linha 2 com | barra\r\n"
                          "|J801FIM|\r\n";

// Checks the two ways of counting that a J801 brings apart. As a record it counts once in J990, in
// its 9900 row and in the file totals; as text it takes three physical lines, and problems after
// it must be reported by physical line. The bar inside the document and its line without an
// opening bar must not be taken for faults.
TEST(Validator, AMultiLineJ801IsOneRecordAndLineNumbersStayPhysical)
{
    TempFolder folder;
    // One J801 and one 9900 row are added, hence retotal(2, 1) and a total of 53, although the
    // text now has 55 physical lines. J990 goes from 5 to 6.
    const auto withJ801 =
        plus({{"|J005|01012024|29022024|1| |\r\n", "|J005|01012024|29022024|1| |\r\n" + kJ801},
              {"|J990|5|", "|J990|6|"},
              {"|9900|J005|1|\r\n", "|9900|J005|1|\r\n|9900|J801|1|\r\n"}},
             retotal(2, 1));
    auto problems = validateFile(folder.write("ecd.txt", edited(kValidEcd, withJ801)));
    EXPECT_TRUE(problems.empty()) << describe(problems);

    // J900 now stands on physical line 27, three lines after J005.
    problems = validateFile(folder.write(
        "ecd.txt",
        edited(kValidEcd, plus(withJ801, {{"LTDA|53|01012024|", "LTDA|53|01132024|"}}))));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    EXPECT_EQ(problems[0].line, 27);

    // A document line that ends in LF alone is still a fault of the file.
    problems = validateFile(
        folder.write("ecd.txt", edited(kValidEcd, plus(withJ801, {{"barra\r\n", "barra\n"}}))));
    ASSERT_EQ(problems.size(), 1u) << describe(problems);
    // The second of the three J801 lines, 24 to 26, so the problem points into the document and
    // not at the start of the record.
    EXPECT_EQ(problems[0].line, 25);
}

// Without the end marker nothing shows where the document stops, so the records that follow are
// taken as part of it. The test therefore looks for one problem in the list instead of fixing the
// whole list, and no totals are corrected in the edit.
TEST(Validator, AJ801WithoutItsEndMarkerIsReportedAtItsFirstLine)
{
    TempFolder folder;
    const auto problems = validateFile(folder.write(
        "ecd.txt", edited(kValidEcd, {{"|J005|01012024|29022024|1| |\r\n",
                                       "|J005|01012024|29022024|1| |\r\n|J801|001|t.rtf|001||"
                                       "{\\rtf1 sem fim\r\n"}})));
    // The rest of the file went into the unfinished record, so totals fail too.
    const auto it = std::find_if(problems.begin(), problems.end(), [](const Problem& p) {
        return p.message.find("|J801FIM|") != std::string::npos;
    });
    // An ASSERT, because the next line dereferences the iterator, which must not happen when the
    // search ended at problems.end().
    ASSERT_NE(it, problems.end()) << describe(problems);
    EXPECT_EQ(it->line, 24) << describe(problems);
}

// These files fail a condition that the other checks depend on, such as a readable file, a known
// kind or a supported layout. The expected result is a single problem, even where the text has
// more faults: the 0000 of d.txt has one field instead of 22, yet the missing I010 is what is
// told.
TEST(Validator, TellsWhenItCannotValidateAFile)
{
    TempFolder folder;
    const struct
    {
        const char* fault;
        // The files are written while this array is built, before the loop begins, so each case
        // needs a name of its own. With a shared name, every case would validate the content
        // written last.
        std::string path;
        // Zero means that the problem belongs to the file as a whole and not to a line, as for a
        // missing file, an empty one or one that lacks I010.
        long long line;
        const char* message;
    } cases[] = {
        {"missing file", folder.file("none.txt"), 0, "Não foi possível ler o arquivo"},
        {"folder", folder.path().string(), 0, "Não foi possível ler o arquivo"},
        {"empty file", folder.write("empty.txt", ""), 0, "vazio"},
        {"no 0000 first", folder.write("a.txt", "|0001|0|\r\n"), 1, "primeira linha"},
        {"neither ECD nor ECF", folder.write("b.txt", "|0000|LXYZ|\r\n"), 1, "LECD"},
        {"unknown ECD layout", folder.write("c.txt", edited(kValidEcd, {{"|G|9.00|", "|G|2.00|"}})),
         6, "Leiaute \"2.00\" da ECD não suportado"},
        {"ECD without I010", folder.write("d.txt", "|0000|LECD|\r\n|0001|0|\r\n"), 0, "I010"},
        {"functional currency",
         folder.write("e.txt", edited(kValidEcd, {{"||N|N|0|0|1|", "||S|N|0|0|1|"}})), 1,
         "IDENT_MF"},
        {"unknown ECF layout", folder.write("f.txt", "|0000|LECF|0010|\r\n"), 1,
         "Leiaute \"0010\" da ECF não suportado"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const auto problems = validateFile(c.path);
        ASSERT_EQ(problems.size(), 1u) << describe(problems);
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << describe(problems);
    }
}

// The file has 2004 problems. The first 1000 are listed and one closing entry tells how many are
// left, 2004 - 1000 = 1004, which makes 1001 entries.
TEST(Validator, ListsAThousandProblemsAndCountsTheRest)
{
    TempFolder folder;
    std::string text = kValidEcd;
    for (int i = 0; i < 2000; ++i)
        text += "|XXXX|\r\n";
    const auto problems = validateFile(folder.write("ecd.txt", text));
    // After 9999 (1), the unknown registers (2000), and the line totals of 9999, I030 and J900.
    ASSERT_EQ(problems.size(), 1001u);
    EXPECT_EQ(problems.back().line, 0);
    EXPECT_EQ(problems.back().message,
              "Mais 1004 problemas não foram listados: a lista para nos primeiros 1000.");
    EXPECT_EQ(problems.front().message, "Registro depois do registro 9999.");
}

// The problems a broken file is expected to have, in the order the validator lists them.
struct Expected
{
    long long line;
    // The full text of the message, unlike the fragments used in the tests above.
    std::string message;
};

// Converts the expected entries to Problem and passes them to the other describe, so that both
// sides of a comparison get the same format. A difference in number, order, line or wording then
// shows as a difference between two readable texts.
std::string describe(const std::vector<Expected>& expected)
{
    std::vector<Problem> problems;
    for (const auto& e : expected)
        problems.push_back({e.line, e.message});
    return describe(problems);
}

// One case for checkCases: the edits to apply to kValidEcd and the complete list of problems they
// must cause, in order. An empty list states that the edited file is still correct.
struct RuleCase
{
    const char* rule;
    std::vector<Edit> edits;
    std::vector<Expected> problems;
};

void checkCases(const std::vector<RuleCase>& cases)
{
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const auto problems = validateFile(folder.write("ecd.txt", edited(kValidEcd, c.edits)));
        // Compares whole lists, so an extra problem fails the case just as a missing one does. It
        // is an EXPECT and nothing is indexed afterwards, so the remaining cases still run after a
        // failure.
        EXPECT_EQ(describe(problems), describe(c.problems));
    }
}

const std::string kJanuary = "período de 01/01/2024 a 31/01/2024";
// 2024 is a leap year, so the month and the bookkeeping end on the 29th. Messages show dates as
// dd/mm/yyyy, while the file holds them as ddmmyyyy.
const std::string kFebruary = "período de 01/02/2024 a 29/02/2024";

// Checks the arithmetic across records. In the sums a D balance counts as positive and a C balance
// as negative: a final of 1500,00 D for cash and 1500,50 C for sales gives 0,50 C instead of zero.
// A changed January final also disturbs February, whose opening balance must repeat it, so several
// cases expect a problem in both months.
TEST(Validator, FindsEachBrokenBalanceRule)
{
    // The values are the opening balance with its indicator, the debits, the credits and the final
    // balance with its indicator. They must satisfy opening + debits - credits = final, here 0 +
    // 1500,5 - 0 = 1500,5 D.
    const std::string cash = "|I155|11||0|D|1500,5|0|1500,5|D|";
    const std::string sales = "|I155|31||0|C|0|1500,5|1500,5|C|";
    // February has no movement: the opening balance repeats January's final and is also the final
    // one. Its text differs from January's, so an edit can reach one month without touching the
    // other.
    const std::string cashFeb = "|I155|11||1500,5|D|0|0|1500,5|D|";
    const std::string salesFeb = "|I155|31||1500,5|C|0|0|1500,5|C|";
    const std::string entry = "|I200|1|02012024|1500,5|N| |\r\n"
                              "|I250|11||1500,5|D|||VENDA A VISTA||\r\n"
                              "|I250|31||1500,5|C||| ||\r\n";
    checkCases({
        {"final balance other than opening + debits - credits",
         {{cash, "|I155|11||0|D|1500,5|0|1500|D|"}},
         {{12, "Os saldos finais do " + kJanuary + " (I155) somam 0,50 C; a soma deve ser zero."},
          {13, "O saldo final 1500,00 D da conta \"11\" (I155) não confere: saldo inicial 0,00 D "
               "+ débitos 1500,50 - créditos 0,00 = 1500,50 D."},
          {16, "O saldo inicial 1500,50 D da conta \"11\" no " + kFebruary +
                   " difere do saldo final 1500,00 D do período anterior."}}},
        {"the credit indicator counts against the debit one",
         {{sales, "|I155|31||0|C|0|1500,5|1500,5|D|"}},
         {{12,
           "Os saldos finais do " + kJanuary + " (I155) somam 3001,00 D; a soma deve ser zero."},
          {14, "O saldo final 1500,50 D da conta \"31\" (I155) não confere: saldo inicial 0,00 D "
               "+ débitos 0,00 - créditos 1500,50 = 1500,50 C."},
          {17, "O saldo inicial 1500,50 C da conta \"31\" no " + kFebruary +
                   " difere do saldo final 1500,50 D do período anterior."}}},
        {"opening balances of a month that do not sum to zero",
         {{cash, "|I155|11||10|D|1500,5|0|1510,5|D|"}},
         {{12,
           "Os saldos iniciais do " + kJanuary + " (I155) somam 10,00 D; a soma deve ser zero."},
          {12, "Os saldos finais do " + kJanuary + " (I155) somam 10,00 D; a soma deve ser zero."},
          {16, "O saldo inicial 1500,50 D da conta \"11\" no " + kFebruary +
                   " difere do saldo final 1510,50 D do período anterior."}}},
        {"debits and credits of a month that differ",
         {{cashFeb, "|I155|11||1500,5|D|100|0|1600,5|D|"}},
         {{15,
           "Os saldos finais do " + kFebruary + " (I155) somam 100,00 D; a soma deve ser zero."},
          {15, "Os débitos (100,00) e os créditos (0,00) do " + kFebruary + " (I155) diferem."}}},
        {"a month that does not open with the previous month's finals",
         {{cashFeb, "|I155|11||1400,5|D|100|0|1500,5|D|"},
          {salesFeb, "|I155|31||1400,5|C|0|100|1500,5|C|"}},
         {{16, "O saldo inicial 1400,50 D da conta \"11\" no " + kFebruary +
                   " difere do saldo final 1500,50 D do período anterior."},
          {17, "O saldo inicial 1400,50 C da conta \"31\" no " + kFebruary +
                   " difere do saldo final 1500,50 C do período anterior."}}},
        {"an account whose balance vanishes the next month",
         plus({{salesFeb + "\r\n", ""}, {"|I990|17|", "|I990|16|"}, {"|I155|4|", "|I155|3|"}},
              retotal(-1, 0)),
         {{15,
           "Os saldos iniciais do " + kFebruary + " (I155) somam 1500,50 D; a soma deve ser zero."},
          {15,
           "Os saldos finais do " + kFebruary + " (I155) somam 1500,50 D; a soma deve ser zero."},
          {15, "A conta \"31\" terminou o período anterior com saldo 1500,50 C e não tem registro "
               "I155 no " +
                   kFebruary + "."}}},
        {"an account twice in a month",
         plus({{cash + "\r\n", cash + "\r\n" + cash + "\r\n"},
               {"|I990|17|", "|I990|18|"},
               {"|I155|4|", "|I155|5|"}},
              retotal(1, 0)),
         {{14, "A conta \"11\" tem mais de um registro I155 no " + kJanuary + "."}}},
        {"a balance without its indicator",
         {{cash, "|I155|11||0||1500,5|0|1500,5|D|"}},
         {{13, "Indicador IND_DC_INI vazio na conta \"11\" (I155): o saldo leva D ou C, mesmo "
               "quando é zero."}}},
        {"periods that leave a day out",
         {{"|I150|01022024|", "|I150|02022024|"}},
         {{15, "O período de 02/02/2024 a 29/02/2024 (I150) não começa no dia seguinte ao fim do "
               "período anterior (31/01/2024)."}}},
        {"periods that begin after the bookkeeping",
         {{"|I150|01012024|", "|I150|02012024|"}},
         {{12, "O primeiro período de saldos (I150) começa em 02/01/2024 e a escrituração em "
               "01/01/2024 (registro 0000)."}}},
        {"periods that end before the bookkeeping",
         {{"|I150|01022024|29022024|", "|I150|01022024|28022024|"}},
         {{15, "O último período de saldos (I150) termina em 28/02/2024 e a escrituração em "
               "29/02/2024 (registro 0000)."}}},
        {"an entry worth other than its items",
         {{"|02012024|1500,5|", "|02012024|1500|"}},
         {{18, "O lançamento \"1\" vale 1500,00 (I200) e os débitos das suas partidas (I250) "
               "somam 1500,50."},
          {18, "O lançamento \"1\" vale 1500,00 (I200) e os créditos das suas partidas (I250) "
               "somam 1500,50."}}},
        {"an entry whose credits differ from its debits",
         {{"|I250|31||1500,5|C|", "|I250|31||1500,4|C|"}},
         {{18, "O lançamento \"1\" vale 1500,50 (I200) e os créditos das suas partidas (I250) "
               "somam 1500,40."}}},
        {"an entry number used twice",
         plus({{entry, entry + entry},
               {"|I990|17|", "|I990|20|"},
               {"|I200|1|\r\n", "|I200|2|\r\n"},
               {"|I250|2|", "|I250|4|"}},
              retotal(3, 0)),
         {{21, "O número de lançamento \"1\" (I200) se repete; a primeira vez foi na linha 18."}}},
    });
}

TEST(Validator, FindsWhatTheBookFormRequiresOrForbids)
{
    const std::string periods = "|I150|01012024|31012024|\r\n"
                                "|I155|11||0|D|1500,5|0|1500,5|D|\r\n"
                                "|I155|31||0|C|0|1500,5|1500,5|C|\r\n"
                                "|I150|01022024|29022024|\r\n"
                                "|I155|11||1500,5|D|0|0|1500,5|D|\r\n"
                                "|I155|31||1500,5|C|0|0|1500,5|C|\r\n";
    // The text from the first I155 to the last, including the second I150. The case for form A
    // replaces it with that I150 alone, so both periods remain and the four balances go. I990
    // falls from 17 to 13, and one problem is expected at the first I150, not one for each period.
    const std::string balances = "|I155|11||0|D|1500,5|0|1500,5|D|\r\n"
                                 "|I155|31||0|C|0|1500,5|1500,5|C|\r\n"
                                 "|I150|01022024|29022024|\r\n"
                                 "|I155|11||1500,5|D|0|0|1500,5|D|\r\n"
                                 "|I155|31||1500,5|C|0|0|1500,5|C|\r\n";
    const std::size_t startJ = kValidEcd.find("|J001|");
    const std::string blockJ = kValidEcd.substr(startJ, kValidEcd.find("|9001|") - startJ);
    // The five 9900 rows of block J, which must go with the block. That case writes its totals
    // out, 41 lines and 17 rows, because retotal would look for the count in J900, which is gone
    // with the block, and edited would throw.
    const std::string rowsJ =
        "|9900|J001|1|\r\n|9900|J005|1|\r\n|9900|J900|1|\r\n|9900|J930|1|\r\n|9900|J990|1|\r\n";
    // A block K that says it has data, indicator 0, and holds nothing but its opening and closing
    // records, so its required K030 is missing. With indicator 1 the same two records are
    // accepted.
    const std::string blockK = "|K001|0|\r\n|K990|2|\r\n";
    const std::string rowsK = "|9900|K001|1|\r\n|9900|K990|1|\r\n";
    // The end of a message, with its own preposition and full stop. The three texts below leave
    // both out, since they are used after different words and also in the middle of a sentence.
    const std::string g = " na escrituração de forma G (Livro Diário).";
    const std::string a =
        "escrituração de forma A (Livro Diário Auxiliar ao Diário com Escrituração Resumida)";
    const std::string b = "escrituração de forma B (Livro Balancetes Diários e Balanços)";
    const std::string z = "escrituração de forma Z (Razão Auxiliar)";
    checkCases({
        {"a required register left out",
         plus({{"|0007|00||\r\n", ""}, {"|0990|4|", "|0990|3|"}, {"|9900|0007|1|\r\n", ""}},
              retotal(-2, -1)),
         {{2, "Falta o registro 0007, obrigatório" + g}}},
        {"required balances left out",
         plus({{periods, ""},
               {"|I990|17|", "|I990|11|"},
               {"|9900|I150|2|\r\n|9900|I155|4|\r\n", ""}},
              retotal(-8, -2)),
         {{6, "Falta o registro I150, obrigatório" + g}}},
        {"a required block left out",
         {{blockJ, ""},
          {rowsJ, ""},
          {"|DIARIO GERAL|51|", "|DIARIO GERAL|41|"},
          {"|9900|9900|22|", "|9900|9900|17|"},
          {"|9990|25|", "|9990|20|"},
          {"|9999|51|", "|9999|41|"}},
         {{0, "Falta o bloco J (registro J001), obrigatório" + g}}},
        {"a block opened with data holds its required registers",
         plus({{"|9001|0|", blockK + "|9001|0|"}, {"|9900|9001|", rowsK + "|9900|9001|"}},
              retotal(4, 2)),
         {{27, "Falta o registro K030, obrigatório" + g}}},
        {"a block opened without data holds none",
         plus({{"|9001|0|", "|K001|1|\r\n|K990|2|\r\n|9001|0|"},
               {"|9900|9001|", rowsK + "|9900|9001|"}},
              retotal(4, 2)),
         {}},
        {"daily balance sheets instead of a journal",
         {{"|I010|G|", "|I010|B|"}},
         {{6, "Falta o registro I300, obrigatório na " + b + "."},
          {18, "O registro I200 não se aplica à " + b + "."},
          {19, "O registro I250 não se aplica à " + b + "."}}},
        {"an auxiliary ledger with a journal's registers",
         {{"|I010|G|", "|I010|Z|"}},
         {{6, "Falta o registro I012, obrigatório na " + z + "."},
          {6, "Falta o registro I500, obrigatório na " + z + "."},
          {6, "Falta o registro I510, obrigatório na " + z + "."},
          {6, "Falta o registro I550, obrigatório na " + z + "."},
          {18, "O registro I200 não se aplica à " + z + "."},
          {19, "O registro I250 não se aplica à " + z + "."},
          {23, "O registro J005 não se aplica à " + z + "."}}},
        {"an optional register the manual requires beside another",
         plus({{"|I010|G|", "|I010|A|"},
               {balances, "|I150|01022024|29022024|\r\n"},
               {"|I990|17|", "|I990|13|"},
               {"|9900|I155|4|\r\n", ""}},
              retotal(-5, -1)),
         {{6, "Falta o registro I012, obrigatório na " + a + "."},
          {12, "Falta o registro I155, obrigatório na " + a + " quando há registro I150."},
          {19, "O registro J005 não se aplica à " + a + "."}}},
    });
}

TEST(Validator, TellsAUtf8FileOnceAndTakesWindows1252Accents)
{
    // In the second edit the literal is split after \x8D because a hexadecimal escape takes as
    // many digits as follow, and the D and E of the next letters would be read as part of it. The
    // byte 0xC7 alone is the Windows-1252 form of the letter that UTF-8 writes as 0xC3 0x87, which
    // is why the second case expects no problem.
    checkCases({
        {"UTF-8 characters",
         {{"RECEITA DE VENDAS", "RECEITA DE SERVI\xC3\x87OS"},
          {"VENDA A VISTA", "VENDA DE V\xC3\x8D"
                            "DEO"}},
         {{11, "O arquivo está em UTF-8 (o primeiro caractere de mais de um byte está nesta "
               "linha); o leiaute pede a página de código Windows-1252, de um byte por "
               "caractere."}}},
        {"Windows-1252 accents", {{"RECEITA DE VENDAS", "RECEITA DE SERVI\xC7OS"}}, {}},
        {"UTF-8 byte-order mark",
         {{"|0000|LECD|", "\xEF\xBB\xBF|0000|LECD|"}},
         {{1, "O arquivo está em UTF-8 (começa pela marca de ordem de bytes); o leiaute pede a "
              "página de código Windows-1252, de um byte por caractere."}}},
    });
}

// Messages quote text from the file, and a raw escape byte copied into them could act on the
// terminal that shows them, so such bytes must appear as \x1B. Columns count from 1 and include
// the opening bar: after the six characters of |J005| the byte is in column 7. The second control
// byte of that line gets no message of its own.
TEST(Validator, ShowsControlBytesOfAFieldEscaped)
{
    checkCases({
        {"escape sequence in a field",
         {{"|J005|01012024|", "|J005|\x1b]0;x\x07|"}},
         {{23, "Caractere de controle 0x1B na coluna 7."},
          {23, "Data inválida \"\\x1B]0;x\\x07\" no campo DT_INI do registro J005 "
               "(DDMMAAAA)."}}},
        {"escape sequence in a register code",
         plus({{"|J005|01012024|", "|J\x1b[2J|01012024|"}, {"|9900|J005|1|\r\n", ""}},
              retotal(-1, -1)),
         {{23, "Caractere de controle 0x1B na coluna 3."},
          {23, "O registro \"J\\x1B[2J\" não existe no ECD leiaute 9."}}},
    });
}

// A line longer than the limit is cut and reported, and reading resumes after its end. The first
// part proves this with a wrong 9999 far below the long line, which is still found. No missing
// field or unequal entry is expected for the cut line itself.
TEST(Validator, ReadsAnOverlongLineInBoundedPiecesAndGoesOn)
{
    TempFolder folder;
    // A line of 1,000 bytes among lines of the file, with a limit of 200: told, and the lines
    // after it are read as usual.
    ValidationLimits limits;
    limits.maxLineBytes = 200;
    auto problems = validateFile(
        folder.write("ecd.txt", edited(kValidEcd, {{"VENDA A VISTA", std::string(1000, 'V')},
                                                   {"|9999|51|", "|9999|52|"}})),
        limits);
    EXPECT_EQ(describe(problems),
              describe(std::vector<Expected>{
                  {19, "Linha com mais de 200 bytes: o resto dela não foi lido; a validação "
                       "segue na linha seguinte."},
                  {51, "O registro 9999 informa 52 linhas e o arquivo tem 51."}}));

    // An endless run of NUL bytes, as /dev/zero gives, after the file's last line.
    problems = validateFile(folder.write("ecd.txt", kValidEcd + std::string(40 << 20, '\0')));
    // The 40 MiB exceed the default limit of 32 MiB, which applies because no limits are passed
    // here. The run counts as one line, number 52, so the three records that state 51 lines are
    // now wrong. The list is in line order, and the control byte is told once, for column 1, not
    // for each of the millions that follow.
    EXPECT_EQ(describe(problems),
              describe(std::vector<Expected>{
                  {7, "O registro I030 informa 51 linhas e o arquivo tem 52."},
                  {24, "O registro J900 informa 51 linhas e o arquivo tem 52."},
                  {51, "O registro 9999 informa 51 linhas e o arquivo tem 52."},
                  {52, "Linha com mais de 32 MiB: o resto dela não foi lido; a validação segue "
                       "na linha seguinte."},
                  {52, "Caractere de controle 0x00 na coluna 1."},
                  {52, "Registro depois do registro 9999."}}));
}

// One record: its register, then its fields.
using Record = std::vector<std::string>;

// What blocks J, K and L of a test ECF hold (without their opening and closing records; a
// block says it has data when it holds any), and whether its signatory is there.
struct EcfContent
{
    std::vector<Record> blockJ;
    std::vector<Record> blockK;
    std::vector<Record> blockL;
    // When false, writeEcf leaves out 0930, and the lines after it move up by one.
    bool signatory = true;
};

// An ECF as its generator writes it: trimmed fields, blocks C, E, N, P, Q, T, U and X absent,
// 9900 rows with their two empty fields.
void writeEcf(const std::string& path, const EcfContent& content = {})
{
    RecordWriter out(path, FieldMode::Trimmed);
    // Writes the closing record of a block, which counts itself in addition to the lines already
    // written. It must be called after the block's last record: with the signatory, block 0 has
    // six records and its 0990 says 7.
    const auto close = [&](char block) {
        out.record(std::string(1, block) + "990", {std::to_string(out.blockCount(block) + 1)});
    };
    out.record("0000", {"LECF", "0009", "11222333000181", "  EMPRESA EXEMPLO LTDA  ", "0", "0", "",
                        "", "01012024", "31122024", "N", "", "0", ""});
    out.record("0001", {"0"});
    out.record("0010", {"", "N", "1", "T", "01", "RRRR", "", "", "", "", "", ""});
    std::vector<std::string_view> indicators = {"1", "0"};
    // The 0020 has 29 fields; the first two are given above and resize fills the other 27 with N.
    // The views point to string literals, so they stay valid.
    indicators.resize(29, "N");
    out.record("0020", indicators);
    out.record("0030", {"2062", "6201501", "RUA A", "100", "", "CENTRO", "SP", "3550308",
                        "01001000", "", "contato@exemplo.com.br"});
    if (content.signatory)
        out.record("0930", {"FULANO DE TAL", "12345678909", "900", "1SP123456",
                            "fulano@exemplo.com.br", "1133334444"});
    close('0');
    for (const char block : {'J', 'K', 'L', 'M'}) {
        const std::vector<Record> none;
        // Picks the records of the block without copying them. The empty list is a named constant
        // of the same type as the members, so that the whole chain yields a reference. Block M has
        // no content in these tests and takes the empty list.
        const std::vector<Record>& records = block == 'J'   ? content.blockJ
                                             : block == 'K' ? content.blockK
                                             : block == 'L' ? content.blockL
                                                            : none;
        // In an opening record 0 means that the block has data and 1 that it has none, so an empty
        // list gives 1.
        out.record(std::string(1, block) + "001", {records.empty() ? "1" : "0"});
        for (const auto& record : records) {
            // The first element of a Record is its register code, so the fields begin at the
            // second; a Record must therefore have at least one element. The views refer to the
            // strings in `content`, which outlives the call.
            const std::vector<std::string_view> fields(record.begin() + 1, record.end());
            out.record(record.front(), fields);
        }
        close(block);
    }
    for (const char block : {'V', 'W', 'Y'}) {
        out.record(std::string(1, block) + "001", {"1"});
        close(block);
    }
    out.record("9001", {"0"});
    // Names the registers that any of the ECF tests may write, so some are absent from a given
    // file. These must get no row: the file without content has 22 different registers from this
    // list, and with 9900, 9990 and 9999 that gives 25 rows.
    const std::string_view order[] = {"0000", "0001", "0010", "0020", "0021", "0030", "0035",
                                      "0930", "0990", "J001", "J050", "J051", "J990", "K001",
                                      "K030", "K155", "K156", "K355", "K356", "K990", "L001",
                                      "L030", "L100", "L300", "L990", "M001", "M990", "V001",
                                      "V990", "W001", "W990", "Y001", "Y990", "9001"};
    const auto rows = list9900(out, order);
    for (const auto& row : rows)
        out.record("9900", {row.reg, std::to_string(row.count), "", ""});
    out.record("9990", {std::to_string(rows.size() + 3)});
    out.record("9999", {std::to_string(out.totalLines() + 1)});
    out.close();
}

// Blocks J, K and L are present here but say they have no data, which is accepted. The search in
// the bytes shows that FieldMode::Trimmed removed the blanks that writeEcf puts around the
// company's name.
TEST(Validator, AnEcfWrittenThroughTheRecordWriterIsClean)
{
    TempFolder folder;
    const std::string path = folder.file("ecf.txt");
    writeEcf(path);

    const auto problems = validateFile(path);
    EXPECT_TRUE(problems.empty()) << describe(problems);
    EXPECT_NE(readBytes(path).find("|0000|LECF|0009|11222333000181|EMPRESA EXEMPLO LTDA|"),
              std::string::npos);
}

// Block K of an ECF for 2024, lines 11 to 18 of the file (K001 is line 10): an asset account
// mapped to two referential accounts, a liability mapped to one, a result account.
const std::vector<Record> kBlockK = {
    {"K030", "01012024", "31122024", "A00"},
    {"K155", "1.01", "", "100", "D", "50", "20", "130", "D"},
    {"K156", "1.01.01.01.01", "60", "D", "30", "20", "70", "D"},
    {"K156", "1.01.01.02.01", "40", "D", "20", "0", "60", "D"},
    {"K155", "2.01", "", "100", "C", "20", "50", "130", "C"},
    {"K156", "2.01.01.01.01", "100", "C", "20", "50", "130", "C"},
    {"K355", "3.01", "", "30,5", "C"},
    {"K356", "3.01.01.01.01.05", "30,5", "C"},
};

// Returns a copy with one record exchanged, so that the shared kBlockK stays as it is for the
// other cases. at throws on an index outside the list instead of writing past its end.
std::vector<Record> replaced(std::vector<Record> records, std::size_t index, Record by)
{
    records.at(index) = std::move(by);
    return records;
}

// Two rules are checked together. K155 and K156 must each close, opening + debits - credits =
// final, and the K156 under an account must add up to its K155 in every value: for 1.01 that is 60
// + 40 = 100, 30 + 20 = 50, 20 + 0 = 20 and 70 + 60 = 130. A wrong sum is reported at the K155, a
// wrong mapping at its own line.
TEST(Validator, FindsEachBrokenBalanceRuleOfAnEcf)
{
    const struct
    {
        const char* rule;
        std::vector<Record> blockK;
        std::vector<Expected> problems;
    } cases[] = {
        {"balances that close and mappings that add up", kBlockK, {}},
        {"a final balance other than opening + debits - credits",
         replaced(kBlockK, 1, {"K155", "1.01", "", "100", "D", "50", "20", "131", "D"}),
         {{12, "O saldo final 131,00 D da conta \"1.01\" (K155, período \"A00\") não confere: "
               "saldo inicial 100,00 D + débitos 50,00 - créditos 20,00 = 130,00 D."},
          {12, "Os saldos finais dos registros K156 da conta \"1.01\" (K155, período \"A00\") "
               "somam 130,00 D; o registro K155 informa 131,00 D."}}},
        {"the credit indicator counts against the debit one",
         replaced(kBlockK, 4, {"K155", "2.01", "", "100", "D", "20", "50", "130", "C"}),
         {{15, "O saldo final 130,00 C da conta \"2.01\" (K155, período \"A00\") não confere: "
               "saldo inicial 100,00 D + débitos 20,00 - créditos 50,00 = 70,00 D."},
          {15, "Os saldos iniciais dos registros K156 da conta \"2.01\" (K155, período "
               "\"A00\") somam 100,00 C; o registro K155 informa 100,00 D."}}},
        {"a mapping that does not close",
         replaced(kBlockK, 5, {"K156", "2.01.01.01.01", "100", "C", "20", "50", "120", "C"}),
         {{15, "Os saldos finais dos registros K156 da conta \"2.01\" (K155, período \"A00\") "
               "somam 120,00 C; o registro K155 informa 130,00 C."},
          {16, "O saldo final 120,00 C da conta \"2.01.01.01.01\" (K156, período \"A00\") não "
               "confere: saldo inicial 100,00 C + débitos 20,00 - créditos 50,00 = 130,00 C."}}},
        {"mappings whose debits and credits fall short of their account",
         replaced(kBlockK, 3, {"K156", "1.01.01.02.01", "40", "D", "10", "0", "50", "D"}),
         {{12, "Os débitos dos registros K156 da conta \"1.01\" (K155, período \"A00\") somam "
               "40,00; o registro K155 informa 50,00."},
          {12, "Os saldos finais dos registros K156 da conta \"1.01\" (K155, período \"A00\") "
               "somam 120,00 D; o registro K155 informa 130,00 D."}}},
        {"a result mapping on the other side",
         replaced(kBlockK, 7, {"K356", "3.01.01.01.01.05", "30,5", "D"}),
         {{17, "Os saldos finais dos registros K356 da conta \"3.01\" (K355, período \"A00\") "
               "somam 30,50 D; o registro K355 informa 30,50 C."}}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string path = folder.file("ecf.txt");
        EcfContent content;
        content.blockK = c.blockK;
        writeEcf(path, content);
        EXPECT_EQ(describe(validateFile(path)), describe(c.problems));
    }
}

// The hand-written ECD with the cash account mapped (I051 on line 10).
std::vector<Edit> withMapping(const std::string& mapping)
{
    return plus({{"|I050|01012024|01|A|2|11|1|CAIXA|\r\n",
                  "|I050|01012024|01|A|2|11|1|CAIXA|\r\n" + mapping + "\r\n"},
                 {"|I990|17|", "|I990|18|"},
                 {"|9900|I050|4|\r\n", "|9900|I050|4|\r\n|9900|I051|1|\r\n"}},
                retotal(2, 1));
}

TEST(Validator, LooksTheCodesOfAnEcdUpInTheOfficialTablesAndHoldsItsChartTogether)
{
    const std::string l100a = "tabela L100A (versão 13)";
    checkCases({
        {"an analytic code of the balance sheet for an asset",
         withMapping("|I051||1.01.01.01.01|"),
         {}},
        {"a code the chart does not have",
         withMapping("|I051||1.01.01.01.99|"),
         {{10, "O código referencial \"1.01.01.01.99\" (I051) não está na " + l100a + "."}}},
        {"a synthetic code",
         withMapping("|I051||1.01.01.01|"),
         {{10, "O código referencial \"1.01.01.01\" (I051) é sintético na " + l100a +
                   "; o mapeamento pede um código analítico."}}},
        {"a result code for an asset",
         withMapping("|I051||3.01.01.01.01.05|"),
         {{10, "O código referencial \"3.01.01.01.01.05\" (I051) não está na " + l100a + "."}}},
        {"a mapping under a synthetic account",
         plus(withMapping("|I051||1.01.01.01.01|"),
              {{"|1||ATIVO|\r\n|I050|01012024|01|A|2|11|1|CAIXA|\r\n|I051||1.01.01.01.01|\r\n",
                "|1||ATIVO|\r\n|I051||1.01.01.01.01|\r\n|I050|01012024|01|A|2|11|1|CAIXA|\r\n"}}),
         {{9, "O registro I051 está abaixo da conta sintética \"1\"; só as contas analíticas têm "
              "mapeamento referencial."}}},
        {"a mapping without the plan it belongs to",
         plus(withMapping("|I051||1.01.01.01.01|"), {{"|N|N|0|0|1|", "|N|N|0|0||"}}),
         {{10, "O registro I051 traz um código referencial e a escrituração não informa o plano "
               "referencial (COD_PLAN_REF)."}}},
        {"a plan whose tables the validator lacks",
         plus(withMapping("|I051||1.01.01.01.01|"), {{"|N|N|0|0|1|", "|N|N|0|0|2|"}}),
         {{1, "Os códigos referenciais não foram conferidos: o validador não tem as tabelas do "
              "plano referencial \"2\" (PJ em Geral – Lucro Presumido); tem as dos planos 1, 3 "
              "e 4."}}},
        {"a municipality that does not exist",
         {{"|SP||3550308|", "|SP||3550309|"}},
         {{1, "O código de município \"3550309\" (0000 COD_MUN) não está na tabela de municípios "
              "(versão 3)."}}},
        {"a signatory's qualification that does not exist",
         {{"|Contador|900|", "|Contador|901|"}},
         {{25, "O código de qualificação \"901\" do signatário (J930 COD_ASSIN) não está na "
               "tabela de qualificação dos signatários (versão 3)."}}},
        {"a superior account the chart does not have",
         {{"|A|2|11|1|CAIXA|", "|A|2|11|2|CAIXA|"}},
         {{9, "A conta superior \"2\" (COD_CTA_SUP) da conta \"11\" não é uma conta sintética do "
              "plano de contas (I050)."}}},
        {"an analytic superior account",
         {{"|A|2|31|3|RECEITA", "|A|2|31|11|RECEITA"}},
         {{11, "A conta superior \"11\" (COD_CTA_SUP) da conta \"31\" não é uma conta sintética "
               "do plano de contas (I050)."}}},
        {"a superior account declared after its account",
         {{"|I050|01012024|01|S|1|1||ATIVO|\r\n|I050|01012024|01|A|2|11|1|CAIXA|\r\n",
           "|I050|01012024|01|A|2|11|1|CAIXA|\r\n|I050|01012024|01|S|1|1||ATIVO|\r\n"}},
         {}},
    });
}

// An ECF whose chart maps an asset and a result account, with their balances and statements:
// lines 8 (J001) to 15 (J990), 16 (K001) to 22 (K990), 23 (L001) to 28 (L990).
const EcfContent kMappedEcf = {
    {{"J050", "01012024", "01", "S", "1", "1", "", "ATIVO"},
     {"J050", "01012024", "01", "A", "2", "1.01", "1", "CAIXA"},
     {"J051", "", "1.01.01.01.01"},
     {"J050", "01012024", "04", "S", "1", "3", "", "RESULTADO"},
     {"J050", "01012024", "04", "A", "2", "3.01", "3", "VENDAS"},
     {"J051", "", "3.01.01.01.01.05"}},
    {{"K030", "01012024", "31122024", "A00"},
     {"K155", "1.01", "", "100", "D", "50", "20", "130", "D"},
     {"K156", "1.01.01.01.01", "100", "D", "50", "20", "130", "D"},
     {"K355", "3.01", "", "30,5", "C"},
     {"K356", "3.01.01.01.01.05", "30,5", "C"}},
    {{"L030", "01012024", "31122024", "A00"},
     {"L100", "1", "ATIVO", "S", "1", "01", "", "100", "D", "50", "20", "130", "D"},
     {"L100", "1.01.01.01.01", "Caixa Matriz", "A", "5", "01", "1.01.01.01", "100", "D", "50", "20",
      "130", "D"},
     {"L300", "3.01.01.01.01.05", "Revenda", "A", "6", "04", "3.01.01.01.01", "30,5", "C"}},
};

// Cases that change a value give an edit, applied to the finished text; cases that change the
// number of records give another content, so that writeEcf computes the counts afresh.
TEST(Validator, LooksTheCodesOfAnEcfUpInTheOfficialTablesAndFindsWhatItLacks)
{
    const std::string l100a = "tabela L100A (versão 13)";
    const std::string l300a = "tabela L300A (versão 4)";
    EcfContent withoutK156 = kMappedEcf;
    // The erase comes first and takes out the K156 at index 2; the K155 at index 1 keeps its place
    // for the next line. Its values become zero there, and the one problem expected is the missing
    // K156, so a mapped account needs its mapping lines even with a zero balance.
    withoutK156.blockK.erase(withoutK156.blockK.begin() + 2);
    withoutK156.blockK[1] = {"K155", "1.01", "", "0", "D", "0", "0", "0", "D"};
    EcfContent withoutSignatory = kMappedEcf;
    withoutSignatory.signatory = false;
    const struct
    {
        const char* rule;
        EcfContent content;
        std::vector<Edit> edits;
        std::vector<Expected> problems;
    } cases[] = {
        {"every code in its table", kMappedEcf, {}, {}},
        {"a mapping the charts do not have",
         kMappedEcf,
         {{"|J051||1.01.01.01.01|", "|J051||1.01.01.01.99|"}},
         {{11, "O código referencial \"1.01.01.01.99\" (J051) não está na " + l100a + "."}}},
        {"a balance mapped to a result code",
         kMappedEcf,
         {{"|K156|1.01.01.01.01|", "|K156|3.01.01.01.01.05|"}},
         {{19, "O código referencial \"3.01.01.01.01.05\" (K156) não está na " + l100a + "."}}},
        {"a result mapped to a synthetic code",
         kMappedEcf,
         {{"|K356|3.01.01.01.01.05|", "|K356|3.01.01.01.01|"}},
         {{21, "O código referencial \"3.01.01.01.01\" (K356) é sintético na " + l300a +
                   "; o mapeamento pede um código analítico."}}},
        {"a balance-sheet line of another type than the table's",
         kMappedEcf,
         {{"|Caixa Matriz|A|", "|Caixa Matriz|S|"}},
         {{26, "O registro L100 informa o tipo \"S\" para o código referencial \"1.01.01.01.01\", "
               "que é analítico na " +
                   l100a + "."}}},
        {"a result line the table does not have",
         kMappedEcf,
         {{"|L300|3.01.01.01.01.05|", "|L300|3.99|"}},
         {{27, "O código referencial \"3.99\" (L300) não está na " + l300a + "."}}},
        {"a taxation whose charts the validator lacks",
         kMappedEcf,
         {{"|N|1|T|01|", "|N|5|T|01|"}},
         {{3, "Os códigos referenciais não foram conferidos: o validador tem as tabelas do lucro "
              "real (0010 FORMA_TRIB de 1 a 4) das pessoas jurídicas de COD_QUALIF_PJ 01, 02 e "
              "03, e o registro 0010 informa \"5/01\"."}}},
        {"a municipality that does not exist",
         kMappedEcf,
         {{"|SP|3550308|", "|SP|1234567|"}},
         {{5, "O código de município \"1234567\" (0030 COD_MUN) não está na tabela de municípios "
              "(versão 3)."}}},
        {"a signatory's qualification that does not exist",
         kMappedEcf,
         {{"|12345678909|900|", "|12345678909|100|"}},
         {{6, "O código de qualificação \"100\" do signatário (0930 IDENT_QUALIF) não está na "
              "tabela de qualificação dos signatários (versão 3)."}}},
        {"a superior account the chart does not have",
         kMappedEcf,
         {{"|A|2|1.01|1|CAIXA|", "|A|2|1.01|9|CAIXA|"}},
         {{10, "A conta superior \"9\" (COD_CTA_SUP) da conta \"1.01\" não é uma conta sintética "
               "do plano de contas (J050)."}}},
        {"a mapped balance without its mapping lines",
         withoutK156,
         {},
         {{18, "A conta \"1.01\" (K155) tem mapeamento referencial (J051) e não tem registros "
               "K156."}}},
        {"a required register left out",
         withoutSignatory,
         {},
         {{2, "Falta o registro 0930, obrigatório abaixo do registro 0001."}}},
        {"a block said to have data that has none",
         EcfContent{},
         {{"|L001|1|\r\n", "|L001|0|\r\n"}},
         {{12, "O bloco L informa que tem dados (L001 com IND_DAD 0) e não tem registro algum."}}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::string path = folder.file("ecf.txt");
        writeEcf(path, c.content);
        // The generated file is read and edited in memory before the same name is written again,
        // so the new content replaces the old one after the read is complete.
        const auto problems =
            validateFile(folder.write("ecf.txt", edited(readBytes(path), c.edits)));
        EXPECT_EQ(describe(problems), describe(c.problems));
    }
}

TEST(Validator, AnEcfWithoutItsChartOrBalancesLacksRequiredBlocks)
{
    TempFolder folder;
    const std::string path = folder.file("ecf.txt");
    writeEcf(path);
    std::string text = readBytes(path);
    // Block K and its 9900 rows taken out, and every total put right.
    text = edited(text, {{"|K001|1|\r\n|K990|2|\r\n", ""},
                         {"|9900|K001|1|||\r\n|9900|K990|1|||\r\n", ""},
                         {"|9900|9900|25|||", "|9900|9900|23|||"},
                         {"|9990|28|", "|9990|26|"},
                         {"|9999|49|", "|9999|45|"}});
    const auto problems = validateFile(folder.write("ecf.txt", text));
    EXPECT_EQ(describe(problems),
              describe(std::vector<Expected>{
                  {0, "Falta o bloco K (registro K001), obrigatório na ECF."}}));
}

} // namespace
} // namespace norva::sped
