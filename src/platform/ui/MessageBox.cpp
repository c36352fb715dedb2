/*
 * Shows modal message boxes and gives back the chosen answer; error, warning, information and
 * confirm are short forms of show. answersOf turns the button set into an ordered list of answers,
 * from which the buttons, the default button and the Escape answer are all derived. An installed
 * responder takes the place of the window: it gets the request and its answer is returned, after a
 * check that the box offers it.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace norva::ui {

namespace {

// One responder for the whole program; while it is empty, show opens a real window.
MessageResponder& installedResponder()
{
    static MessageResponder responder;
    return responder;
}

// The order matters: it is the order in which buttons are added, and the first becomes the
// default. The list is never empty, which show relies on when it calls front().
std::vector<MessageAnswer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::OkCancel:
        return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    }
    return {MessageAnswer::Ok};
}

// What closing the window or Escape answers: Cancel when offered, else No, else OK.
MessageAnswer escapeAnswer(const std::vector<MessageAnswer>& answers)
{
    // Tried in order of preference: YesNoCancel gives Cancel, YesNo gives No, and a box with OK
    // alone gives Ok.
    for (auto preferred : {MessageAnswer::Cancel, MessageAnswer::No})
        if (std::find(answers.begin(), answers.end(), preferred) != answers.end())
            return preferred;
    return MessageAnswer::Ok;
}

// The role tells Qt where the platform's layout puts the button, so the order on screen may differ
// from that of answersOf.
QMessageBox::ButtonRole roleOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::AcceptRole;
    case MessageAnswer::Yes:
        return QMessageBox::YesRole;
    case MessageAnswer::No:
        return QMessageBox::NoRole;
    case MessageAnswer::Cancel:
        return QMessageBox::RejectRole;
    }
    return QMessageBox::AcceptRole;
}

// These names stay the same in every language, unlike the captions, so a button can be found by
// name whatever language is shown.
const char* objectNameOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Cancel:
        return "Cancel";
    }
    return "OK";
}

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Confirmation:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer MessageBox::show(MessageKind kind, const QString& text, MessageButtons buttons,
                               QWidget* parent, const QString& caption)
{
    const auto answers = answersOf(buttons);
    // A copy is called, so the responder may install another one while it runs.
    if (const MessageResponder responder = installedResponder()) {
        // The request carries the text and caption as the caller gave them: line breaks are not
        // changed, and an empty caption is not replaced by the title.
        const MessageAnswer answer = responder(MessageRequest{kind, text, buttons, caption});
        if (std::find(answers.begin(), answers.end(), answer) == answers.end())
            throw std::logic_error("the responder chose a button the message box does not have");
        return answer;
    }

    // Some of the system's texts break their lines with a bare carriage return.
    QString shown = text;
    // The pairs go first. Were single returns replaced first, "a\r\nb" would become "a\n\nb", with
    // an empty line between.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // Without a parent the active window is used, so the box is modal over what the user is
    // working in.
    QMessageBox box(iconOf(kind), caption.isEmpty() ? title(kind) : caption, shown,
                    QMessageBox::NoButton, parent ? parent : QApplication::activeWindow());
    box.setObjectName("MessageBox");
    // Links each button to its answer for the lookup after exec(). The box owns the buttons, so
    // the pointers are good only as long as it lives.
    std::vector<std::pair<QAbstractButton*, MessageAnswer>> pushButtons;
    for (auto answer : answers) {
        QPushButton* button = box.addButton(buttonCaption(answer), roleOf(answer));
        button->setObjectName(objectNameOf(answer));
        pushButtons.emplace_back(button, answer);
    }
    // The first button is the default one, as in the system's other dialogs.
    box.setDefaultButton(static_cast<QPushButton*>(pushButtons.front().first));
    const MessageAnswer onEscape = escapeAnswer(answers);
    // Set explicitly, so that Escape and closing the window count as a click on this button: in a
    // YesNo box, on No.
    for (const auto& [button, answer] : pushButtons)
        if (answer == onEscape)
            box.setEscapeButton(button);
    box.exec();
    // exec() does not return one of these answers for buttons added this way, so the clicked
    // button is looked up instead.
    for (const auto& [button, answer] : pushButtons)
        if (box.clickedButton() == button)
            return answer;
    // Reached when no button of the list was clicked, as when the box is closed from code; it
    // counts as Escape.
    return onEscape;
}

void MessageBox::error(const QString& text, QWidget* parent)
{
    show(MessageKind::Error, text, MessageButtons::Ok, parent);
}

void MessageBox::warning(const QString& text, QWidget* parent)
{
    show(MessageKind::Warning, text, MessageButtons::Ok, parent);
}

void MessageBox::information(const QString& text, QWidget* parent)
{
    show(MessageKind::Information, text, MessageButtons::Ok, parent);
}

bool MessageBox::confirm(const QString& text, QWidget* parent)
{
    // Escape or closing the window answers No here, so the result is true only for an explicit
    // Yes.
    return show(MessageKind::Confirmation, text, MessageButtons::YesNo, parent) ==
           MessageAnswer::Yes;
}

// Translated at each call, so a box opened after a change of language has its buttons in the new
// one.
QString MessageBox::buttonCaption(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return tr("OK");
    case MessageAnswer::Cancel:
        return tr("Cancelar");
    case MessageAnswer::Yes:
        return tr("Sim");
    case MessageAnswer::No:
        return tr("Não");
    }
    return {};
}

QString MessageBox::title(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return tr("Erro");
    case MessageKind::Warning:
        return tr("Aviso");
    case MessageKind::Information:
        return tr("Informação");
    case MessageKind::Confirmation:
        return tr("Confirmação");
    }
    return {};
}

// Returns the previous responder, so a caller can put it back afterwards; an empty one brings the
// real windows back.
MessageResponder MessageBox::setResponder(MessageResponder responder)
{
    return std::exchange(installedResponder(), std::move(responder));
}

} // namespace norva::ui
