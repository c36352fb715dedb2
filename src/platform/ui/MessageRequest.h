#pragma once

#include <QString>
#include <functional>

namespace norva::ui {

enum class MessageKind
{
    Error,
    Warning,
    Information,
    Confirmation,
};

enum class MessageButtons
{
    Ok,
    OkCancel,
    YesNo,
    YesNoCancel,
};

enum class MessageAnswer
{
    Ok,
    Cancel,
    Yes,
    No,
};

// One message box as asked for: what a responder sees instead of the dialog.
struct MessageRequest
{
    MessageKind kind = MessageKind::Information;
    QString text;
    MessageButtons buttons = MessageButtons::Ok;
    // The window's caption; empty: the kind's own (MessageBox::title).
    QString caption{};
};

// Answers a message box without showing it (headless tests, scripted runs).
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;

} // namespace norva::ui
