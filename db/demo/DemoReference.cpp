/*
 * Fills in what the demo's books rest on: places, users, histories and cost objects, then the
 * companies, their branches, the official chart and one copy of the demo chart for each company
 * that demoCompanies lists. seedReferenceData has to run before seedCompanies, which takes each
 * company's street and district from the postal codes inserted by the former. accountId is the
 * single rule for account numbers, so accounts, parents and mappings agree without reading ids
 * back. Ids are set here instead of drawn from sequences, so the history, account and mapping
 * sequences are moved on afterwards.
 */
#include "DemoReference.h"

#include "DemoReferentialChart.h"
#include "platform/db/CopyWriter.h"

#include <map>
#include <stdexcept>

namespace norva::demo {

namespace {

// Check digits of a CNPJ root of twelve digits.
std::string cnpj(const std::string& twelve)
{
    // Weighted sum of the digits modulo 11. Remainders 0 and 1 give the digit 0, because 11 - r
    // would be 11 or 10 and not fit one character. One character is read per weight, so the string
    // needs at least as many digits as there are weights.
    auto digit = [](const std::string& d, std::initializer_list<int> weights) {
        int sum = 0, i = 0;
        for (int w : weights)
            sum += (d[static_cast<size_t>(i++)] - '0') * w;
        int r = sum % 11;
        return static_cast<char>('0' + (r < 2 ? 0 : 11 - r));
    };
    std::string d = twelve;
    // The second digit also covers the first, hence its thirteen weights and this order. For
    // 123456780001 the first sum is 222, remainder 2, digit 9; the second is 237, remainder 6,
    // digit 5, giving 12345678000195.
    d += digit(d, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    d += digit(d, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return d;
}

// The blocks build on each other: a city names its state by uf, and a postal code names its city
// by id, so 13015-904 belongs to city 2, Campinas. The postal code of every company in
// seedCompanies must be in this list, and country 1 is the one those companies are given.
const char* kStates = R"(insert into norva_mat.estado (uf, nome, codigo_ibge) values
 ('RO','Rondônia',11),('AC','Acre',12),('AM','Amazonas',13),('RR','Roraima',14),('PA','Pará',15),
 ('AP','Amapá',16),('TO','Tocantins',17),('MA','Maranhão',21),('PI','Piauí',22),('CE','Ceará',23),
 ('RN','Rio Grande do Norte',24),('PB','Paraíba',25),('PE','Pernambuco',26),('AL','Alagoas',27),
 ('SE','Sergipe',28),('BA','Bahia',29),('MG','Minas Gerais',31),('ES','Espírito Santo',32),
 ('RJ','Rio de Janeiro',33),('SP','São Paulo',35),('PR','Paraná',41),('SC','Santa Catarina',42),
 ('RS','Rio Grande do Sul',43),('MS','Mato Grosso do Sul',50),('MT','Mato Grosso',51),
 ('GO','Goiás',52),('DF','Distrito Federal',53);
insert into norva_fin.cidade (id_cidade, nome, uf, codigo_municipio_ibge) values
 (1,'São Paulo','SP',3550308),(2,'Campinas','SP',3509502),(3,'Rio de Janeiro','RJ',3304557),
 (4,'Belo Horizonte','MG',3106200),(5,'Curitiba','PR',4106902),(6,'Porto Alegre','RS',4314902),
 (7,'Florianópolis','SC',4205407),(8,'Salvador','BA',2927408),(9,'Recife','PE',2611606),
 (10,'Goiânia','GO',5208707),(11,'Brasília','DF',5300108),(12,'Fortaleza','CE',2304400),
 (13,'Manaus','AM',1302603),(14,'Belém','PA',1501402);
insert into norva_fin.cep (cep, logradouro, bairro, codigo_cidade) values
 ('01310-100','Avenida Paulista','Bela Vista',1),('01001-000','Praça da Sé','Sé',1),
 ('13015-904','Avenida Francisco Glicério','Centro',2),('20040-020','Avenida Rio Branco','Centro',3),
 ('30130-010','Avenida Afonso Pena','Centro',4),('80010-000','Rua XV de Novembro','Centro',5),
 ('90010-150','Rua dos Andradas','Centro Histórico',6),('88010-400','Rua Felipe Schmidt','Centro',7),
 ('40020-000','Avenida Sete de Setembro','Centro',8),('50030-230','Avenida Guararapes','Santo Antônio',9),
 ('74003-010','Avenida Goiás','Setor Central',10),('70040-010','Setor Bancário Sul','Asa Sul',11),
 ('60060-170','Avenida Santos Dumont','Centro',12),('69005-010','Avenida Eduardo Ribeiro','Centro',13),
 ('66010-000','Avenida Presidente Vargas','Campina',14);
insert into norva_fin.pais (id_pais, nome, codigo_bacen) values
 (1,'Brasil',1058),(2,'Argentina',639),(3,'Estados Unidos',2496),(4,'Portugal',6076);
)";

// The histories carry ids 1 to 20, which do not advance the sequence; setval does, so that the
// next id drawn is 21. A history added here needs the setval raised with it.
const char* kHistories =
    R"(insert into norva_fis.historico (id_historico, codigo_historico, descricao) values
 (1,'001','VENDA CONFORME NOTA FISCAL'),(2,'002','RECEBIMENTO DE DUPLICATA'),
 (3,'003','COMPRA CONFORME NOTA FISCAL'),(4,'004','PAGAMENTO DE DUPLICATA'),
 (5,'005','BAIXA DO CUSTO DAS VENDAS'),(6,'006','PAGAMENTO DE DESPESA'),
 (7,'007','APROPRIACAO DA FOLHA DE PAGAMENTO'),(8,'008','PAGAMENTO DA FOLHA'),
 (9,'009','JUROS E ENCARGOS BANCARIOS'),(10,'010','RENDIMENTO DE APLICACAO FINANCEIRA'),
 (11,'011','RECOLHIMENTO DE TRIBUTOS'),(12,'012','APLICACAO FINANCEIRA'),
 (13,'013','AQUISICAO DE IMOBILIZADO'),(14,'014','PROVISAO DE IRPJ E CSLL'),
 (15,'015','ENCERRAMENTO DO EXERCICIO'),(16,'016','INTEGRALIZACAO DE CAPITAL'),
 (17,'017','ICMS SOBRE VENDAS'),(18,'018','DEVOLUCAO DE VENDA'),
 (19,'019','TRANSFERENCIA ENTRE CONTAS'),(20,'020','AJUSTE|RECLASSIFICACAO');
select setval('norva_fis.sq_historico', 20);
insert into norva_ger.objeto_custo (codigo_objeto_custo, descricao, data_criacao) values
 (101,'ADMINISTRACAO','2015-01-01'),(102,'COMERCIAL','2015-01-01'),(103,'PRODUCAO','2015-01-01'),
 (104,'LOGISTICA','2015-01-01'),(105,'TECNOLOGIA DA INFORMACAO','2016-06-01'),
 (106,'RECURSOS HUMANOS','2015-01-01'),(107,'FINANCEIRO','2015-01-01'),(108,'MARKETING','2017-03-01'),
 (109,'MANUTENCAO','2015-01-01'),(110,'QUALIDADE','2018-01-01'),(111,'COMPRAS','2015-01-01'),
 (112,'JURIDICO','2019-07-01'),(113,'DIRETORIA','2015-01-01'),(114,'FILIAL CAMPINAS','2015-01-01'),
 (115,'FILIAL CURITIBA','2021-02-01');
)";

// The official code an analytic account maps to: one of the right table (the balance sheet's
// for groups 1 to 3, the income statement's for group 4), analytic and in force over every
// year the companies keep books in. A wrong code in the demo's chart stops the seeding.
int mappedCode(const std::map<std::string, ReferentialCode>& codes, const ChartAccount& account)
{
    // The whole span from the first day of the first demo year to the last day of the last one is
    // checked, here 2019-01-01 to 2022-12-31, gaps included. front() and back() give that span
    // only while kDemoYears stays in ascending order.
    const auto found = codes.find(account.referencial);
    const std::string first = std::to_string(kDemoYears.front()) + "-01-01";
    const std::string last = std::to_string(kDemoYears.back()) + "-12-31";
    // Dates written yyyy-mm-dd sort as text in calendar order, so plain string comparison is
    // enough. The test for end() comes first because the others read through the iterator. An
    // empty validUntil means no end, and has to be set apart since it would sort before every
    // date.
    if (found == codes.end() || !found->second.analytic ||
        found->second.result != (account.grupo == 4) || found->second.validFrom > first ||
        (!found->second.validUntil.empty() && found->second.validUntil < last))
        throw std::logic_error(
            "demo chart: account " + account.classificacao + " maps to " + account.referencial +
            ", no analytic code of its table in force from " + first + " to " + last);
    return found->second.id;
}

} // namespace

// Companies 2 and 3 are absent because they are branches 1 and 2 of company 1: they get a company
// row but no chart of their own. The branch numbers are the id_filial values that seedCompanies
// inserts, so both lists must change together.
std::vector<DemoCompany> demoCompanies()
{
    // The head company's affiliate (4, its branch 3) keeps books of its own.
    return {
        {1, true, 10, {1, 2}, false, true},
        {4, true, 2, {3}, true},
        {5, true, 3, {}},
        {6, true, 5, {}},
    };
}

int accountId(int company, int chartIndex)
{
    // Company 4 owns ids 4001 to 5000 and company 5 starts at 5001, so a chart may hold at most
    // 1000 accounts before ids collide. The index is the account's position in the chart, and
    // inserting an account in the middle shifts the ids of those after it.
    return company * 1000 + chartIndex + 1;
}

void seedReferenceData(db::Connection& conn)
{
    conn.exec(kStates);
    conn.exec(kHistories);
    // The login that seeds the demo may do everything; a second user only consults company 1.
    conn.exec("insert into norva.usuario (usuario, nome, todas_empresas) "
              "values (session_user, 'Administrador da demonstração', 'S') "
              "on conflict (usuario) do nothing");
    // Without a conflict target, a clash on any unique key leaves the existing user as it is, so
    // this insert can be repeated.
    conn.exec("insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete) "
              "values ('consulta', 'Usuário de consulta', 1, 1, 1) on conflict do nothing");
}

void seedCompanies(db::Connection& conn, const std::vector<ChartAccount>& chart)
{
    struct Company
    {
        int codigo;
        const char* razao;
        const char* fantasia;
        std::string documento;
        const char* ie;
        const char* cep;
        const char* cidade;
        const char* uf;
        const char* forma;
        int grande;
        const char* nire;
        const char* registro;
        const char* natureza; // legal nature, federal table
        const char* cnae;     // main activity
    };
    // Companies 1 to 3 share the eight-digit root 12345678 and differ in the four-digit
    // establishment number, as a head office and its branches do; the others have roots of their
    // own. cnpj() adds the last two digits.
    const Company companies[] = {
        {1, "NORVA INDUSTRIA E COMERCIO LTDA", "NORVA", cnpj("123456780001"), "110042490114",
         "01310-100", "São Paulo", "SP", "G", 1, "35212345678", "2005-03-15", "2062", "2539001"},
        {2, "NORVA INDUSTRIA E COMERCIO LTDA - FILIAL CAMPINAS", "NORVA CAMPINAS",
         cnpj("123456780002"), "244123456110", "13015-904", "Campinas", "SP", "G", 0, "", "",
         "2062", "2539001"},
        {3, "NORVA INDUSTRIA E COMERCIO LTDA - FILIAL CURITIBA", "NORVA CURITIBA",
         cnpj("123456780003"), "9012345678", "80010-000", "Curitiba", "PR", "G", 0, "", "", "2062",
         "2539001"},
        {4, "NORVA LOGISTICA S.A.", "NORVA LOG", cnpj("234567890001"), "ISENTO", "20040-020",
         "Rio de Janeiro", "RJ", "G", 0, "33300012345", "2010-08-02", "2054", "4930202"},
        {5, "NORVA PARTICIPACOES S.A.", "NORVA HOLDING", cnpj("345678900001"), "0623079040081",
         "30130-010", "Belo Horizonte", "MG", "R", 1, "31300054321", "2008-11-20", "2054",
         "6462000"},
        {6, "NORVA SERVICOS DIGITAIS LTDA", "NORVA DIGITAL", cnpj("456789010001"), "0960012345",
         "90010-150", "Porto Alegre", "RS", "B", 0, "43200098765", "2012-05-10", "2062", "6201501"},
    };
    for (const Company& c : companies) {
        // The row is selected from the postal code table, which supplies street and district. A
        // postal code that is not there inserts no company and raises no error. An empty $9 must
        // become null before the cast, since an empty text is not a valid date. Parameters are
        // bound by position, and $12 is the postal code although it stands last in the statement.
        conn.exec("insert into norva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, "
                  "tipo_pessoa, cgc, inscricao_estadual, inscricao_municipal, endereco, numero, "
                  "bairro, cep, cidade, uf, id_pais, telefone, email, numero_registro, "
                  "data_registro, forma_escrituracao_sped, empresa_grande_porte, "
                  "natureza_estabelecimento, cnae) "
                  "select $1::integer, $2, $3, 'J', $4, $5, '1234567', logradouro, '1000', bairro, "
                  "cep, $6, $7, 1, '1133334444', 'contabilidade@norva.com.br', nullif($8, ''), "
                  "nullif($9, '')::date, $10, $11::smallint, $13, $14 from norva_fin.cep "
                  "where cep = $12",
                  {std::to_string(c.codigo), c.razao, c.fantasia, c.documento, c.ie, c.cidade, c.uf,
                   c.nire, c.registro, c.forma, std::to_string(c.grande), c.cep, c.natureza,
                   c.cnae});
    }
    // Branch 3 is company 4, marked as an affiliate with coligada 1; branches 1 and 2 are plain
    // establishments of company 1.
    conn.exec("insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial, "
              "codigo_filial, coligada, ativo) values "
              "(1, 1, 2, 1, 0, 1), (2, 1, 3, 2, 0, 1), (3, 1, 4, 3, 1, 1)");

    // The official chart, and the code of each analytic account.
    const std::map<std::string, ReferentialCode> codes = seedReferentialChart(conn);
    // Zero marks an account without a mapping, which cannot be mistaken for a code because the
    // official ids start at 1. The codes are resolved once for all companies and before any
    // account is written, so a wrong one throws first.
    std::vector<int> referentialId(chart.size(), 0);
    for (size_t i = 0; i < chart.size(); ++i)
        if (chart[i].analytic)
            referentialId[i] = mappedCode(codes, chart[i]);

    // Values are matched to columns by order alone, so each row below must write these thirteen in
    // this sequence, with null() holding the place of a missing one.
    db::CopyWriter accounts(
        conn, "norva_fis.conta_contabil",
        "codigo_conta_contabil, codigo_empresa, classificacao, conta, descricao, "
        "sequencial_pai, grupo_contas, tipo_classificacao, ativa, data_criacao, "
        "origem_analitica, balanco_patrimonial, id_plano_contas_referencial");
    for (const DemoCompany& company : demoCompanies()) {
        for (size_t i = 0; i < chart.size(); ++i) {
            const ChartAccount& a = chart[i];
            const int id = accountId(company.codigo, static_cast<int>(i));
            accounts.number(id)
                .number(company.codigo)
                .text(a.classificacao)
                .number(static_cast<long long>(i) + 1)
                .text(a.descricao);
            // A parent is a chart index, negative for a root, and is turned into the id of the
            // same company's account: parent 0 in company 5 is 5001.
            if (a.parent < 0)
                accounts.null();
            else
                accounts.number(accountId(company.codigo, a.parent));
            // Creation dates vary by position: indexes 3, 10, 17 and so on get the later one.
            accounts.number(a.grupo)
                .text(std::string(1, a.tipoClassificacao))
                .number(1)
                .text(i % 7 == 3 ? "2016-04-01" : "2010-01-01");
            if (a.origemAnalitica)
                accounts.text(std::string(1, a.origemAnalitica));
            else
                accounts.null();
            // Groups 1 to 3 belong to the balance sheet, the same split mappedCode uses to choose
            // the official table.
            accounts.number(a.grupo <= 3 ? 1 : 0);
            if (referentialId[i])
                accounts.number(referentialId[i]);
            else
                accounts.null();
            accounts.endRow();
        }
    }
    // The COPY has to end before the connection can run another statement, and max() has to see
    // its rows.
    accounts.finish();
    conn.exec("select setval('norva_fis.sq_conta_contabil', "
              "(select max(codigo_conta_contabil) from norva_fis.conta_contabil))");

    // Each analytic account's one mapping, in force.
    db::CopyWriter mappings(conn, "norva_fis.conta_contabil_referencial",
                            "id_conta_contabil_referencial, codigo_conta_contabil, "
                            "id_plano_contas_referencial, ano_fim");
    // One count runs through all companies, so mapping ids stay unique and its final value is the
    // one the sequence needs.
    int id = 0;
    for (const DemoCompany& company : demoCompanies())
        for (size_t i = 0; i < chart.size(); ++i)
            if (referentialId[i]) {
                mappings.number(++id)
                    .number(accountId(company.codigo, static_cast<int>(i)))
                    .number(referentialId[i])
                    .null();
                mappings.endRow();
            }
    mappings.finish();
    conn.exec("select setval('norva_fis.sq_conta_contabil_referencial', " + std::to_string(id) +
              ")");
}

} // namespace norva::demo
