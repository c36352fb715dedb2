// HabilitaControle of U_NORVA: data-entry controls switched between editable and read-only.
#include "U_NORVA.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace norva::shared {

namespace {

using Kinds = QHash<QByteArray, ControlKind>;

// Matched on the exact class: a subclass is another kind of control and is left alone. The
// data-aware controls keep the names the screens' controls are written with.
Kinds& knownClasses()
{
    static Kinds kinds{
        {"QLineEdit", ControlKind::Edit},
        {"QPlainTextEdit", ControlKind::Memo},
        {"QTextEdit", ControlKind::Memo},
        {"QDateEdit", ControlKind::DateEdit},
        {"norva::ui::DBEdit", ControlKind::DBEdit},
        {"norva::ui::DBMemo", ControlKind::DBMemo},
        {"norva::ui::DBDateEdit", ControlKind::PackDBDateEdit},
        {"norva::ui::DBLookupComboBox", ControlKind::DBLookupComboBox},
        {"norva::ui::DBPlainDateEdit", ControlKind::DBDateEdit},
        {"norva::ui::DBCalcEdit", ControlKind::DBCalcEdit},
        {"norva::ui::DBComboBox", ControlKind::DBComboBox},
        {"norva::ui::DBRichMemo", ControlKind::PackDBMemo},
    };
    return kinds;
}

bool isPlainOrDataAwareMemo(ControlKind kind)
{
    return kind == ControlKind::Memo || kind == ControlKind::DBMemo;
}

void setReadOnly(QWidget* control, bool readOnly)
{
    // QLineEdit, the text edits and the spin boxes (date edits) all declare it.
    if (control->metaObject()->indexOfProperty("readOnly") >= 0)
        control->setProperty("readOnly", readOnly);
}

void setTabStop(QWidget* control, bool tabStop)
{
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void setBackground(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    control->setPalette(palette);
}

QColor menuColour()
{
    return QApplication::palette("QMenu").color(QPalette::Window);
}

} // namespace

std::optional<ControlKind> registerControlClass(QByteArrayView className, ControlKind kind)
{
    const QByteArray name = className.toByteArray();
    std::optional<ControlKind> previous;
    if (const auto it = knownClasses().constFind(name); it != knownClasses().constEnd())
        previous = *it;
    knownClasses().insert(name, kind);
    return previous;
}

std::optional<ControlKind> controlKindOf(const QWidget* control)
{
    if (!control)
        return std::nullopt;
    const auto it = knownClasses().constFind(QByteArray(control->metaObject()->className()));
    if (it == knownClasses().constEnd())
        return std::nullopt;
    return *it;
}

void HabilitaControle(QWidget* control, bool habilitar)
{
    const std::optional<ControlKind> kind = controlKindOf(control);
    if (!kind)
        return;
    const bool packMemo = *kind == ControlKind::PackDBMemo;
    if (habilitar) {
        if (!packMemo) {
            control->setEnabled(true);
            setTabStop(control, true);
        }
        setReadOnly(control, false);
        setBackground(control, Qt::white);
    } else {
        // The enabled state stays; memos keep a tab stop so their text can still be scrolled
        // and copied from the keyboard.
        setReadOnly(control, true);
        if (isPlainOrDataAwareMemo(*kind))
            setTabStop(control, true);
        else if (!packMemo)
            setTabStop(control, false);
        setBackground(control, menuColour());
    }
}

} // namespace norva::shared
