/*
 * Exercises a page of radio groups that edit columns of the current closing row. The fixture
 * inserts five closings of one company, opens the closings query and binds the page to it. A click
 * on an item changes the record in the dataset, where value() reads it before anything is saved;
 * save() then carries it to the table. Stored answers follow the cursor, but the rate choices, the
 * special regimes and the enabling depend on separate page calls, so a test first goes to a
 * closing and then makes the calls it needs.
 */
#include "closing/ClosingQuestionnairePage.h"

#include "ModuleTestSupport.h"
#include "closing/ClosingQuery.h"
#include "domain/Closings.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DataSource.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <memory>

using namespace norva;
using norva::closing::ClosingQuestionnairePage;
using norva::test::ModuleDatabaseTest;

namespace {

// Also written as the literal 31 in the fixture's SQL.
constexpr int company = 31;

// Every question in screen order: its component, its caption (on its own label where it has
// one) and the column it answers.
struct Question
{
    // Object name by which question() finds the group on the page.
    const char* name;
    const char* label; // empty: the caption is the group's title
    const char* caption;
    // Kept in lower case: the screen test lowers the group's own column name before comparing, and
    // the save test puts this text into its select.
    const char* column;
};

// The order is part of the test: positions on screen are compared row by row, and the first
// leftColumnCount rows make up the left column. The rate is listed with its caption of before
// 2015, the one the page has until it is told a year. Answering in this order also reaches
// cxDBRadioPJHab before the regimes that depend on it.
const Question questions[] = {
    {"cxDBRadioOptREFIS", "", "Optante pelo REFIS", "ecf_opt_refis"},
    {"cxDBRadioOptPAES", "", "Optante pelo PAES", "ecf_opt_paes"},
    {"cxDBRadioOptRTT", "", "Optante pela extinção do RTT", "ecf_opt_ext_rtt"},
    {"cxDBRadioCSLL", "lblCSLL", "PJ Sujeita à Alíquota da CSLL de 15%", "ecf_ind_aliq_csll"},
    {"cxDBRadioAdmFunClu", "", "Administradora Fundos e Clubes Investimento",
     "ecf_ind_adm_fun_clu"},
    {"cxDBRadioPartCons", "", "Participações em Consórcios de Empresas", "ecf_ind_part_cons"},
    {"cxDBRadioOpExt", "", "Operações com o Exterior", "ecf_ind_op_ext"},
    {"cxDBRadioPartExt", "", "Participações no Exterior", "ecf_ind_part_ext"},
    {"cxDBRadioAtivExt", "", "Ativos no Exterior", "ecf_ind_ativ_ext"},
    {"cxDBRadioAtivRural", "", "Atividade Rural", "ecf_ind_ativ_rural"},
    {"cxDBRadioDoaEleit", "", "Doações a Campanhas Eleitorais", "ecf_ind_doa_eleit"},
    {"cxDBRadioComExp", "", "PJ Comercial Exportadora", "ecf_ind_com_exp"},
    {"cxDBRadioCapInf", "", "Capacitação de Informática e Inclusão Digital", "ecf_ind_cap_inf"},
    {"cxDBRadioPoloAM", "", "Pólo Industrial de Manaus e Amazônia Ocidental", "ecf_ind_polo_am"},
    {"cxDBRadioZonExp", "", "Zonas de Processamento de Exportação", "ecf_ind_zon_exp"},
    {"cxDBRadioOPVinc", "",
     "Operações com Pessoa Vinculada / Interposta Pessoa / País com Tributação", "ecf_ind_op_vinc"},
    {"cxDBRadioPJEnquad", "", "PJ Enquadrada nos artigos 48 ou 49 da IN RFB no 1312/2012",
     "ecf_ind_pj_enquad"},
    {"cxDBRadioIndFin", "", "Indicativo da Existência de FINOR/FINAM/FUNRES", "ecf_ind_fin"},
    {"cxDBRadioRedIsen", "", "Isenção e Redução do Imposto para Lucro Presumido",
     "ecf_ind_red_isen"},
    // The right column.
    {"cxDBRadioPartColig", "", "Participação Avaliada pelo Método de Equivalência Patrimonial",
     "ecf_ind_part_colig"},
    {"cxDBRadioRecExt", "", "Recebimento do Exterior ou de Não Residentes", "ecf_ind_rec_ext"},
    {"cxDBRadioVendExp", "",
     "PJ Efetuou Vendas a Empresa Comercial Exportadora com Fim Específico de Exportação",
     "ecf_ind_vend_exp"},
    {"cxDBRadioPgtoExt", "", "Pagamento ao Exterior ou a Não Residentes", "ecf_ind_pgto_ext"},
    {"cxDBRadioEcomTi", "", "Comércio Eletrônico e Tecnologia da Informação", "ecf_ind_ecom_ti"},
    {"cxDBRadioRoyRec", "", "Royalties Recebidos do Brasil e do Exterior", "ecf_ind_roy_rec"},
    {"cxDBRadioRoyPag", "", "Royalties Pagos a Beneficiários do Brasil e do Exterior",
     "ecf_ind_roy_pag"},
    {"cxDBRadioRendServ", "",
     "Rendimentos Relativos a Serviços, Juros e Dividendos Recebidos do Brasil e do Exterior",
     "ecf_ind_rend_serv"},
    {"cxDBRadioAreaCom", "", "Áreas de Livre Comércio", "ecf_ind_area_com"},
    {"cxDBRadioInovTec", "", "Inovação Tecnológica e Desenvolvimento Tecnológico",
     "ecf_ind_inov_tec"},
    {"cxDBRadioDifFCont", "", "Existe diferenças entre a contabilidade societária e FCONT",
     "ecf_dif_fcont"},
    {"rdgIndLucExp", "", "Existência de Lucro da Exploração", "ecf_ind_luc_exp"},
    {"cxDBRadioPJHab", "lblPJHab",
     "PJ Habilitada ao Repes, Recap, Padis, Reidi, Recine, Retid, Óleo Bunker, Reporto, RET II, "
     "RET PMCMV/PCVA, RET EEI, EBAS Imune, Repetro-Industrialização, Repetro e Repetro-Sped",
     "ecf_ind_pj_hab"},
    {"RdG_IND_REPES", "Lbl_Repes",
     "Regime Especial de Tributação para a Plataforma de Exportação de Serviços de Tecnologia "
     "da Informação (Repes)",
     "ind_repes"},
    {"RdG_IND_RECAP", "Lbl_Recap",
     "Regime Especial de Aquisição de Bens de Capital para Empresas Exportadoras (Recap)",
     "ind_recap"},
    {"RdG_IND_PADIS", "Lbl_Padis",
     "Programa de Apoio ao Desenvolvimento Tecnológico da Indústria de Semicondutores (Padis)",
     "ind_padis"},
    {"RdG_IND_REIDI", "Lbl_Reidi",
     "Regime Especial de Incentivos para o Desenvolvimento da Infraestrutura (Reidi)", "ind_reidi"},
    {"RdG_IND_RECINE", "Lbl_Recine",
     "Regime Especial de Tributação para Desenvolvimento da Atividade de Exibição "
     "Cinematográfica (Recine)",
     "ind_recine"},
    {"RdG_IND_RETID", "Lbl_Retid", "Regime Especial Tributário para a Indústria de Defesa (Retid)",
     "ind_retid"},
    {"RdG_IND_OUTROS", "Lbl_Outros", "Habilita para outros tipos de benefícios fiscais",
     "ind_outros"},
};
// Index of cxDBRadioPartColig, the first question of the right column; it has to change when a
// question is added to or taken from the left one.
constexpr int leftColumnCount = 19;

// The position here is the position of the digit in the text that answers() builds in the regimes
// test.
const char* const regimes[] = {"RdG_IND_REPES",  "RdG_IND_RECAP", "RdG_IND_PADIS", "RdG_IND_REIDI",
                               "RdG_IND_RECINE", "RdG_IND_RETID", "RdG_IND_OUTROS"};

// Closings of one company, one per start year the questions treat differently.
constexpr long long closing2014 = 9101; // rate "S"; RTT "N" with an FCONT answer
// These ids and the answers noted beside them mirror the insert in SetUp; the tests' expected
// values are taken from there.
constexpr long long closing2016 = 9102; // rate "3"; habilitated, two regimes answered "S"
constexpr long long closing2019 = 9103; // rate "4" (15 %)
constexpr long long closing2020 = 9104; // rate "3"; RTT "S" without an FCONT answer
// Its closing date and user are filled in, which is what marks it as closed for domain::Closings.
constexpr long long closing2015 = 9105; // closed

// Gives each test the same five closings and a new page, with helpers to click an answer and read
// the record back.
class ClosingQuestionnairePageTest : public ModuleDatabaseTest
{
protected:
    // Static functions are hidden and not overridden, so the base version is called by hand, and
    // first, because conn() is used right after it. The company is inserted once for the suite, as
    // SetUp deletes closings and not companies.
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social)"
                    " values (31, 'Indústria Questionário Ltda') on conflict do nothing");
    }

    void SetUp() override
    {
        // Removes the five fixed ids, which would otherwise collide, and with them whatever an
        // earlier test saved.
        conn().exec("delete from norva_fis.apuracao_contabil where codigo_empresa = 31");
        // Questions not listed here get their value elsewhere than in this insert: later tests
        // expect "N" in ecf_opt_refis and ind_recap, which are not given. The nulls for
        // ecf_dif_fcont and the regimes are set on purpose.
        conn().exec(
            "insert into norva_fis.apuracao_contabil (id_apuracao_contabil, codigo_empresa,"
            " data_inicial, data_final, ecf_ind_aliq_csll, ecf_opt_ext_rtt, ecf_dif_fcont,"
            " ecf_ind_pj_hab, ind_repes, ind_padis, data_fechamento, usuario_fechamento) values"
            " (9101, 31, date '2014-01-01', date '2014-12-31', 'S', 'N', 'S', 'N', null, null,"
            "  null, null),"
            " (9102, 31, date '2016-01-01', date '2016-12-31', '3', 'N', null, 'S', 'S', 'S',"
            "  null, null),"
            " (9103, 31, date '2019-01-01', date '2019-12-31', '4', 'N', null, 'N', null, null,"
            "  null, null),"
            " (9104, 31, date '2020-01-01', date '2020-12-31', '3', 'S', null, 'N', null, null,"
            "  null, null),"
            " (9105, 31, date '2015-01-01', date '2015-12-31', '2', 'N', 'N', 'N', null, null,"
            "  date '2016-03-31', 'contador')");
        m_closings = std::make_unique<db::Dataset>(conn());
        closing::configureClosingQuery(*m_closings);
        // Set before open, so that the query returns the closings of this company.
        m_closings->setParam("empresa", company);
        m_closings->open();
        m_row = std::make_unique<ui::DataSource>(m_closings.get());
        // The page receives the data source and no connection; what it shows and changes goes
        // through the dataset.
        m_page = std::make_unique<ClosingQuestionnairePage>(m_row.get());
    }

    void TearDown() override
    {
        // Reverse of the building order, as the page points to the data source and that to the
        // dataset.
        m_page.reset();
        m_row.reset();
        m_closings.reset();
    }

    // Moves the cursor and nothing else. The checked items follow it, but tests call
    // showRateChoicesOfList, showFromRecord or applyEnabling themselves when they need those parts
    // to match the closing.
    void goTo(long long id)
    {
        ASSERT_TRUE(m_closings->locate("id_apuracao_contabil", db::Value(id))) << id;
    }

    // Throws for an unknown name, so a misspelt question fails the test with its name in the
    // message instead of a null dereference.
    ui::DBRadioGroup& question(const char* name) const
    {
        auto* found = m_page->findChild<ui::DBRadioGroup*>(name);
        if (!found)
            throw std::runtime_error(std::string("no question ") + name);
        return *found;
    }
    QLabel& label(const char* name) const
    {
        auto* found = m_page->findChild<QLabel*>(name);
        if (!found)
            throw std::runtime_error(std::string("no label ") + name);
        return *found;
    }

    // What the user does: a click on the item.
    void answer(const char* name, int item) { question(name).button(item)->click(); }

    // The record's value, "<null>" for null.
    std::string value(const char* column) const
    {
        // Reads the dataset's current record, so edits not yet saved are included.
        const db::Field& f = m_closings->field(column);
        return f.isNull() ? "<null>" : f.asText();
    }

    // What a save of the detail does with the record.
    void save()
    {
        // commitUpdates comes after the commit: when applying or committing throws, it is not
        // reached and the dataset is not told that its changes are stored.
        db::Transaction transaction(conn());
        m_closings->post();
        m_closings->applyUpdates();
        transaction.commit();
        m_closings->commitUpdates();
    }

    // Declared in building order, so the implicit destruction, which runs backwards, would also
    // take the page first.
    std::unique_ptr<db::Dataset> m_closings;
    std::unique_ptr<ui::DataSource> m_row;
    std::unique_ptr<ClosingQuestionnairePage> m_page;
};

