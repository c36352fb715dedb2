#pragma once

#include "forms/TF_Single_Form5.h"

class QPlainTextEdit;
class QToolButton;

namespace norva::closing {

// Asks why an entry of an earlier period is reported with a closing: the reason is free text
// of any length and may be left empty. "&Confirmar" accepts, the exit button "&Cancelar" (or
// the window's own close) rejects.
class TF_MotivoLancamentoExtemporaneo : public forms::TF_Single_Form5
{
    Q_OBJECT

public:
    explicit TF_MotivoLancamentoExtemporaneo(QWidget* parent = nullptr);
    ~TF_MotivoLancamentoExtemporaneo() override;

    QToolButton* btnConfirmar() const { return m_btnConfirmar; }
    QPlainTextEdit* Memo1() const { return m_Memo1; }
    QString motivo() const;

    void B_SairClick() override;
    void btnConfirmarClick();

protected:
    void retranslate() override;

private:
    QToolButton* m_btnConfirmar;
    QPlainTextEdit* m_Memo1;
};

} // namespace norva::closing
