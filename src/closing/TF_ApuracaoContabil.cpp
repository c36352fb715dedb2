#include "TF_ApuracaoContabil.h"

#include "platform/ui/DatasetGrid.h"

#include <QVBoxLayout>

namespace norva::closing {

TF_ApuracaoContabil::TF_ApuracaoContabil(db::Connection& connection, QWidget* parent)
    : Retranslating<QDialog>(parent), m_companies(std::make_unique<db::Dataset>(connection))
{
    setObjectName("F_ApuracaoContabil");
    resize(720, 420);
    m_companies->setSql(
        "select e.codigo_empresa, e.razao_social, "
        "       case when e.tipo_pessoa = 'J' then norva.formata_cnpj(e.cgc) "
        "            else norva.formata_cpf(e.cgc) end as cgc, "
        "       e.cidade, e.uf "
        "  from norva_fis.empresa e "
        " where e.codigo_empresa in (select codigo_empresa from norva.empresas_permitidas) "
        " order by e.codigo_empresa");
    m_companies->setReadOnly(true);

    m_grid = new ui::DatasetGrid(this);
    m_grid->setObjectName("cxGridEmpresa");
    m_grid->setTranslationContext("norva::closing::TF_ApuracaoContabil");
    m_grid->setColumns({
        {.field = "CODIGO_EMPRESA",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabil", "Empresa"),
         .width = 70},
        {.field = "RAZAO_SOCIAL",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabil", "Razão Social"),
         .width = 330},
        {.field = "CGC",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabil", "CNPJ/CPF"),
         .width = 140},
        {.field = "CIDADE",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabil", "Cidade"),
         .width = 120},
        {.field = "UF",
         .caption = QT_TRANSLATE_NOOP("norva::closing::TF_ApuracaoContabil", "UF"),
         .width = 40},
    });
    m_grid->setCountSummary("Total:,0");
    m_grid->setDataset(m_companies.get());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    m_companies->open();
    retranslate();
}

TF_ApuracaoContabil::~TF_ApuracaoContabil() = default;

void TF_ApuracaoContabil::retranslate()
{
    setWindowTitle(tr("Apuração Contábil"));
}

} // namespace norva::closing
