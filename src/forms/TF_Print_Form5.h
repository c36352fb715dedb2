#pragma once

#include "TF_Global_Form5.h"

#include <memory>

class QToolButton;

namespace Ui {
class TF_Print_Form5;
}

namespace norva::forms {

class EnterKeyNavigation;

// The base of the screens that take parameters and then run one long action (the file
// generators). B_Visualiza and B_Imprime run the screen's B_VisualizaClick and B_ImprimeClick
// through a wrapper that first writes the focused field, so that a value typed and not yet
// confirmed is the one the action reads, and that ignores a click arriving while the action
// runs (an action that processes window messages would otherwise start again). Keys are seen
// by the form first: Enter moves to the next control.
class TF_Print_Form5 : public TF_Global_Form5
{
    Q_OBJECT

public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);
    ~TF_Print_Form5() override;

    QToolButton* B_Visualiza() const;
    QToolButton* B_Imprime() const;
    QToolButton* B_Exportar() const;
    QToolButton* B_Envia() const;
    QToolButton* B_Sair() const;

    // What a click on B_Visualiza or B_Imprime does: the focused field is written, then the
    // screen's handler runs unless an action is already running. Errors propagate, the button
    // working again afterwards.
    void B_VisualizaWrapper();
    void B_ImprimeWrapper();
    // An action started by B_Visualiza or B_Imprime is running.
    bool BotaoClicado() const { return m_BotaoClicado; }

    // The screen's actions; empty in the base. A screen's own calls the base one first.
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}
    virtual void B_SairClick();

    // Writes what the focused control holds as leaving it would: a data-aware control (one
    // with an updateRecord() slot or invokable, or a ui::DataLink) stores its text in its
    // field, then the control loses the focus, so that plain editors confirm their text and
    // exit handlers run. A refusal propagates.
    void writeFocusedField();

protected:
    // While it lives the form takes no input: a key or click that a long generation's progress
    // lets through (F3, a lookup) would otherwise run a query inside its transaction.
    class InputsOff
    {
    public:
        explicit InputsOff(QWidget& form) : m_form(form), m_wasEnabled(form.isEnabled())
        {
            m_form.setEnabled(false);
        }
        ~InputsOff() { m_form.setEnabled(m_wasEnabled); }
        InputsOff(const InputsOff&) = delete;
        InputsOff& operator=(const InputsOff&) = delete;

    private:
        QWidget& m_form;
        bool m_wasEnabled;
    };

    // A screen's creation calls it: the window is painted before the creation goes on.
    void FormCreate();
    // When the form is shown; empty in the base.
    virtual void FormShow() {}

    void retranslate() override;
    void showEvent(QShowEvent* event) override;

private:
    void runAction(void (TF_Print_Form5::*action)());

    std::unique_ptr<Ui::TF_Print_Form5> m_ui;
    EnterKeyNavigation* m_enterKey;
    bool m_BotaoClicado = false;
};

} // namespace norva::forms
