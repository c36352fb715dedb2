#pragma once

#include "ErrorHandlers.h"
#include "platform/ui/Retranslating.h"

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

class QMenu;
class QPlainTextEdit;

namespace Ui {
class TF_Erro;
}

namespace norva::db {
class Database;
}

namespace norva::shared {

// The library's error dialog: every error no screen handles ends in Translate, installed with
// ui::setErrorHandler. The user sees the database's wording of the raw message, asked in the
// session the connection component has when the error comes (the dialog is made at start-up,
// before the host's session exists); the raw text stays for support (the pop-up menu copies
// both). An error that a registered handler matches (ErrorHandlers) goes to that handler
// instead of the message.
class TF_Erro : public ui::Retranslating<QDialog>
{
    Q_OBJECT

public:
    explicit TF_Erro(db::Database& database, QWidget* parent = nullptr);
    ~TF_Erro() override;

    void Translate(std::exception_ptr error);
    // Closes the dialog with OK (the button, the menu's "Fechar" and Enter in the memo).
    void SpeedButton1Click();
    // Puts the shown and the technical message on the clipboard under their header lines.
    void Copiarinformaestcnicas1Click();

    // The raw message of the last error shown.
    const QString& sMensagemTecnica() const { return m_sMensagemTecnica; }
    QPlainTextEdit* messageMemo() const;                 // Memo1
    QMenu* messageMenu() const { return m_messageMenu; } // PopupMenu1, the memo's

    // How this dialog and the screens of the registered handlers are shown modally (QDialog::exec
    // unless set; tests answer without blocking). Returns the runner it replaces.
    ModalRunner setModalRunner(ModalRunner runner);

protected:
    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void showMessage(const QString& message);
    int runModal(QDialog& dialog);
    void paintPictures();

    std::unique_ptr<Ui::TF_Erro> m_ui;
    db::Database& m_database;
    QMenu* m_messageMenu = nullptr;
    QString m_sMensagemTecnica;
    ModalRunner m_runModal;
};

} // namespace norva::shared