TEST_F(ClosingQuestionnairePageTest, ShowsEveryQuestionWithItsCaptionInScreenOrderOnTwoColumns)
{
    // The layout assigns real positions once the page is sized and shown; the comparisons below
    // depend on them.
    m_page->resize(1100, 700);
    m_page->show();
    QWidget& questionsArea = *m_page->findChild<QWidget*>("Questions");
    QPoint previous;
    int leftX = 0;
    // std::ssize is signed, so it compares with the int index without a sign warning.
    for (int i = 0; i < std::ssize(questions); ++i) {
        const Question& q = questions[i];
        SCOPED_TRACE(q.name);
        ui::DBRadioGroup& group = question(q.name);
        // Where the table names a label, the caption is read from it and the group's title is not
        // looked at.
        const QString caption = *q.label ? label(q.label).text() : group.title();
        EXPECT_EQ(caption, QString::fromUtf8(q.caption));
        EXPECT_EQ(QString::fromStdString(group.dataField()).toLower(), q.column);
        EXPECT_EQ(group.items(), QStringList({"Sim", "Não"})); // the rate before 2015 too
        EXPECT_EQ(group.values(), QStringList({"S", "N"}));
        EXPECT_EQ(group.columns(), 2);

        // Mapped to the common area, so positions can be compared whatever widget a group sits in.
        const QPoint at = group.mapTo(&questionsArea, QPoint(0, 0));
        // The first group fixes the left edge, and indexes 1 to 18 must share it and go down.
        // Index 19 opens the right column and is checked for its x alone, because its y starts
        // again at the top. Later ones must line up with the one before.
        if (i == 0)
            leftX = at.x();
        else if (i < leftColumnCount)
            EXPECT_TRUE(at.x() == leftX && at.y() > previous.y()) << at.x() << "," << at.y();
        else if (i == leftColumnCount)
            EXPECT_GT(at.x(), leftX + group.width() / 2);
        else
            EXPECT_TRUE(at.x() == previous.x() && at.y() > previous.y()) << at.x() << "," << at.y();
        previous = at;
    }
}

