#pragma once

#include "forms/TF_Single_Form5.h"
#include "platform/db/Dataset.h"
#include "platform/report/ListReport.h"

class QToolButton;

namespace norva::ui {
class DatasetGrid;
}

namespace norva::closing {

// The inconsistencies the server recorded for a failed on-line posting, listed and printed.
// The error dialog creates it, shows it only when there is something to show and releases it.
class TF_ProcessarContabilizacaoInconsistencia : public forms::TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_ProcessarContabilizacaoInconsistencia(db::Connection& connection,
                                                      QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Open from creation on, read only, ordered by date and kind.
    db::Dataset& Q_Inconsistencia() { return m_Q_Inconsistencia; }
    ui::DatasetGrid* inconsistenciesGrid() const { return m_grid; } // cxGrid1
    QToolButton* B_Imprime() const { return m_B_Imprime; }

    // The session company's name, and the day of display at both ends of the period.
    const QString& sEmpresaContabil() const { return m_sEmpresaContabil; }
    const QString& sPeriodoContabil() const { return m_sPeriodoContabil; }

    // "&Imprime": the report straight to the default printer; with no printer installed, a
    // PDF whose path the user is told.
    void B_ImprimeClick();
    // The report "Relação Inconsistências Contabilização" of the query's rows, with the whole
    // error description of each.
    report::ListReport Relatorio() const;

protected:
    void retranslate() override;

private:
    QToolButton* m_B_Imprime = nullptr;
    db::Dataset m_Q_Inconsistencia;
    ui::DatasetGrid* m_grid = nullptr;
    QString m_sEmpresaContabil;
    QString m_sPeriodoContabil;
};

} // namespace norva::closing
