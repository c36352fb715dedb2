#pragma once

#include "platform/ui/Retranslating.h"

#include <QDialog>
#include <memory>

class QLabel;

namespace Ui {
class TF_Mensagem;
}

namespace norva::forms {

// The small window a long action shows while it runs: "Aguarde...", what is being done
// ("Gerando arquivo ECD") and a line telling how far it is. The user cannot close it; the
// action hides it when it ends, whatever the outcome.
class TF_Mensagem : public ui::Retranslating<QDialog>
{
    Q_OBJECT

public:
    explicit TF_Mensagem(QWidget* parent = nullptr);
    ~TF_Mensagem() override;

    // The task line (Label2) becomes "Gerando arquivo " followed by the kind of file ("ECD"), the
    // progress line is emptied, and the window is shown and painted at once.
    void mostra(const QString& tipoArquivo);
    // The same with the caller's caption and text ("Apuração Contábil", "Gerando arquivo
    // ECF...") in place of "Aguarde..." and the task line; both already translated. The defaults
    // come back with esconde().
    void mostra(const QString& caption, const QString& texto);
    // Hides the window when it is shown.
    void esconde();
    // The line under the message ("Bloco I: 1.200 registros").
    void setProgresso(const QString& texto);

    QLabel* waitLabel() const; // Label1, "Aguarde..."
    QLabel* taskLabel() const; // Label2, what is being done
    QLabel* LabelProgresso() const;

protected:
    void retranslate() override;
    // Esc and the window's own close do nothing: only the action ends the message.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void showNow();

    std::unique_ptr<Ui::TF_Mensagem> m_ui;
    QString m_tipoArquivo; // empty while no action runs
    QString m_caption;     // the caller's; empty: the default
    QString m_texto;
};

} // namespace norva::forms
