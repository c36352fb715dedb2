// Pictures of the base forms, the lookup dialog, a generator screen, the ECD generator and its
// progress window, drawn with sample data into <build>/screenshots, for people to look at.
#include "ModuleTestSupport.h"
#include "ecd/TF_ExportacaoECDProgress.h"
#include "ecd/TF_ExportacaoECD_90.h"
#include "forms/TF_DetailGrid5.h"
#include "forms/TF_EntryGrid5.h"
#include "forms/TF_Global_Form5.h"
#include "forms/TF_Mensagem.h"
#include "forms/TF_PesquisaGlobal5.h"
#include "forms/TF_Print_Form5.h"
#include "forms/TF_Single_Form5.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetGrid.h"
#include "shared/U_NORVA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace norva;
using norva::test::ModuleDatabaseTest;

namespace {

// The quoted aliases become the column names of the result, and they are what the lookup dialog is
// given to search by, such as "Classificação". Saldo is last, which the display hook in the lookup
// test relies on.
const char* const accountsSql =
    "select codigo_conta \"Código\", classificacao \"Classificação\", descricao \"Descrição\","
    " saldo \"Saldo\" from galeria_conta";

// A list of accounts over the sample chart, as a screen of the module derives it.
class ListaDeContas : public forms::TF_EntryGrid5
{
public:
    // The constructor only sets the query and builds the grid; the table becomes active when the
    // list is shown.
    explicit ListaDeContas(db::Connection& connection) : TF_EntryGrid5(connection)
    {
        setWindowTitle(QStringLiteral("Plano de Contas"));
        // The classification is text, so the order is that of strings: '1', '1.1', '1.1.1' and so
        // on, which puts each account after the group it belongs to.
        MainTable().setSql("select codigo_conta, classificacao, descricao, saldo"
                           " from galeria_conta order by classificacao");
        auto* layout = new QVBoxLayout(clientArea());
        layout->setContentsMargins(4, 4, 4, 4);
        auto* grid = new ui::DatasetGrid(clientArea());
        grid->setObjectName(QStringLiteral("cxGridContas"));
        // The four widths add up to 570, which fits in the minimum width of 620 given to the grid
        // below.
        grid->setColumns({{.field = "codigo_conta", .caption = "Código", .width = 70},
                          {.field = "classificacao", .caption = "Classificação", .width = 110},
                          {.field = "descricao", .caption = "Descrição", .width = 280},
                          {.field = "saldo", .caption = "Saldo", .format = ",0.00", .width = 110}});
        grid->setDataset(&MainTable());
        grid->setMinimumSize(620, 300); // the list's border is fixed: its contents size it
        layout->addWidget(grid);
    }
};

// The editor of one account of the list.
class DetalheDaConta : public forms::TF_DetailGrid5
{
public:
    // Receives the list's data source instead of a query of its own, so the edits show the record
    // on which the list stands.
    DetalheDaConta(QWidget* parent, ui::DataSource* source) : TF_DetailGrid5(parent)
    {
        setWindowTitle(QStringLiteral("Conta Contábil"));
        auto* form = new QFormLayout(clientArea());
        form->setContentsMargins(12, 12, 12, 12);
        const std::pair<const char*, const char*> fields[] = {
            {"Código", "codigo_conta"},
            {"Classificação", "classificacao"},
            {"Descrição", "descricao"},
            {"Saldo", "saldo"},
        };
        for (const auto& [caption, field] : fields) {
            auto* edit = new ui::DBEdit(clientArea());
            // The name is built from the field, for example DBE_saldo. Field names are plain
            // ASCII, while the captions below carry accents and are read as UTF-8.
            edit->setObjectName(QStringLiteral("DBE_") + QString::fromLatin1(field));
            edit->setDataSource(source, field);
            edit->setMinimumWidth(320);
            form->addRow(QString::fromUtf8(caption), edit);
        }
    }
};

// A file generator as the ECD screens derive it: the action is "Gerar Arquivo", printing hidden.
class GeradorDeArquivo : public forms::TF_Print_Form5
{
public:
    // Fills the screen with fixed sample values. Nothing is generated: the path and the dates are
    // there only to be drawn.
    GeradorDeArquivo()
    {
        setWindowTitle(QStringLiteral("Exportação ECD"));
        B_Visualiza()->setText(QStringLiteral("&Gerar Arquivo"));
        // The base form brings both buttons; the remaining one is relabelled to carry the screen's
        // single action.
        B_Imprime()->hide();
        auto* form = new QFormLayout(clientArea());
        form->setContentsMargins(12, 12, 12, 12);
        auto* empresa = new QLineEdit(QStringLiteral("1 - Comércio Norva Ltda"), clientArea());
        empresa->setReadOnly(true);
        form->addRow(QStringLiteral("Empresa"), empresa);
        auto* inicio = new QDateEdit(QDate(2024, 1, 1), clientArea());
        inicio->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        form->addRow(QStringLiteral("Data Inicial"), inicio);
        auto* fim = new QDateEdit(QDate(2024, 12, 31), clientArea());
        fim->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        form->addRow(QStringLiteral("Data Final"), fim);
        auto* arquivo = new QLineEdit(QStringLiteral("/tmp/ECD_2024.txt"), clientArea());
        arquivo->setMinimumWidth(340);
        form->addRow(QStringLiteral("Arquivo"), arquivo);
        // An empty label keeps the check box in the column of the fields, aligned with the edits
        // above it.
        form->addRow(QString(),
                     new QCheckBox(QStringLiteral("Gerar livro auxiliar"), clientArea()));
        // Called at the end, when the controls already exist and the buttons have their final
        // caption and visibility.
        FormCreate();
    }
};

// Each test builds one or more windows and passes them to save(). The assertions only check that a
// picture was written; how it looks is left to the person who opens it.
class Gallery : public ModuleDatabaseTest
{
protected:
    static void SetUpTestSuite()
    {
        ModuleDatabaseTest::SetUpTestSuite();
        // Creates the missing parent folders as well, and succeeds if the folder is already there.
        QDir().mkpath(SCREENSHOT_DIR);
        // A plain "create table" fails on an existing table, so the setup counts on a database
        // without galeria_conta. The user row, in contrast, may exist already and is then left as
        // it is.
        conn().exec("create table galeria_conta (codigo_conta integer primary key,"
                    " classificacao varchar(20), descricao varchar(60), saldo numeric(14,2));"
                    "insert into galeria_conta values"
                    " (1, '1', 'ATIVO', 1523400.15),"
                    " (2, '1.1', 'ATIVO CIRCULANTE', 812300.40),"
                    " (3, '1.1.1', 'Caixa Geral', 12500.00),"
                    " (4, '1.1.2', 'Bancos Conta Movimento', 356780.25),"
                    " (5, '1.1.3', 'Clientes', 443020.15),"
                    " (6, '2', 'PASSIVO', -987650.00),"
                    " (7, '2.1.1', 'Fornecedores', -402310.90),"
                    " (8, '2.1.2', 'Salários a Pagar', -85339.10),"
                    " (9, '3', 'PATRIMÔNIO LÍQUIDO', -535750.15),"
                    " (10, '3.1.1', 'Capital Social', -500000.00);"
                    "insert into norva.usuario (usuario, nome, no_insert, no_update, no_delete)"
                    " values (session_user, 'Galeria', 0, 0, 0) on conflict (usuario) do nothing");
    }

