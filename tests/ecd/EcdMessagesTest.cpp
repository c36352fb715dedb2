// The ECD engine's reasons as the screen and the command line word them: the exact system
// texts in Portuguese, and the Spanish and English tables embedded in the module.
#include "ecd/EcdMessages.h"

#include "platform/db/DatabaseError.h"
#include "sped/RecordWriter.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace {

using norva::ecd::EcdCheckFailure;
using norva::ecd::EcdError;
using norva::ecd::EcdGenerationError;
using norva::ecd::EcdMessages;
using norva::ecd::EcdReason;

// One row feeds the three parameterised tests below: the arguments an EcdError is built from, then
// the exact text expected in each language.
struct ReasonCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, which excludes spaces and punctuation.
    const char* name;
    EcdReason reason;
    // Shown by some texts, as 07 is in "Filial (07)", and carried without being shown by others:
    // the 0 of OrderNotPositive and the 9201 of GenerationRunning appear in no language.
    const char* value;
    // Used by ClosingNotFound, whose texts must show 987654 without a thousands separator in all
    // three languages; the other rows pass 0.
    long long closingId;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ReasonCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* out)
{
    *out << c.name;
}

// The Portuguese column is the text shown with no translator installed. A reason added here gets
// all three parameterised tests without further code.
const ReasonCase kReasons[] = {
    {"PeriodNotAllowed", EcdReason::PeriodNotAllowed, "", 0,
     "Período não permitido nesta versão. Para datas até 31/12/2013 utilizar a versão anterior "
     "específica para o período!",
     "Período no permitido en esta versión. ¡Para fechas hasta 31/12/2013 utilice la versión "
     "anterior específica para el período!",
     "Period not allowed in this version. For dates up to 31/12/2013 use the earlier version "
     "specific to the period!"},
    {"BranchNotRegistered", EcdReason::BranchNotRegistered, "07", 0,
     "Filial (07) não cadastrada para empresa informada!",
     "¡Sucursal (07) no registrada para la empresa informada!",
     "Branch (07) not registered for the company given!"},
    {"DatesReversed", EcdReason::DatesReversed, "", 0,
     "A Data Final deverá ser maior que a Data Inicial!",
     "¡La Fecha Final deberá ser mayor que la Fecha Inicial!",
     "The Final Date must be later than the Initial Date!"},
    {"OrderMissing", EcdReason::OrderMissing, "", 0, "É necessário preencher o campo Ordem!",
     "¡Es necesario completar el campo Orden!", "The Order field must be filled in!"},
    {"OrderNotPositive", EcdReason::OrderNotPositive, "0", 0,
     "O número de ordem do livro deve ser maior que zero!",
     "¡El número de orden del libro debe ser mayor que cero!",
     "The book's order number must be greater than zero!"},
    {"TargetMissing", EcdReason::TargetMissing, "", 0,
     "É necessário informar o Caminho onde o Arquivo será gerado!",
     "¡Es necesario informar la Ruta donde se generará el Archivo!",
     "The Path where the File will be generated must be entered!"},
    {"NatureMissing", EcdReason::NatureMissing, "", 0,
     "É necessário selecionar a Natureza do Livro!",
     "¡Es necesario seleccionar la Naturaleza del Libro!", "A Book Nature must be selected!"},
    {"OrderNotWholeNumber", EcdReason::OrderNotWholeNumber, "12a", 0,
     "'12a' não é um valor inteiro válido", "'12a' no es un valor entero válido",
     "'12a' is not a valid integer value"},
    {"ClosingNotFound", EcdReason::ClosingNotFound, "", 987654,
     "A apuração contábil 987654 não está cadastrada.",
     "El cierre contable 987654 no está registrado.",
     "The accounting closing 987654 is not registered."},
    {"NoClosingForPeriod", EcdReason::NoClosingForPeriod, "", 0,
     "Não há apuração contábil da empresa para o período informado.",
     "No hay cierre contable de la empresa para el período informado.",
     "The company has no accounting closing for the given period."},
    {"SeveralClosingsForPeriod", EcdReason::SeveralClosingsForPeriod, "", 0,
     "Há mais de uma apuração contábil da empresa para o período informado.",
     "Hay más de un cierre contable de la empresa para el período informado.",
     "The company has more than one accounting closing for the given period."},
    {"GenerationRunning", EcdReason::GenerationRunning, "9201", 0,
     "A ECD desta apuração contábil já está sendo gerada em outra sessão. Aguarde o término e "
     "gere novamente.",
     "La ECD de este cierre contable ya se está generando en otra sesión. Espere a que termine "
     "y genere nuevamente.",
     "The ECD of this accounting closing is already being generated in another session. Wait "
     "for it to finish and generate again."},
};