// Takes one closing at a time through being opened, given a new start date and answered by the
// user, since the first must keep the stored rate and the second must replace it.
TEST_F(ClosingQuestionnairePageTest, TheRateChoicesFollowTheStartYear)
{
    struct Case
    {
        long long closing;
        int year;
        const char* caption;
        QStringList items;
        // Stored codes, matched by position with items. Screen order is not code order: with "1",
        // "4", "3" the code "4" is the second button.
        QStringList values;
        int columns;
        // Must equal the value SetUp inserts for this closing.
        const char* stored;
        const char* defaultAnswer;
    };
    // From 2016 on the codes keep their meaning: "1" is 9%, "2" 17%, "3" 20% and "4" 15%. What
    // changes with the year is the middle choice, 17% in 2016 and 15% in 2019, and the default,
    // "2" in 2016 and "1" in 2019 and 2020.
    const Case cases[] = {
        {closing2014,
         2014,
         "PJ Sujeita à Alíquota da CSLL de 15%",
         {"Sim", "Não"},
         {"S", "N"},
         2,
         "S",
         "N"},
        {closing2016,
         2016,
         "PJ Sujeita à Alíquota da CSLL de 9% ou 17% ou 20%",
         {"9%", "17%", "20%"},
         {"1", "2", "3"},
         3,
         "3",
         "2"},
        // 2019 offers the 15 % rate, both opened and typed in: its default is one of its
        // choices.
        {closing2019,
         2019,
         "PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%",
         {"9%", "15%", "20%"},
         {"1", "4", "3"},
         3,
         "4",
         "1"},
        {closing2020,
         2020,
         "PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%",
         {"9%", "15%", "20%"},
         {"1", "4", "3"},
         3,
         "3",
         "1"},
    };
    ui::DBRadioGroup& rate = question("cxDBRadioCSLL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // The record has to be current before the choices are shown, so that its stored code is
        // matched with the new list.
        goTo(c.closing);
        // Opened from the list, and the start date left unchanged: the stored answer stays.
        m_page->showRateChoicesOfList(c.year);
        EXPECT_EQ(label("lblCSLL").text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(rate.items(), c.items);
        EXPECT_EQ(rate.values(), c.values);
        EXPECT_EQ(rate.columns(), c.columns);
        EXPECT_EQ(value("ecf_ind_aliq_csll"), c.stored);
        // For 2020 the stored "3" is the third of "1", "4", "3", so index 2 is checked.
        EXPECT_EQ(rate.itemIndex(), c.values.indexOf(c.stored));

        // A new start date of that year: the year's default answer.
        m_closings->edit();
        // The reset writes to the field, so the dataset is put into edit state beforehand.
        m_page->resetRateForStartYear(c.year);
        // In 2016 the answer goes from "3" to "2"; in 2019 from "4" to "1", which shows that the
        // stored code is replaced even though the new list offers it.
        EXPECT_EQ(value("ecf_ind_aliq_csll"), c.defaultAnswer);
        EXPECT_EQ(rate.itemIndex(), c.values.indexOf(c.defaultAnswer));

        // The user's own choice survives the closing being shown again.
        rate.button(static_cast<int>(c.items.size()) - 1)->click();
        // The last item differs from the default in 2016, 2019 and 2020, so falling back to the
        // default when shown again would be noticed there.
        m_page->showRateChoicesOfList(c.year);
        EXPECT_EQ(value("ecf_ind_aliq_csll"), c.values.last().toStdString());
        EXPECT_EQ(rate.itemIndex(), c.items.size() - 1);
        // Drops the edit, so that moving to the next closing starts from an unchanged record.
        m_closings->cancel();
    }

    // Without a start date nothing changes.
    goTo(closing2019);
    // Sets the choices of 2019 first, so there is a known state for the calls with year 0 to leave
    // alone.
    m_page->showRateChoicesOfList(2019);
    m_closings->edit();
    // Zero stands for no start date. Both calls must leave the stored "4" and the list of 2019 as
    // they are.
    m_page->resetRateForStartYear(0);
    m_page->showRateChoicesOfList(0);
    EXPECT_EQ(value("ecf_ind_aliq_csll"), "4");
    EXPECT_EQ(rate.values(), QStringList({"1", "4", "3"}));
    m_closings->cancel();

    // A change of language keeps the closing's choices, not the form's first ones.
    QEvent languageChange(QEvent::LanguageChange);
    // sendEvent delivers at once, so the captions can be checked on the next line without running
    // an event loop.
    QCoreApplication::sendEvent(m_page.get(), &languageChange);
    EXPECT_EQ(label("lblCSLL").text(), "PJ Sujeita à Alíquota da CSLL de 9% ou 15% ou 20%");
    EXPECT_EQ(rate.values(), QStringList({"1", "4", "3"}));
    // The stored "4" is selected again after the texts are rebuilt, at index 1 of the list.
    EXPECT_EQ(rate.itemIndex(), 1);
}

TEST_F(ClosingQuestionnairePageTest,
       TheSpecialRegimesAreAskedOfAHabilitatedCompanyAndKeepTheirAnswers)
{
    // Counts a regime when its group and its label are both visible, so one left behind lowers the
    // count. isVisibleTo is used because the page itself is not shown in this test. The prefix is
    // case-sensitive and leaves out rdgIndLucExp.
    auto shown = [&] {
        int visible = 0;
        for (const Question& q : questions)
            if (std::string_view(q.name).starts_with("RdG_"))
                visible += question(q.name).isVisibleTo(m_page.get()) &&
                           label(q.label).isVisibleTo(m_page.get());
        return visible;
    };
    // One digit per regime in the order of the array above: 0 for "Sim", 1 for "Não". An
    // unanswered one would add "-1" and lengthen the text.
    auto answers = [&] {
        std::string text;
        for (const char* name : regimes)
            text += std::to_string(question(name).itemIndex());
        return text;
    };

    // Stored with "N" for the habilitation, so no regime is asked.
    goTo(closing2014);
    m_page->showFromRecord();
    EXPECT_EQ(shown(), 0);

    goTo(closing2016);
    m_page->showFromRecord();
    EXPECT_EQ(shown(), 7);
    // Read by position: Repes 0, Recap 1, Padis 0 and the other four 1.
    EXPECT_EQ(answers(), "0101111"); // Repes and Padis "Sim"

    answer("cxDBRadioPJHab", 1); // "Não"
    EXPECT_EQ(value("ecf_ind_pj_hab"), "N");
    // The regimes disappear on the click itself, without another showFromRecord.
    EXPECT_EQ(shown(), 0);
    // Hiding does not clear: Repes and Padis keep "S" and Recap its "N", which is why the same
    // digits return after "Sim" below.
    EXPECT_EQ(value("ind_repes") + value("ind_padis") + value("ind_recap"), "SSN");

    answer("cxDBRadioPJHab", 0); // "Sim"
    EXPECT_EQ(shown(), 7);
    EXPECT_EQ(answers(), "0101111");

    // Hides the regimes whatever the answer says, and leaves the habilitation on "Sim".
    m_page->setSpecialRegimesVisible(false);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(question("cxDBRadioPJHab").itemIndex(), 0);
    m_closings->cancel();
}

// Walks the rule between the two questions in both directions: choosing RTT clears FCONT, and
// FCONT takes no answer until RTT is "Não" again.
TEST_F(ClosingQuestionnairePageTest, AnRttOptionLeavesNoFcontAnswer)
{
    ui::DBRadioGroup& fcont = question("cxDBRadioDifFCont");
    // Starts with RTT "N" and FCONT "S", so the first click on FCONT is a real change.
    goTo(closing2014);
    answer("cxDBRadioDifFCont", 1); // RTT "Não": the answer stays
    EXPECT_EQ(value("ecf_dif_fcont"), "N");

    answer("cxDBRadioOptRTT", 0); // "Sim" clears the FCONT answer
    EXPECT_EQ(value("ecf_opt_ext_rtt"), "S");
    EXPECT_EQ(value("ecf_dif_fcont"), "<null>");
    // Index -1 means that no button is checked, so the screen agrees with the null in the record.
    EXPECT_EQ(fcont.itemIndex(), -1);

    // The click is undone in the record and on the buttons alike; a button left checked would show
    // an answer that is not stored.
    answer("cxDBRadioDifFCont", 0); // refused at once while RTT is "Sim"
    EXPECT_EQ(value("ecf_dif_fcont"), "<null>");
    EXPECT_EQ(fcont.itemIndex(), -1);

    // Going back to "Não" allows an answer again, and the user gives it anew.
    answer("cxDBRadioOptRTT", 1);
    answer("cxDBRadioDifFCont", 0);
    EXPECT_EQ(value("ecf_dif_fcont"), "S");
    m_closings->cancel();

    // Opening a closing that already says "Sim" to RTT changes nothing by itself.
    goTo(closing2020);
    // Row 9104 holds RTT "S" and no FCONT answer. Showing it must not run the clearing rule as a
    // click would, or the closing would count as changed just by being looked at.
    EXPECT_EQ(question("cxDBRadioOptRTT").itemIndex(), 0);
    EXPECT_FALSE(m_closings->updatesPending());
    EXPECT_EQ(m_closings->state(), db::DatasetState::Browse);
}

// Two conditions act together: a closed closing locks all questions, and a start year from 2016 on
// locks the two RTT questions of an open one.
TEST_F(ClosingQuestionnairePageTest, AClosedClosingAndTheRttQuestionsFrom2016CannotBeAnswered)
{
    struct Case
    {
        long long closing;
        int year;
        bool othersEnabled;
        bool rttEnabled;
    };
    // Year 0 reuses the closing of 2014 and stands for a missing start date, which leaves the RTT
    // questions open. The closing of 2015 is before the limit, so its RTT questions are locked by
    // being closed and not by the year.
    const Case cases[] = {
        {closing2015, 2015, false, false}, // closed
        {closing2014, 2014, true, true},   {closing2016, 2016, true, false},
        {closing2020, 2020, true, false},  {closing2014, 0, true, true}, // no start date yet
    };
    const domain::Closings closings(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closing << " " << c.year);
        goTo(c.closing);
        // Looked up through the domain class from the closing's id, so the expectation does not
        // rest on a flag in the table above.
        const bool closed = closings.isClosed(c.closing);
        m_page->applyEnabling(closed, c.year);
        for (const Question& q : questions) {
            const ui::DBRadioGroup& group = question(q.name);
            // These two questions follow rttEnabled; the rest follow othersEnabled.
            const bool rtt = std::string_view(q.name) == "cxDBRadioOptRTT" ||
                             std::string_view(q.name) == "cxDBRadioDifFCont";
            EXPECT_EQ(group.isEnabled(), rtt ? c.rttEnabled : c.othersEnabled) << q.name;
            // Read-only follows the closing alone: in 2016 the RTT questions are disabled yet not
            // read-only.
            EXPECT_EQ(group.isReadOnly(), closed) << q.name;
        }
    }

    // A click on a closed closing's question changes nothing.
    goTo(closing2015);
    m_page->applyEnabling(true, 2015);
    answer("cxDBRadioOptREFIS", 0);
    EXPECT_EQ(value("ecf_opt_refis"), "N");
    // Still in browse state, so the click did not even begin an edit.
    EXPECT_EQ(m_closings->state(), db::DatasetState::Browse);
}

