/*
 * Checks compareEcdWithEcf on whole files kept as text: a matching pair, kEcd and kEcf, and copies
 * of them with one line altered. withLine plants the alteration, compared writes both texts to a
 * temporary folder and runs the comparison on the two paths, and the tests inspect the refusal and
 * the differences that come back. The expected line numbers are positions in the altered text, so
 * adding or removing a line in either constant shifts the numbers in the case tables.
 */
#include "sped/FileComparison.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace norva::sped {
namespace {

using test::TempFolder;

// An ECD of January to April 2024 and the ECF of the same half year, which declare the same:
// cash (11) sells 1000 in January, 500 in February, 200 in April; the first quarter's result
// (31) is closed on 31 March into the reserve (21). The ECF's first quarter rolls up three
// months of the ECD, its second one April alone; only the first quarter has an I350.
const std::string kEcd = "|0000|LECD|01012024|30062024|EMPRESA EXEMPLO LTDA|11222333000181|SP||"
                         "3550308|| |0|1|0||0|0||N|N|0|0|1|\r\n"    // 1
                         "|I001|0|\r\n"                             // 2
                         "|I010|G|9.00|\r\n"                        // 3
                         "|I050|01012024|01|S|1|1||ATIVO|\r\n"      // 4
                         "|I050|01012024|01|A|2|11|1|CAIXA|\r\n"    // 5
                         "|I051||1.01.01.01.01|\r\n"                // 6
                         "|I050|01012024|03|S|1|2||PATRIMONIO|\r\n" // 7
                         "|I050|01012024|03|A|2|21|2|RESERVAS|\r\n" // 8
                         "|I051||2.03.04.01.01|\r\n"                // 9
                         "|I050|01012024|04|S|1|3||RESULTADO|\r\n"  // 10
                         "|I050|01012024|04|A|2|31|3|VENDAS|\r\n"   // 11
                         "|I051||3.01.01.01.01.01|\r\n"             // 12
                         "|I150|01012024|31012024|\r\n"             // 13
                         "|I155|11||0|D|1000|0|1000|D|\r\n"         // 14
                         "|I155|31||0|D|0|1000|1000|C|\r\n"         // 15
                         "|I150|01022024|29022024|\r\n"             // 16
                         "|I155|11||1000|D|500|0|1500|D|\r\n"       // 17
                         "|I155|31||1000|C|0|500|1500|C|\r\n"       // 18
                         "|I150|01032024|31032024|\r\n"             // 19
                         "|I155|11||1500|D|0|0|1500|D|\r\n"         // 20
                         "|I155|21||0|D|0|1500|1500|C|\r\n"         // 21
                         "|I155|31||1500|C|1500|0|0|D|\r\n"         // 22
                         "|I150|01042024|30042024|\r\n"             // 23
                         "|I155|11||1500|D|200|0|1700|D|\r\n"       // 24
                         "|I155|21||1500|C|0|0|1500|C|\r\n"         // 25
                         "|I155|31||0|D|0|200|200|C|\r\n"           // 26
                         "|I200|1|10012024|1000|N| |\r\n"           // 27
                         "|I200|2|10022024|500|N| |\r\n"            // 28
                         "|I200|3|31032024|1500|E| |\r\n"           // 29
                         "|I200|4|10042024|200|N| |\r\n"            // 30
                         "|I350|31032024|\r\n"                      // 31
                         "|I355|31||1500|C|\r\n"                    // 32
                         "|I990|32|\r\n"                            // 33
                         "|9999|34|\r\n";                           // 34

// T01 sums January to March: account 11 has debits 1000 + 500 + 0 = 1500 and ends at the 1500 D of
// March. T02 opens with that balance and adds April's 200 to reach 1700 D. The first K355 repeats
// the 1500 C of the I355, and the second matches the 200 C that April's I155 of account 31 ends
// with.
const std::string kEcf = "|0000|LECF|0009|11222333000181|EMPRESA EXEMPLO LTDA|0|0|||01012024|"
                         "30062024|N||0||\r\n"                      // 1
                         "|J001|0|\r\n"                             // 2
                         "|J050|01012024|01|S|1|1||ATIVO|\r\n"      // 3
                         "|J050|01012024|01|A|2|11|1|CAIXA|\r\n"    // 4
                         "|J051||1.01.01.01.01|\r\n"                // 5
                         "|J050|01012024|03|S|1|2||PATRIMONIO|\r\n" // 6
                         "|J050|01012024|03|A|2|21|2|RESERVAS|\r\n" // 7
                         "|J051||2.03.04.01.01|\r\n"                // 8
                         "|J050|01012024|04|S|1|3||RESULTADO|\r\n"  // 9
                         "|J050|01012024|04|A|2|31|3|VENDAS|\r\n"   // 10
                         "|J051||3.01.01.01.01.01|\r\n"             // 11
                         "|J990|11|\r\n"                            // 12
                         "|K001|0|\r\n"                             // 13
                         "|K030|01012024|31032024|T01|\r\n"         // 14
                         "|K155|11||0|D|1500|0|1500|D|\r\n"         // 15
                         "|K155|21||0|D|0|1500|1500|C|\r\n"         // 16
                         "|K355|31||1500|C|\r\n"                    // 17
                         "|K030|01042024|30062024|T02|\r\n"         // 18
                         "|K155|11||1500|D|200|0|1700|D|\r\n"       // 19
                         "|K155|21||1500|C|0|0|1500|C|\r\n"         // 20
                         "|K355|31||200|C|\r\n"                     // 21
                         "|K990|10|\r\n"                            // 22
                         "|M001|0|\r\n"                             // 23
                         "|M030|01012024|31032024|T01|\r\n"         // 24
                         "|M300|2|EXCLUSAO|E|2|100|HISTORICO|\r\n"  // 25
                         "|M312|2|\r\n"                             // 26
                         "|M350|2|EXCLUSAO|E|2|100|HISTORICO|\r\n"  // 27
                         "|M362|3|\r\n"                             // 28
                         "|M990|6|\r\n"                             // 29
                         "|9999|30|\r\n";                           // 30

// The text with one line replaced (1-based); an empty replacement drops the line.
std::string withLine(const std::string& text, int number, const std::string& replacement)
{
    std::size_t start = 0;
    for (int n = 1; n < number; ++n)
        start = text.find("\r\n", start) + 2;
    // The end lies past the line's own \r\n, so an empty replacement removes the line completely
    // and the following ones move up by one.
    const std::size_t end = text.find("\r\n", start) + 2;
    // A replacement may itself contain \r\n, which inserts a line and moves the following ones
    // down by one.
    return text.substr(0, start) + (replacement.empty() ? "" : replacement + "\r\n") +
           text.substr(end);
}

// The order of the arguments matters: the ECD comes first, and a swapped pair is refused.
Comparison compared(const std::string& ecd, const std::string& ecf)
{
    TempFolder folder;
    return compareEcdWithEcf(folder.write("ECD.txt", ecd), folder.write("ECF.txt", ecf));
}

TEST(FileComparison, twoFilesOfOneClosingThatDeclareTheSameDifferInNothing)
{
    // Account 31 has an I155 every month but no K155, and the second K355 has no I350 beside it;
    // neither counts as a difference.
    const Comparison c = compared(kEcd, kEcf);
    EXPECT_EQ(c.refusal, "");
    // Reports each unexpected difference with its lines and message, which tells more than a
    // failed count would.
    for (const Difference& d : c.differences)
        ADD_FAILURE() << d.ecdLine << " " << d.ecfLine << ": " << d.message;
}

// Each difference planted alone is the one the comparison lists, with the lines of both files.
TEST(FileComparison, eachPlantedDifferenceIsListedAloneWithTheLinesOfBothFiles)
{
    struct Case
    {
        const char* planted;
        std::string ecd, ecf;
        // 0 means that the ECD has no record to point to. When the ECF lacks a K155, its line is
        // that of the period's K030 instead, such as 18 for T02.
        long long ecdLine, ecfLine;
        // K915 goes with differences in K155 and K935 with those in K355; differences in the
        // chart, the mapping or the entries carry an empty text.
        std::string message, justification;
    };
    const Case cases[] = {
        {"a K155 whose debits are not the months' sum", kEcd,
         withLine(kEcf, 15, "|K155|11||0|D|1400|0|1400|D|"), 14, 15,
         "O K155 da conta \"11\" no período T01 (01/01/2024 a 31/03/2024): débitos 1400,00 na "
         "ECF e 1500,00 na ECD; saldo final 1400,00 D na ECF e 1500,00 D na ECD.",
         "K915"},
        {"a K155 that opens with another balance than the first month's", kEcd,
         withLine(kEcf, 19, "|K155|11||1400|D|300|0|1700|D|"), 24, 19,
         "O K155 da conta \"11\" no período T02 (01/04/2024 a 30/06/2024): saldo inicial "
         "1400,00 D na ECF e 1500,00 D na ECD; débitos 300,00 na ECF e 200,00 na ECD.",
         "K915"},
        {"a balance sheet account of the ECD without its K155", kEcd, withLine(kEcf, 20, ""), 25,
         18, "O I155 da conta \"21\" no período T02 (01/04/2024 a 30/06/2024) não tem K155 na ECF.",
         "K915"},
        {"a K155 of an account the ECD has no balance of", kEcd,
         withLine(kEcf, 16, "|K155|21||0|D|0|1500|1500|C|\r\n|K155|1||0|D|0|0|5|D|"), 0, 17,
         "O K155 da conta \"1\" no período T01 (01/01/2024 a 31/03/2024) não tem I155 na ECD.",
         "K915"},
        {"a K355 other than the I355 of the quarter's closing", kEcd,
         withLine(kEcf, 17, "|K355|31||1499,99|C|"), 32, 17,
         "O K355 da conta \"31\" no período T01 (01/01/2024 a 31/03/2024): saldo antes do "
         "encerramento 1499,99 C na ECF e 1500,00 C na ECD.",
         "K935"},
        {"an account's nature and superior changed in the chart", kEcd,
         withLine(kEcf, 7, "|J050|01012024|02|A|2|21|1|RESERVAS|"), 8, 7,
         "A conta \"21\" difere do plano da ECD: natureza \"02\" na ECF e \"03\" na ECD; conta "
         "superior \"1\" na ECF e \"2\" na ECD.",
         ""},
        {"an account mapped to another referential code", kEcd,
         withLine(kEcf, 8, "|J051||2.03.04.01.02|"), 8, 8,
         "A conta \"21\" é mapeada nos códigos referenciais \"2.03.04.01.02\" na ECF (J051) e "
         "\"2.03.04.01.01\" na ECD (I051).",
         ""},
        {"an account of the ECF that the ECD's chart lacks", kEcd,
         withLine(kEcf, 4,
                  "|J050|01012024|01|A|2|12|1|BANCOS|\r\n|J050|01012024|01|A|2|11|1|CAIXA|"),
         0, 4, "A conta \"12\" do J050 da ECF não está no plano de contas (I050) da ECD.", ""},
        {"an M312 entry that is not in the book", kEcd, withLine(kEcf, 26, "|M312|7|"), 0, 26,
         "O lançamento \"7\" do M312 não está entre os I200 da ECD.", ""},
        {"an M362 entry that is not in the book", withLine(kEcd, 29, ""), kEcf, 0, 28,
         "O lançamento \"3\" do M362 não está entre os I200 da ECD.", ""},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure below, since all cases share the same checks.
        SCOPED_TRACE(c.planted);
        const Comparison found = compared(c.ecd, c.ecf);
        EXPECT_EQ(found.refusal, "");
        // Asserted, because the next line reads the first element; it also proves that one
        // alteration does not set off a second difference.
        ASSERT_EQ(found.differences.size(), 1u);
        const Difference& d = found.differences[0];
        EXPECT_EQ(d.ecdLine, c.ecdLine);
        EXPECT_EQ(d.ecfLine, c.ecfLine);
        EXPECT_EQ(d.message, c.message);
        EXPECT_EQ(d.justification, c.justification);
    }
}

// Files of two closings are not compared: one refusal says why, and nothing is listed.
TEST(FileComparison, filesOfAnotherCompanyOrPeriodAreRefusedWithOneReason)
{
    struct Case
    {
        const char* planted;
        std::string ecd, ecf, refusal;
    };
    // Only the 0000 line is altered in the first two cases, and that is enough to refuse the pair.
    // The first also changes the company's name, yet the reason given is the CNPJ alone.
    // Identifiers and dates are quoted as the files write them, 01012024 rather than 01/01/2024.
    // In the swapped pair neither file is in its place, but the single reason speaks of the second
    // one.
    const Case cases[] = {
        {"another CNPJ",
         withLine(kEcd, 1,
                  "|0000|LECD|01012024|30062024|OUTRA EMPRESA|99888777000166|SP||3550308|| |0|1"
                  "|0||0|0||N|N|0|0|1|"),
         kEcf,
         "A ECD é da empresa de CNPJ \"99888777000166\" e a ECF da de CNPJ \"11222333000181\": "
         "não são da mesma apuração, nada foi comparado."},
        {"another year", kEcd,
         withLine(kEcf, 1,
                  "|0000|LECF|0009|11222333000181|EMPRESA EXEMPLO LTDA|0|0|||01012023|"
                  "31122023|N||0||"),
         "A ECD é do período \"01012024\" a \"30062024\" e a ECF do período \"01012023\" a "
         "\"31122023\": não são da mesma apuração, nada foi comparado."},
        {"the files the other way round", kEcf, kEcd,
         "O segundo arquivo não é uma ECF: a primeira linha não é o registro 0000 LECF."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        const Comparison found = compared(c.ecd, c.ecf);
        EXPECT_EQ(found.refusal, c.refusal);
        // The rest of the first two pairs would still match or differ line by line, but a refusal
        // leaves the list empty.
        EXPECT_TRUE(found.differences.empty());
    }
}

} // namespace
} // namespace norva::sped
