/*
 * Shows an exception in a frameless dialog or hands it to the handler that claims it. Translate
 * looks for a registered handler first and otherwise calls showMessage, which asks the database to
 * word the raw text, falls back to a text of its own choice when the query fails, and fills the
 * memo. The dialog and the handlers' screens both open through runModal, so one installed runner
 * covers them all. The raw message is kept beside the shown one for the copy action.
 */
#include "TF_Erro.h"

#include "ErrorHandlers.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Statement.h"
#include "platform/ui/Guard.h"
#include "ui_TF_Erro.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QScreen>

namespace norva::shared {

namespace {

// A memo's lines as one text: each line followed by a line break, nothing when it is empty.
QString linesText(const QString& text)
{
    // A break already at the end is not doubled: "a" and "a\n" both give "a\n".
    if (text.isEmpty() || text.endsWith(QLatin1Char('\n')))
        return text;
    return text + QLatin1Char('\n');
}

QPixmap backgroundPicture(const QSize& size)
{
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QLinearGradient band(0, 0, 0, size.height());
    band.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    band.setColorAt(1, QColor(0x2e, 0x75, 0xb6));
    painter.fillRect(QRect(0, 0, 80, size.height()), band);
    painter.setPen(QColor(0x9d, 0xb3, 0xc8));
    // With a one-pixel pen drawRect reaches one pixel past the given size, so the size less one
    // keeps the right and bottom edges inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size - QSize(1, 1)));
    return picture;
}

QPixmap iconPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(QColor(0xc6, 0x28, 0x28));
    painter.drawEllipse(QRectF(3, 3, 42, 42));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(21.5, 11, 5, 18), 2, 2);
    painter.drawEllipse(QRectF(21, 32, 6, 6));
    return picture;
}

} // namespace

TF_Erro::TF_Erro(db::Database& database, QWidget* parent)
    : ui::Retranslating<QDialog>(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::TF_Erro>()), m_database(database)
{
    m_ui->setupUi(this);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);
    // This must follow setupUi, which creates the image labels; the background is drawn for the
    // size the dialog has at this moment.
    paintPictures();

    m_messageMenu = new QMenu(this);
    m_messageMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_messageMenu->addAction(m_ui->Copiarinformaestcnicas1);
    m_messageMenu->addAction(m_ui->Fechar1);

    // Enter closes the dialog while the memo has the focus.
    m_ui->Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // With the widget context the keys work only where the action has been added, hence the
    // addAction on the memo below.
    m_ui->Fechar1->setShortcutContext(Qt::WidgetShortcut);
    m_ui->Memo1->addAction(m_ui->Fechar1);

    connect(m_ui->SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(m_ui->Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    connect(m_ui->Copiarinformaestcnicas1, &QAction::triggered, this,
            ui::guarded([this] { Copiarinformaestcnicas1Click(); }));
    // A scroll area such as the memo reports this position in its viewport's coordinates, so the
    // viewport does the mapping; mapping from the memo itself would be off by its frame.
    connect(m_ui->Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        m_messageMenu->popup(m_ui->Memo1->viewport()->mapToGlobal(at));
    });
    retranslate();
}

// Defined here because the unique_ptr needs the complete Ui::TF_Erro to delete it, and the header
// only declares that type.
TF_Erro::~TF_Erro() = default;

QPlainTextEdit* TF_Erro::messageMemo() const
{
    return m_ui->Memo1;
}

void TF_Erro::retranslate()
{
    m_ui->retranslateUi(this);
}

void TF_Erro::paintPictures()
{
    m_ui->Image1->setPixmap(backgroundPicture(size()));
    m_ui->Image2->setPixmap(iconPicture());
}

void TF_Erro::showEvent(QShowEvent* event)
{
    // The dialog is centred again at each show, within the area that task bars and docks leave
    // free.
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
    ui::Retranslating<QDialog>::showEvent(event);
}

ModalRunner TF_Erro::setModalRunner(ModalRunner runner)
{
    return std::exchange(m_runModal, std::move(runner));
}

int TF_Erro::runModal(QDialog& dialog)
{
    return m_runModal ? m_runModal(dialog) : dialog.exec();
}

void TF_Erro::Translate(std::exception_ptr error)
{
    // A null pointer has to stop here, since ErrorFacts::of rethrows what it is given. A silent
    // abort reaches neither the handlers nor the memo.
    if (!error || ui::isSilentAbort(error))
        return;
    const ErrorFacts facts = ErrorFacts::of(error);
    // A family of errors an area handles itself is never shown as a message.
    if (const std::optional<ErrorHandler> handler = ErrorHandlers::instance().find(facts))
        handler->handle(facts, [this](QDialog& dialog) { return runModal(dialog); });
    else
        showMessage(facts.message);
}

void TF_Erro::showMessage(const QString& message)
{
    // Stored before the query, so the raw text can be copied whichever wording ends up in the
    // memo.
    m_sMensagemTecnica = message;
    QString shown;
    try {
        // Getting the connection belongs inside the try as well: if that fails, the user still
        // sees the original error. The message is bound as a parameter, so quotes in it cannot
        // break the SQL.
        db::Statement query(m_database.connection(),
                            "select norva.pkg_erro_mensagem_erro(:mensagem) as mensagem");
        query.setParam("mensagem", message.toStdString());
        shown = QString::fromStdString(query.scalar().toText());
    } catch (const db::DatabaseError& e) {
        // The server cannot word it: with the session lost the user is told so, otherwise
        // the raw text is all there is.
        shown = e.isConnectionFailure()
                    ? tr("A conexão com o banco de dados foi perdida. Feche o sistema e entre "
                         "novamente.")
                    : message;
    } catch (...) {
        // The lookup's own failure (no session to ask in yet, say) must not take the user's
        // error's place.
        shown = message;
    }
    m_ui->Memo1->setPlainText(shown);
    // An error raised while the dialog is up only changes its text.
    if (!isVisible())
        runModal(*this);
}

void TF_Erro::SpeedButton1Click()
{
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // Each entry gets a line break in the loop below. The shown text already ends in one and an
    // empty entry follows it, so two blank lines separate it from the technical header.
    const QStringList entries{
        tr("****** Mensagem Exibida ******"),
        linesText(m_ui->Memo1->toPlainText()),
        QString(),
        tr("****** Mensagem Técnica ******"),
        m_sMensagemTecnica,
    };
    QString text;
    for (const QString& entry : entries)
        text += entry + QLatin1Char('\n');
    QGuiApplication::clipboard()->setText(text);
}

} // namespace norva::shared