TEST_F(ClosingQuestionnairePageTest, ASaveStoresEveryAnswer)
{
    goTo(closing2020);
    // Without the choices of 2020 the rate group would still offer "S" and "N", and its first item
    // would not store "1".
    m_page->showRateChoicesOfList(2020);
    m_page->showFromRecord();
    answer("cxDBRadioOptRTT", 1); // "Não", so that FCONT may be answered
    // RTT is skipped because item 0 would set it to "Sim", which clears the FCONT answer and
    // refuses a new one.
    for (const Question& q : questions)
        if (std::string_view(q.name) != "cxDBRadioOptRTT")
            answer(q.name, 0); // "Sim", the rate "9%"
    save();

    // The columns are read back as one text joined by commas. In SQL, joining with a null gives
    // null, so a single answer that was not stored makes the whole comparison fail.
    std::string columns, expected;
    for (const Question& q : questions) {
        columns += (columns.empty() ? "" : " || ',' || ") + std::string(q.column);
        const std::string_view column = q.column;
        // Builds the text in table order, beginning "S,S,N,1,S": RTT was answered "Não", and the
        // first rate item, 9%, stores "1".
        expected +=
            (expected.empty() ? "" : ",") + std::string(column == "ecf_opt_ext_rtt"     ? "N"
                                                        : column == "ecf_ind_aliq_csll" ? "1"
                                                                                        : "S");
    }
    // Asks the database and not the dataset, so it proves that save() reached the table.
    EXPECT_EQ(scalar("select " + columns +
                     " from norva_fis.apuracao_contabil where id_apuracao_contabil = 9104"),
              expected);
}

} // namespace
