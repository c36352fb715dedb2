/*
 * Runs the one long action of a parameter screen with the typed values already stored. A click on
 * B_Visualiza or B_Imprime goes through its wrapper to runAction, which writes the focused field,
 * checks m_BotaoClicado and then calls the screen's handler. The flag stays set for the whole
 * action, so a second click delivered meanwhile returns early. B_Sair skips that path and calls
 * B_SairClick directly.
 */
#include "TF_Print_Form5.h"

#include "EnterKeyNavigation.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "ui_TF_Print_Form5.h"

#include <QApplication>
#include <QFocusEvent>
#include <QStyle>
#include <QToolButton>

namespace norva::forms {

namespace {

QIcon glyph(const QWidget& form, const char* themeName, QStyle::StandardPixmap fallback)
{
    // The style's standard icon is the fallback when the icon theme has none of that name.
    return QIcon::fromTheme(QString::fromLatin1(themeName), form.style()->standardIcon(fallback));
}

// The data-aware control that holds the focused editor (itself, or a composite control around
// it), up to the form.
QObject* dataAwareControl(QWidget* focused, const QWidget* form)
{
    // The walk goes outwards and returns the innermost match, so a plain editor inside a composite
    // control resolves to the composite. The form itself is not tested.
    for (QWidget* w = focused; w != nullptr && w != form; w = w->parentWidget()) {
        if (dynamic_cast<ui::DataLink*>(w) != nullptr ||
            w->metaObject()->indexOfMethod("updateRecord()") >= 0)
            return w;
    }
    return nullptr;
}

} // namespace

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : TF_Global_Form5(parent), m_ui(std::make_unique<Ui::TF_Print_Form5>()),
      m_enterKey(new EnterKeyNavigation(this, EnterKeyNavigation::Memos::Exempt))
{
    m_ui->setupUi(this);
    m_ui->B_Visualiza->setIcon(
        glyph(*this, "document-print-preview", QStyle::SP_FileDialogContentsView));
    m_ui->B_Imprime->setIcon(glyph(*this, "document-print", QStyle::SP_DriveFDIcon));
    m_ui->B_Exportar->setIcon(glyph(*this, "document-export", QStyle::SP_DialogSaveButton));
    m_ui->B_Envia->setIcon(glyph(*this, "mail-send", QStyle::SP_ArrowForward));
    m_ui->B_Sair->setIcon(glyph(*this, "application-exit", QStyle::SP_DialogCloseButton));
    for (QToolButton* button :
         {m_ui->B_Visualiza, m_ui->B_Imprime, m_ui->B_Exportar, m_ui->B_Envia, m_ui->B_Sair})
        addToolButton(button);

    // Fixed border, system menu only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    connect(m_ui->B_Visualiza, &QToolButton::clicked, this,
            ui::guarded([this] { B_VisualizaWrapper(); }));
    connect(m_ui->B_Imprime, &QToolButton::clicked, this,
            ui::guarded([this] { B_ImprimeWrapper(); }));
    // B_Exportar and B_Envia get no connection here. The lambda calls the virtual B_SairClick, so
    // a screen's override is the one that runs.
    connect(m_ui->B_Sair, &QToolButton::clicked, this, ui::guarded([this] { B_SairClick(); }));
    TF_Print_Form5::retranslate();
}

TF_Print_Form5::~TF_Print_Form5() = default;

QToolButton* TF_Print_Form5::B_Visualiza() const
{
    return m_ui->B_Visualiza;
}

QToolButton* TF_Print_Form5::B_Imprime() const
{
    return m_ui->B_Imprime;
}

QToolButton* TF_Print_Form5::B_Exportar() const
{
    return m_ui->B_Exportar;
}

QToolButton* TF_Print_Form5::B_Envia() const
{
    return m_ui->B_Envia;
}

QToolButton* TF_Print_Form5::B_Sair() const
{
    return m_ui->B_Sair;
}

void TF_Print_Form5::FormCreate()
{
    QCoreApplication::processEvents();
    m_BotaoClicado = false;
}

void TF_Print_Form5::retranslate()
{
    TF_Global_Form5::retranslate();
    m_ui->retranslateUi(this);
}

void TF_Print_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Qt can send several show events to one window, so FormShow may run more than once.
    ui::guard([this] { FormShow(); });
}

void TF_Print_Form5::B_SairClick()
{
    close();
}

void TF_Print_Form5::B_VisualizaWrapper()
{
    runAction(&TF_Print_Form5::B_VisualizaClick);
}

void TF_Print_Form5::B_ImprimeWrapper()
{
    runAction(&TF_Print_Form5::B_ImprimeClick);
}

// The handlers are virtual, so calling through the base's member pointer still reaches the
// screen's override. The field is written before the flag is tested, so even an ignored click
// stores it.
void TF_Print_Form5::runAction(void (TF_Print_Form5::*action)())
{
    // The speed buttons never take the focus: the field being typed in writes its value
    // before the action reads it.
    writeFocusedField();
    if (m_BotaoClicado)
        return;
    m_BotaoClicado = true;
    try {
        (this->*action)();
    } catch (...) {
        // Without this reset a throwing action would leave the flag set, and every later click
        // would return at the check above.
        m_BotaoClicado = false;
        throw;
    }
    m_BotaoClicado = false;
}

void TF_Print_Form5::writeFocusedField()
{
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || focused->window() != this)
        focused = focusWidget(); // the window is not the active one: its last focused control
    if (focused == nullptr)
        return;
    // The record is updated before the focus goes, so exit handlers find the value already stored.
    if (QObject* control = dataAwareControl(focused, this)) {
        if (auto* link = dynamic_cast<ui::DataLink*>(control))
            link->updateRecord();
        else
            QMetaObject::invokeMethod(control, "updateRecord", Qt::DirectConnection);
    }
    if (focused->hasFocus()) {
        focused->clearFocus();
    } else {
        // Not the active window: the control is told it lost the focus, as leaving it does.
        QFocusEvent leaving(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(focused, &leaving);
    }
}

} // namespace norva::forms
