#pragma once

#include "MessageRequest.h"

#include <QCoreApplication>

class QWidget;

namespace norva::ui {

// The system's message boxes: error, warning, information and confirmation, with the
// buttons "OK", "Sim", "Não" and "Cancelar" in the active language. While a responder is
// installed the boxes are not shown: the responder answers them.
class MessageBox
{
    Q_DECLARE_TR_FUNCTIONS(norva::ui::MessageBox)

public:
    // Shows the box modally over `parent` (the active window when none) and returns the
    // button chosen; closing the window counts as Cancel, else No, else OK. The caption is the
    // kind's title unless one is given.
    static MessageAnswer show(MessageKind kind, const QString& text, MessageButtons buttons,
                              QWidget* parent = nullptr, const QString& caption = {});

    static void error(const QString& text, QWidget* parent = nullptr);
    static void warning(const QString& text, QWidget* parent = nullptr);
    static void information(const QString& text, QWidget* parent = nullptr);
    // Confirmation with Yes and No; true for Yes.
    static bool confirm(const QString& text, QWidget* parent = nullptr);

    static QString buttonCaption(MessageAnswer answer);
    static QString title(MessageKind kind);

    // Installs a responder (an empty one shows the boxes again) and returns the one it
    // replaces.
    static MessageResponder setResponder(MessageResponder responder);
};

} // namespace norva::ui