    // The pictures have fixed names, so each run replaces those of the run before.
    static QString file(const QString& name)
    {
        return QDir(SCREENSHOT_DIR).filePath(name + QStringLiteral(".png"));
    }

    static void save(QWidget& widget, const QString& name)
    {
        // A window already shown by the test or by a modal runner is drawn as it stands.
        if (!widget.isVisible())
            widget.show();
        // A fatal assertion here ends save() only, not the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        // Being exposed does not mean that everything is painted; the short wait runs the event
        // loop so that pending layout and paint events are handled before the grab.
        QTest::qWait(50);
        const QString path = file(name);
        // Removes the picture of an earlier run, which could otherwise pass for the new one in the
        // size check.
        QFile::remove(path);
        ASSERT_TRUE(widget.grab().save(path)) << path.toStdString();
        EXPECT_GT(QFile(path).size(), 0);
    }
};

TEST_F(Gallery, globalForm)
{
    forms::TF_Global_Form5 form;
    // An empty client area would shrink to nothing, so it gets a size to make the frame of the
    // form visible.
    form.clientArea()->setMinimumSize(480, 200);
    save(form, "TF_Global_Form5");
}

TEST_F(Gallery, singleForm)
{
    forms::TF_Single_Form5 form;
    form.setWindowTitle(QStringLiteral("Copiar Parametrização"));
    auto* layout = new QFormLayout(form.clientArea());
    layout->addRow(QStringLiteral("Apuração Destino"), new QLineEdit(form.clientArea()));
    form.resize(480, 180);
    save(form, "TF_Single_Form5");
}

TEST_F(Gallery, entryAndDetailGrids)
{
    ListaDeContas list(shared::dataBase());
    save(list, "TF_EntryGrid5");
    // Showing the list is what opened its table. The detail below needs an active table to have a
    // record to show.
    ASSERT_TRUE(list.MainTable().isActive());
    list.MainTable().moveTo(3);

    // Built after the list has moved, with the list as parent and its data source. The list is
    // declared first and is therefore destroyed last, so the source outlives the detail's edits.
    DetalheDaConta detail(&list, list.DS_MainTable());
    save(detail, "TF_DetailGrid5");
}

TEST_F(Gallery, lookupDialogWithASearch)
{
    forms::TF_PesquisaGlobal5 dialog(test::dataBaseComponent());
    // The dialog builds its columns from the query, without a number format. The hook takes them,
    // formats the last one, which is Saldo in accountsSql, and sets them again.
    dialog.setDisplayHook([](ui::DatasetGrid& grid) {
        std::vector<ui::GridColumn> columns = grid.model().columns();
        columns.back().format = ",0.00";
        grid.setColumns(columns);
    });
    // Stands in for the modal run: the dialog is filled, searched and drawn, and the runner
    // returns at once instead of waiting for a user. Rejected ends the lookup with no account
    // chosen.
    dialog.setModalRunner([&](QDialog& shown) {
        dialog.Word_Search()->setText(QStringLiteral("a"));
        dialog.findChild<QPushButton*>(QStringLiteral("B_Localiza"))->click();
        save(shown, "TF_PesquisaGlobal5");
        return int(QDialog::Rejected);
    });
    dialog.Open(accountsSql, 1, QStringLiteral("Classificação"),
                forms::TF_PesquisaGlobal5::PesquisaPalavra, forms::TF_PesquisaGlobal5::Contendo, 3);
    // The runner left the dialog visible. Hiding it lets the second run start from a hidden
    // window, which save() then shows anew.
    dialog.hide();

    // A second runner replaces the first, so the plain list is drawn without a search word under a
    // file name of its own.
    dialog.setModalRunner([&](QDialog& shown) {
        save(shown, "TF_PesquisaGlobal5_Lista");
        return int(QDialog::Rejected);
    });
    dialog.Open(accountsSql, 1, QStringLiteral("Código"), forms::TF_PesquisaGlobal5::Lista);
}

TEST_F(Gallery, generatorForm)
{
    GeradorDeArquivo form;
    save(form, "TF_Print_Form5");
}

TEST_F(Gallery, ecdGeneratorAndItsProgressWindow)
{
    // A head company keeping a summarized journal, with one branch; the session works in it.
    conn().exec("insert into norva_fis.empresa (codigo_empresa, razao_social,"
                " forma_escrituracao_sped) values (1, 'Comércio Norva Ltda', 'R'),"
                " (2, 'Norva Filial Campinas Ltda', 'G') on conflict do nothing;"
                "insert into norva_fis.filial (id_filial, codigo_empresa, codigo_empresa_filial,"
                " codigo_filial) values (1, 1, 2, 1) on conflict do nothing;"
                "update norva.usuario set todas_empresas = 'S' where usuario = session_user;"
                "call norva.pkg_norva_set_empresa(1)");
    {
        // The inner block destroys the screen before the progress window is shown, so the two are
        // never open together.
        ecd::TF_ExportacaoECD_90 screen(shared::dataBase());
        screen.show();
        // The dates go through the screen's own static setter instead of being set on the edits
        // directly.
        ecd::TF_ExportacaoECD_90::setDate(*screen.initialDateEdit(), QDate(2024, 1, 1));
        ecd::TF_ExportacaoECD_90::setDate(*screen.finalDateEdit(), QDate(2024, 12, 31));
        screen.orderEdit()->setText(QStringLiteral("12"));
        screen.natureBox(ecd::TF_ExportacaoECD_90::Nature::GeneralJournal)->setChecked(true);
        screen.EditCaminho()->setText(QStringLiteral("/home/contabilidade/ecd"));
        save(screen, "TF_ExportacaoECD_90");
    }
    forms::TF_Mensagem mensagem;
    mensagem.mostra(QStringLiteral("ECD"));
    // The text comes from the progress class itself, so the picture shows the wording the program
    // produces and not a copy kept here.
    mensagem.setProgresso(ecd::TF_ExportacaoECDProgress::progressText("I", 12480));
    save(mensagem, "TF_Mensagem");
    // The company was set for the session, which other tests of the suite share, so the choice is
    // taken back.
    conn().exec("call norva.pkg_norva_set_empresa(null)");
}

} // namespace
