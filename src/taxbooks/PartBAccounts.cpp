#include "PartBAccounts.h"

#include "domain/Session.h"
#include "platform/db/Dataset.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/MessageBox.h"

#include <QDate>

namespace norva::taxbooks {

namespace {

constexpr const char* kAccountsSql =
    "select p.id_lalur_contas_parteb, p.id_apuracao_contabil, p.codigo_conta, p.descricao,"
    "       p.data_criacao, p.id_apuracao_lalur_tabela_rfb, p.data_limite, p.saldo_inicial,"
    "       p.tipo, p.cnpj, p.tipo_tributo, r.codigo_tabela_rfb, r.descricao as descricao_rfb"
    "  from norva_fis.apuracao_lalur_contas_parteb p"
    "  join norva_fis.apuracao_contabil a on a.id_apuracao_contabil = p.id_apuracao_contabil"
    "  left join norva_fis.apuracao_lalur_tabela_rfb r"
    "         on r.id_apuracao_lalur_tabela_rfb = p.id_apuracao_lalur_tabela_rfb"
    " where p.id_apuracao_contabil = :id_apuracao_contabil"
    "   and coalesce(p.tipo_tributo, 'I') = :tipo_tributo"
    " order by p.codigo_conta, p.id_lalur_contas_parteb";

bool blank(const db::Field& field)
{
    if (field.isNull())
        return true;
    return QString::fromStdString(field.asText()).trimmed().isEmpty();
}

} // namespace

const char* tributeCode(Tribute tribute)
{
    return tribute == Tribute::Irpj ? "I" : "C";
}

PartBAccounts::PartBAccounts(db::Connection& connection, QWidget* messages)
    : m_connection(connection), m_messages(messages),
      m_accounts(std::make_unique<db::Dataset>(connection, kAccountsSql))
{
    m_accounts->setUpdateSql(db::UpdateSql(
        "insert into norva_fis.apuracao_lalur_contas_parteb (id_lalur_contas_parteb,"
        " id_apuracao_contabil, codigo_conta, descricao, data_criacao,"
        " id_apuracao_lalur_tabela_rfb, data_limite, saldo_inicial, tipo, cnpj, tipo_tributo)"
        " values (:id_lalur_contas_parteb, :id_apuracao_contabil, :codigo_conta, :descricao,"
        " :data_criacao, :id_apuracao_lalur_tabela_rfb, :data_limite, :saldo_inicial, :tipo,"
        " :cnpj, :tipo_tributo)",
        "update norva_fis.apuracao_lalur_contas_parteb set"
        " id_lalur_contas_parteb = :id_lalur_contas_parteb,"
        " id_apuracao_contabil = :id_apuracao_contabil, codigo_conta = :codigo_conta,"
        " descricao = :descricao, data_criacao = :data_criacao,"
        " id_apuracao_lalur_tabela_rfb = :id_apuracao_lalur_tabela_rfb,"
        " data_limite = :data_limite, saldo_inicial = :saldo_inicial, tipo = :tipo,"
        " cnpj = :cnpj, tipo_tributo = :tipo_tributo"
        " where id_lalur_contas_parteb = :OLD_ID_LALUR_CONTAS_PARTEB",
        "delete from norva_fis.apuracao_lalur_contas_parteb"
        " where id_lalur_contas_parteb = :OLD_ID_LALUR_CONTAS_PARTEB"));
    m_accounts->events().afterInsert = [this](db::Dataset&) { afterInsert(); };
    m_accounts->events().beforePost = [this](db::Dataset&) { beforePost(); };
}

PartBAccounts::~PartBAccounts()
{
    m_accounts->events() = {};
}

void PartBAccounts::reload(long long closing, Tribute tribute)
{
    setNewAccountOwner(closing, tribute);
    m_accounts->close();
    m_accounts->setParam("id_apuracao_contabil", db::Value(closing));
    m_accounts->setParam("tipo_tributo", db::Value(tributeCode(tribute)));
    m_accounts->open();
}

void PartBAccounts::setNewAccountOwner(long long closing, Tribute tribute)
{
    m_closing = closing;
    m_tribute = tribute;
}

void PartBAccounts::afterInsert()
{
    db::Dataset& row = *m_accounts;
    const QDate today = QDate::currentDate();
    const db::Date day(today.year(), today.month(), today.day());
    row.field("id_lalur_contas_parteb")
        .setValue(db::Value(
            domain::Session(m_connection).nextValue("norva_fis.sq_apuracao_lalur_contas")));
    row.field("id_apuracao_contabil").setValue(db::Value(m_closing));
    row.field("saldo_inicial").setValue(db::Value(0));
    row.field("tipo").setValue(db::Value("C"));
    row.field("data_criacao").setValue(db::Value(day));
    row.field("data_limite").setValue(db::Value(day));
    row.field("tipo_tributo").setValue(db::Value(tributeCode(m_tribute)));
}

void PartBAccounts::beforePost()
{
    db::Dataset& row = *m_accounts;
    struct Check
    {
        const char* column;
        const char* message;
    };
    static const Check checks[] = {
        {"codigo_conta", QT_TR_NOOP("Por favor, informe o Código Conta!")},
        {"descricao", QT_TR_NOOP("Por favor, informe a Descrição!")},
        {"data_criacao", QT_TR_NOOP("Por favor, informe a Data de Criação!")},
        {"id_apuracao_lalur_tabela_rfb",
         QT_TR_NOOP("Por favor, informe o Código Padrão da Parte B!")},
        {"saldo_inicial", QT_TR_NOOP("Por favor, informe o Saldo Inicial!")},
        {"tipo", QT_TR_NOOP("Por favor, informe o Tipo!")},
    };
    for (const Check& check : checks) {
        if (blank(row.field(check.column))) {
            ui::MessageBox::warning(tr(check.message), m_messages);
            throw db::SilentAbort();
        }
    }
}

} // namespace norva::taxbooks
