#pragma once

#include "forms/TF_DetailGrid5.h"

#include <memory>

class QToolButton;

namespace Ui {
class TF_ApuracaoContabilEmpresaConsolidada;
}

namespace norva::db {
class Connection;
}

namespace norva::ui {
class DataSource;
class DBCalcEdit;
class DBDateEdit;
class DBEdit;
} // namespace norva::ui

namespace norva::closing {

// "Detalhes da Empresa Consolidada": one consolidated company of a closing, the current row of
// the consolidation page's companies. Only a new row takes a company, found among the head
// companies; the closing's rules for storing it are the companies' own before-post event.
class TF_ApuracaoContabilEmpresaConsolidada : public forms::TF_DetailGrid5
{
    Q_OBJECT

public:
    TF_ApuracaoContabilEmpresaConsolidada(db::Connection& connection, ui::DataSource* companies,
                                          QWidget* parent = nullptr);
    ~TF_ApuracaoContabilEmpresaConsolidada() override;

    // The search of a head company (button or F3), only while the row is being changed.
    void btnPesquisaEmpresaClick();
    // Leaving the code: a code above 0 must be a head company, whose name and document the
    // row takes; else the message, and the focus stays.
    void edtCodigoEmpresaExit();

    void B_NovoClick() override;
    void B_GravaClick() override;

    ui::DBEdit* edtCodigoEmpresa() const;
    QToolButton* btnPesquisaEmpresa() const;
    ui::DBEdit* edtRazaoSocial() const;
    ui::DBEdit* edtCNPJ() const;
    ui::DBDateEdit* edtDataInicial() const;
    ui::DBDateEdit* edtDataFinal() const;
    ui::DBCalcEdit* edtParticipacao() const;
    ui::DBCalcEdit* edtConsolidacao() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void retranslate() override;

private:
    bool editing() const;
    // What the code edit holds is stored and its exit run before a save; a refusal stops it.
    void leaveCodeEdit();

    std::unique_ptr<Ui::TF_ApuracaoContabilEmpresaConsolidada> m_ui;
    db::Connection& m_connection;
    ui::DataSource* m_companies;
    bool m_exitDone = false; // the exit already ran for the save under way
};

} // namespace norva::closing