// Expected in Portuguese throughout, because the tests call generationError while no Language
// object is alive.
const char* const kIntroduction =
    "Ocorreu um erro tentar gerar o arquivo ECD. Segue abaixo o erro retornado.";

// Creates the application on the first call and returns the same one afterwards, since Qt allows a
// single instance per process. Tests call it before asking for texts, so they can run alone or in
// any order.
QCoreApplication& application()
{
    // Static because QCoreApplication keeps references to argc and argv, which must stay valid for
    // as long as the application exists.
    static int argc = 1;
    static char name[] = "ecd_EcdMessagesTest";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Installs one of the module's embedded tables for the life of the object.
class Language
{
public:
    // Takes the file name of a table in the Qt resources, such as norva_es.qm. A failed load is
    // recorded without ending the test, so the text comparisons that follow would then fail as
    // well.
    explicit Language(const QString& table)
    {
        // Translators are installed on the application, so it has to exist first.
        application();
        EXPECT_TRUE(m_translator.load(QStringLiteral(":/i18n/") + table)) << table.toStdString();
        QCoreApplication::installTranslator(&m_translator);
    }
    // Qt keeps just a pointer to the translator, so it is taken out before m_translator is
    // destroyed. From then on the texts are Portuguese again, which the next case or test relies
    // on.
    ~Language() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

// Wraps a cause the way the generator reports it, without running a generation.
EcdGenerationError stoppedBy(std::exception_ptr cause)
{
    return EcdGenerationError(std::move(cause));
}

class EcdReasonTextTest : public ::testing::TestWithParam<ReasonCase>
{
protected:
    static void SetUpTestSuite() { application(); }
    // Builds the error afresh from the current row, so the three tests work on equal inputs.
    EcdError error() const
    {
        const ReasonCase& c = GetParam();
        return EcdError(c.reason, c.value, c.closingId);
    }
};

TEST_P(EcdReasonTextTest, IsTheSystemsPortugueseText)
{
    EXPECT_EQ(EcdMessages::reason(error()).toStdString(), GetParam().portuguese);
}

// The separator is a lone carriage return, with no line feed, and the reason after it must match
// its own text to the letter.
TEST_P(EcdReasonTextTest, AsTheCauseFollowsTheGeneratorsIntroductionAfterACarriageReturn)
{
    const auto stopped = stoppedBy(std::make_exception_ptr(error()));
    EXPECT_EQ(EcdMessages::generationError(stopped).toStdString(),
              std::string(kIntroduction) + "\r" + GetParam().portuguese);
}

TEST_P(EcdReasonTextTest, IsTranslatedToSpanishAndEnglish)
{
    const ReasonCase& c = GetParam();
    {
        // The block removes the Spanish table before the English one is installed. With both in
        // place, Qt would search the last one first and fall back to the other, so a text missing
        // in English could come out in Spanish.
        const Language spanish(QStringLiteral("norva_es.qm"));
        EXPECT_EQ(EcdMessages::reason(error()).toStdString(), c.spanish);
    }
    const Language english(QStringLiteral("norva_en.qm"));
    EXPECT_EQ(EcdMessages::reason(error()).toStdString(), c.english);
}

// Names each test after its row, as in PeriodNotAllowed, instead of after its index, so a filter
// or a failure report stays readable when rows move.
INSTANTIATE_TEST_SUITE_P(Reasons, EcdReasonTextTest, ::testing::ValuesIn(kReasons),
                         [](const auto& test) { return std::string(test.param.name); });

// A refusal is built from the reason alone, so its kind and the field it points to must both
// follow from that reason. Of these five, the period is the one that is a warning and points to no
// field.
TEST(EcdMessagesTest, ARefusalKeepsItsKindAndFieldWithItsReason)
{
    using Field = EcdCheckFailure::Field;
    using Kind = EcdCheckFailure::Kind;
    const struct
    {
        EcdReason reason;
        Kind kind;
        Field field;
    } cases[] = {
        {EcdReason::PeriodNotAllowed, Kind::Warning, Field::None},
        {EcdReason::BranchNotRegistered, Kind::Error, Field::Branches},
        {EcdReason::DatesReversed, Kind::Error, Field::InitialDate},
        {EcdReason::OrderMissing, Kind::Error, Field::Order},
        {EcdReason::TargetMissing, Kind::Error, Field::Target},
    };
    for (const auto& c : cases) {
        const EcdCheckFailure refusal(c.reason);
        // The refusal's own text is added to a failure, since the compared enumerators may print
        // as bare numbers.
        EXPECT_EQ(refusal.kind(), c.kind) << refusal.what();
        EXPECT_EQ(refusal.field(), c.field) << refusal.what();
    }
}

// The SQLSTATE is kept for the caller while the message shows the server's text without it. As the
// cause is no EcdError, reason() gives a null pointer that callers have to expect.
TEST(EcdMessagesTest, ADatabaseCauseKeepsItsSqlStateAndShowsTheServersText)
{
    application();
    const auto stopped = stoppedBy(std::make_exception_ptr(
        norva::db::DatabaseError("relation \"x\" does not exist", "42P01")));
    EXPECT_EQ(stopped.sqlState(), "42P01");
    EXPECT_EQ(stopped.reason(), nullptr);
    EXPECT_EQ(EcdMessages::generationError(stopped).toStdString(),
              std::string(kIntroduction) + "\rrelation \"x\" does not exist");
    // Rethrowing proves that the cause keeps its own type inside the wrapper, so a caller can
    // still catch it as a DatabaseError.
    EXPECT_THROW(std::rethrow_exception(stopped.cause()), norva::db::DatabaseError);
}

TEST(EcdMessagesTest, AFileCauseNamesWhatFailedTheFileAndTheSystemsReason)
{
    using Operation = norva::sped::SpedFileError::Operation;
    // Asked from the system at run time because its wording depends on the platform. It is not
    // translated: the same text must end the sentence in all three languages.
    const std::string reason = std::strerror(ENOSPC);
    const struct
    {
        // Selects the verb of the sentence: create, write or close.
        Operation operation;
        const char* portuguese;
        const char* spanish;
        const char* english;
    } cases[] = {
        {Operation::Create, "Não foi possível criar o arquivo \"/x/ECD_BKP.txt\": ",
         "No fue posible crear el archivo \"/x/ECD_BKP.txt\": ",
         "Could not create the file \"/x/ECD_BKP.txt\": "},
        {Operation::Write, "Não foi possível gravar o arquivo \"/x/ECD_BKP.txt\": ",
         "No fue posible grabar el archivo \"/x/ECD_BKP.txt\": ",
         "Could not write the file \"/x/ECD_BKP.txt\": "},
        {Operation::Close, "Não foi possível fechar o arquivo \"/x/ECD_BKP.txt\": ",
         "No fue posible cerrar el archivo \"/x/ECD_BKP.txt\": ",
         "Could not close the file \"/x/ECD_BKP.txt\": "},
    };
    application();
    for (const auto& c : cases) {
        // The same failure is checked by two routes: wrapped, where the introduction precedes it,
        // and directly through fileError, where the sentence stands alone and is also compared in
        // Spanish and English.
        const auto stopped = stoppedBy(std::make_exception_ptr(
            norva::sped::SpedFileError(c.operation, "/x/ECD_BKP.txt", ENOSPC)));
        EXPECT_EQ(EcdMessages::generationError(stopped).toStdString(),
                  std::string(kIntroduction) + "\r" + c.portuguese + reason);
        const norva::sped::SpedFileError error(c.operation, "/x/ECD_BKP.txt", ENOSPC);
        {
            const Language spanish(QStringLiteral("norva_es.qm"));
            EXPECT_EQ(EcdMessages::fileError(error).toStdString(), c.spanish + reason);
        }
        // Lives until the end of this pass of the loop, so the next operation starts in Portuguese
        // again.
        const Language english(QStringLiteral("norva_en.qm"));
        EXPECT_EQ(EcdMessages::fileError(error).toStdString(), c.english + reason);
    }
}

// The fallback for a cause that is neither an EcdError, a database error nor a file error: its
// what() text follows the introduction, and the SQLSTATE is empty.
TEST(EcdMessagesTest, AnyOtherCauseShowsItsOwnText)
{
    application();
    const auto stopped = stoppedBy(std::make_exception_ptr(std::runtime_error("disco cheio")));
    EXPECT_EQ(stopped.sqlState(), "");
    EXPECT_EQ(EcdMessages::generationError(stopped).toStdString(),
              std::string(kIntroduction) + "\rdisco cheio");
}

// Four placeholders are filled from three counts: the total of 120 serves both I030 and J900, 80
// goes to I990 and 31 to 9900. The counts differ so that a swapped pair would show.
TEST(EcdMessagesTest, ManualReplacementNamesEveryPlaceholderAndItsTotal)
{
    application();
    norva::ecd::EcdOutcome outcome;
    outcome.totalLines = 120;
    outcome.blockILines = 80;
    outcome.lines9900 = 31;
    EXPECT_EQ(EcdMessages::manualReplacement(outcome).toStdString(),
              "Erro ao Substituir totalizadores do arquivo, devido ao tamanho do mesmo. \r"
              "Substitua manualmente as palavras \"QTD_LIN_I030\"  por 120\r"
              ", \"QTD_LIN_J900\" por 120\r"
              ", \"QTD_LIN_I990\" por 80\r"
              ", \"QTD_LIN_9900\" por 31");
}

TEST(EcdMessagesTest, AFailedPostPassNamesTheFileWithThePlaceholdersAndTheCause)
{
    application();
    norva::ecd::EcdOutcome outcome;
    // Sets up the state of a book whose totals could not be filled in: the path of the file that
    // still has the placeholders, and the exception that stopped the filling.
    outcome.totalsFilled = false;
    outcome.temporaryFile = "/dados/ECD_BKP.txt";
    outcome.totalsFailure = std::make_exception_ptr(std::runtime_error("No space left on device"));
    EXPECT_EQ(EcdMessages::totalsFailure(outcome).toStdString(),
              "O arquivo com as palavras a substituir está em \"/dados/ECD_BKP.txt\".\r"
              "Causa: No space left on device");
}

// The counts 1 and 3 select the singular and plural forms of the Spanish and English tables.
// Portuguese uses one wording with "(s)" for both, as the source text is shown without a table
// that could choose a form.
TEST(EcdMessagesTest, BarsWrittenAsSlashesAreToldInEachLanguageAndNumber)
{
    application();
    const struct
    {
        long long bars;
        const char* portuguese;
        const char* spanish;
        const char* english;
    } cases[] = {
        {1,
         "1 barra(s) vertical(is) (\"|\") dentro de textos gravada(s) como \"/\", pois a barra "
         "separa os campos do arquivo.",
         "1 barra vertical (\"|\") dentro de textos grabada como \"/\", pues la barra separa los "
         "campos del archivo.",
         "1 vertical bar (\"|\") inside texts written as \"/\", since the bar separates the fields "
         "of the file."},
        {3,
         "3 barra(s) vertical(is) (\"|\") dentro de textos gravada(s) como \"/\", pois a barra "
         "separa os campos do arquivo.",
         "3 barras verticales (\"|\") dentro de textos grabadas como \"/\", pues la barra separa "
         "los campos del archivo.",
         "3 vertical bars (\"|\") inside texts written as \"/\", since the bar separates the "
         "fields of the file."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EcdMessages::barsReplaced(c.bars).toStdString(), c.portuguese);
        {
            const Language spanish(QStringLiteral("norva_es.qm"));
            EXPECT_EQ(EcdMessages::barsReplaced(c.bars).toStdString(), c.spanish);
        }
        const Language english(QStringLiteral("norva_en.qm"));
        EXPECT_EQ(EcdMessages::barsReplaced(c.bars).toStdString(), c.english);
    }
}

// The warning names each entry shown with its date and account, and counts what it leaves
// unlisted; nothing at all when no item was left out.
TEST(EcdMessagesTest, ItemsLeftOutAreListedWithTheirEntriesAndAccountsInEachLanguage)
{
    application();
    // Qt treats a null and an empty string as equal here, so either one passes for no items.
    EXPECT_EQ(EcdMessages::leftOutItems({}), QString());
    norva::ecd::LeftOutItems items;
    // The list holds just the occurrences to be spelled out; the counts below are separate and are
    // not derived from it.
    items.shown = {{"3102", norva::db::Date(2022, 2, 15), "1.02"},
                   {"3106", norva::db::Date(2022, 9, 30), "3.02.02"}};
    // Seven occurrences less the two shown give the 5 that the last line reports as unlisted.
    items.pairs = 7;
    items.entries = 6;
    // One account against six entries makes a single sentence need a plural and a singular at
    // once, as in "6 entries are in 1 account", so each count must choose its own form.
    items.accounts = 1;
    // Dates are expected as day/month/year in all three languages, so 15 February 2022 reads
    // 15/02/2022 even in the English text.
    EXPECT_EQ(EcdMessages::leftOutItems(items).toStdString(),
              "Atenção: partidas de 6 lançamento(s) estão em 1 conta(s) que o arquivo não inclui "
              "(inativas ou sem a conta superior no plano de contas).\r"
              "O valor desses lançamentos no I200 não é a soma das suas partidas no I250 e os "
              "débitos e créditos dos meses não fecham. Corrija o plano de contas e gere o "
              "arquivo novamente.\r"
              "Lançamento 3102 de 15/02/2022, conta 1.02\r"
              "Lançamento 3106 de 30/09/2022, conta 3.02.02\r"
              "E mais 5 ocorrência(s) não listada(s).");
    {
        const Language spanish(QStringLiteral("norva_es.qm"));
        EXPECT_EQ(EcdMessages::leftOutItems(items).toStdString(),
                  "Atención: partidas de 6 asientos están en 1 cuenta que el archivo no incluye "
                  "(inactivas o sin la cuenta superior en el plan de cuentas).\r"
                  "El valor de esos asientos en el I200 no es la suma de sus partidas en el I250 "
                  "y los débitos y créditos de los meses no cuadran. Corrija el plan de cuentas "
                  "y genere el archivo nuevamente.\r"
                  "Asiento 3102 del 15/02/2022, cuenta 1.02\r"
                  "Asiento 3106 del 30/09/2022, cuenta 3.02.02\r"
                  "Y 5 ocurrencias más no listadas.");
    }
    const Language english(QStringLiteral("norva_en.qm"));
    EXPECT_EQ(EcdMessages::leftOutItems(items).toStdString(),
              "Warning: items of 6 entries are in 1 account the file leaves out (inactive, or "
              "without their parent account in the chart of accounts).\r"
              "The value of those entries in I200 is not the sum of their items in I250, and the "
              "months' debits and credits do not balance. Correct the chart of accounts and "
              "generate the file again.\r"
              "Entry 3102 of 15/02/2022, account 1.02\r"
              "Entry 3106 of 30/09/2022, account 3.02.02\r"
              "And 5 more occurrences not listed.");
}

} // namespace
