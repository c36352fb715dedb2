/*
 * Plays a script of user steps on the program's live windows with simulated mouse and keyboard
 * input, then closes the windows and gives an exit status. The whole script is checked while it is
 * parsed, and start sets off a chain of timer turns. A turn tries the step at m_next: if its
 * widget or text is not there yet, a later turn tries again until patience runs out. A step that
 * can act moves m_next on and books the next turn before it sends input, because that input may
 * open a modal loop. Failure and the end of the script both switch the turns to closing windows.
 */
#include "HostDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace norva::host {

namespace {

// A person's pace: long enough for the windows to lay out and paint between steps.
constexpr int kTurnMs = 25;
// How long a step waits for its widget, window or text before it fails.
constexpr qint64 kPatienceMs = 5000;
// How long the windows get to close at the end before the program gives up on them.
constexpr qint64 kClosingMs = 10000;
// Upper limit parse sets on a wait step; 60000 itself is accepted.
constexpr int kLongestWaitMs = 60000;

// What must follow a verb. It decides how parse splits the rest of the line and which empty parts
// it refuses.
enum class Needs
{
    Nothing,
    Widget,         // target only
    WidgetAndText,  // target and an argument
    WidgetMaybeText // target, argument optional
};

// Verbs that name no widget (answer, file, shot, wait) fall through to Nothing, and parse then
// keeps the whole rest of the line as the argument, so a path with spaces stays in one piece. An
// unknown verb would land there too, which is why parse asks knownVerb first.
Needs needsOf(const QString& verb)
{
    if (verb == QLatin1String("click"))
        return Needs::Widget;
    if (verb == QLatin1String("dclick"))
        return Needs::WidgetMaybeText;
    if (verb == QLatin1String("type") || verb == QLatin1String("expect"))
        return Needs::WidgetMaybeText; // typing or expecting an empty text is allowed
    if (verb == QLatin1String("page") || verb == QLatin1String("cell"))
        return Needs::WidgetAndText;
    return Needs::Nothing;
}

// A verb added here needs its branch in play as well, and in needsOf if it names a widget: play
// treats whatever it does not recognise as typing.
bool knownVerb(const QString& verb)
{
    static const QStringList verbs = {QStringLiteral("click"),  QStringLiteral("dclick"),
                                      QStringLiteral("type"),   QStringLiteral("page"),
                                      QStringLiteral("answer"), QStringLiteral("file"),
                                      QStringLiteral("expect"), QStringLiteral("shot"),
                                      QStringLiteral("wait"),   QStringLiteral("cell")};
    return verbs.contains(verb);
}

// Key by key, as a keyboard sends them: a letter with no key of its own (an accented one on a
// plain layout) arrives as a key event carrying just its text.
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Where a person clicks a widget: a check box or radio button on its box (a wide one takes no
// click in the empty space after its text), anything else in its middle.
QPoint clickPoint(QWidget* widget)
{
    const bool check = qobject_cast<QCheckBox*>(widget) != nullptr;
    if (!check && qobject_cast<QRadioButton*>(widget) == nullptr)
        return widget->rect().center();
    // The style works out where the indicator lies from the rectangle, direction and state in the
    // option, so these are copied from the widget first.
    QStyleOptionButton option;
    option.initFrom(widget);
    return widget->style()
        ->subElementRect(check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator,
                         &option, widget)
        .center();
}

// Lets a script write captions as they are read: "&Save" is compared as "Save".
QString withoutMnemonics(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// What the user reads in the widget.
QString shownText(const QWidget* widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return withoutMnemonics(button->text());
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        return withoutMnemonics(tabs->tabText(tabs->currentIndex()));
    // With no option checked, or no radio buttons inside, the group falls back to its title.
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        // A radio group reads as the option chosen.
        for (const QRadioButton* option : group->findChildren<QRadioButton*>())
            if (option->isChecked())
                return withoutMnemonics(option->text());
        return group->title();
    }
    if (widget->isWindow())
        return widget->windowTitle();
    // A widget without a text property reads as empty here, so an expect with no text matches it.
    return widget->property("text").toString();
}

// The visible windows, the active modal one first, then the active one, then the others with
// the latest opened first.
QList<QWidget*> windowsInOrder()
{
    QList<QWidget*> windows;
    // A window counts once the display shows it: a person cannot act on it before, and the
    // code that prepares it runs until then.
    const auto add = [&windows](QWidget* window) {
        // The two calls for active windows may pass null. The contains test keeps a window at its
        // first place, so the modal one stays in front when the full list brings it up again.
        if (window != nullptr && window->isVisible() && window->windowHandle() != nullptr &&
            window->windowHandle()->isExposed() && !windows.contains(window))
            windows << window;
    };
    add(QApplication::activeModalWidget());
    add(QApplication::activeWindow());
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        add(*it);
    return windows;
}

// Searches all levels below root and passes over hidden matches, such as a widget of the same name
// on a tab page that is not in front. The root itself is taken without a visibility test: find
// passes in only windows or widgets already known to be visible.
QWidget* visibleNamed(QWidget* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    for (QWidget* child : root->findChildren<QWidget*>(name))
        if (child->isVisible())
            return child;
    return nullptr;
}

// Sets number to -1 for text that is not a number, since toInt alone would leave 0, which is a
// valid page index.
QString numberOrText(const QString& text, int* number)
{
    bool ok = false;
    *number = text.toInt(&ok);
    if (!ok)
        *number = -1;
    return text;
}

// The grid a step names: the view itself or the one a grid widget wraps. A list of choices
// holds a view of its own and is no grid, nor is a window or page with grids inside.
QAbstractItemView* gridOf(QWidget* widget)
{
    if (auto* view = qobject_cast<QAbstractItemView*>(widget))
        return view;
    if (qobject_cast<QComboBox*>(widget) != nullptr)
        return nullptr;
    // Only direct children count, so a page holding a grid further down is read by shownText
    // instead.
    return widget->findChild<QAbstractItemView*>(QString(), Qt::FindDirectChildrenOnly);
}

// A row by its number from 1, or the first row showing the text in one of its cells; no text
// is the first row. Invalid when there is none.
QModelIndex rowOf(const QAbstractItemModel* model, const QString& text)
{
    // A number wins over text: "2" means the second row (index 1), even if some cell shows a 2.
    // Only text that is not a positive number is searched for, row by row, and it must equal the
    // whole cell.
    int number = -1;
    const QString wanted = numberOrText(text.trimmed(), &number);
    if (wanted.isEmpty())
        return model->index(0, 0);
    if (number > 0)
        return model->index(number - 1, 0);
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
            if (model->index(row, column).data(Qt::DisplayRole).toString() == wanted)
                return model->index(row, 0);
    return {};
}

// The column under a caption, -1 when the grid has none.
int columnOf(const QAbstractItemModel* model, const QString& caption)
{
    // The caption must match exactly, including case; with two equal captions the leftmost column
    // is used.
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == caption)
            return c;
    return -1;
}

} // namespace

// Checks all lines before returning, and the first bad one throws, so no step of a faulty script
// gets played. What depends on the live windows, such as whether a target is a grid, can only be
// checked when the step plays.
std::vector<DriveStep> HostDriver::parse(const QString& script)
{
    std::vector<DriveStep> steps;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        DriveStep step;
        // Blank and comment lines count too, so the number matches what a text editor shows.
        step.line = static_cast<int>(i + 1);
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        step.verb = line.left(space < 0 ? line.size() : space);
        const QString rest = space < 0 ? QString() : line.mid(space + 1).trimmed();
        const QString where = QStringLiteral("line %1: ").arg(step.line);
        if (!knownVerb(step.verb))
            throw DriveFailure(
                (where + QStringLiteral("unknown step '%1'").arg(step.verb)).toStdString());
        const Needs needs = needsOf(step.verb);
        if (needs == Needs::Nothing) {
            step.argument = rest;
        } else {
            // "type edName Ana Maria" gives the target edName and the argument "Ana Maria". Only
            // one space is dropped after the target, so further leading spaces belong to the text;
            // trailing ones went with the trim of the line.
            const qsizetype gap = rest.indexOf(QLatin1Char(' '));
            step.target = rest.left(gap < 0 ? rest.size() : gap);
            step.argument = gap < 0 ? QString() : rest.mid(gap + 1);
        }
        const bool noTarget = needs != Needs::Nothing && step.target.isEmpty();
        // A wait without a number is let through here because the check below gives it a more
        // helpful message.
        const bool noArgument = step.argument.isEmpty() &&
                                (needs == Needs::WidgetAndText ||
                                 (needs == Needs::Nothing && step.verb != QLatin1String("wait")));
        if (noTarget || noArgument)
            throw DriveFailure(
                (where + QStringLiteral("'%1' is incomplete").arg(line)).toStdString());
        if (step.verb == QLatin1String("wait")) {
            bool ok = false;
            const int ms = step.argument.toInt(&ok);
            if (!ok || ms < 0 || ms > kLongestWaitMs)
                throw DriveFailure(
                    (where +
                     QStringLiteral("wait takes milliseconds from 0 to %1").arg(kLongestWaitMs))
                        .toStdString());
        }
        // Caught here rather than in cellStep, which splits at the bar and relies on there being
        // one.
        if (step.verb == QLatin1String("cell") && !step.argument.contains(QLatin1Char('|')))
            throw DriveFailure((where + QStringLiteral("cell takes a column's caption, '|' and the "
                                                       "text typed, not '%1'")
                                            .arg(step.argument))
                                   .toStdString());
        // answerStep looks the button up by this word as its object name, so the spelling and case
        // must be exact.
        if (step.verb == QLatin1String("answer") &&
            !QStringList{"Yes", "No", "OK", "Cancel"}.contains(step.argument))
            throw DriveFailure(
                (where +
                 QStringLiteral("answer takes Yes, No, OK or Cancel, not '%1'").arg(step.argument))
                    .toStdString());
        steps.push_back(step);
    }
    return steps;
}

// The script is read as UTF-8, so accented captions and texts can be compared with what the
// widgets show.
std::vector<DriveStep> HostDriver::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DriveFailure(
            QStringLiteral("cannot read the drive script %1").arg(path).toStdString());
    return parse(QString::fromUtf8(file.readAll()));
}

HostDriver::HostDriver(std::vector<DriveStep> steps, QObject* parent)
    : QObject(parent), m_steps(std::move(steps))
{
}

// Returns at once: the steps run from timers, so nothing plays until an event loop runs.
void HostDriver::start()
{
    m_waiting.start();
    schedule(kTurnMs);
}

// Gives the exit status: 0 if the steps were played, 1 after a failure or if steps are left. A
// step whose own action closed the last window is not reported, because proceed had already moved
// m_next past it. After a failure the status is already 1, so no second message is printed.
int HostDriver::finish()
{
    if (m_status == 0 && m_next < m_steps.size()) {
        std::cerr << "norva-host: line " << m_steps[m_next].line
                  << ": the windows closed before this step\n";
        m_status = 1;
    }
    m_closing = true; // no turn plays a step any more
    return m_status;
}

// The driver is the timer's context object, so a turn still pending when the driver is destroyed
// is dropped instead of running on a dead object.
void HostDriver::schedule(int milliseconds)
{
    QTimer::singleShot(milliseconds, this, [this] { turn(); });
}

// One beat of the driver. The order of the checks matters: closing comes before everything, and a
// waiting file dialog is answered before the next step, since the dialog blocks the other windows.
// Turns can nest: a click that opens a modal window keeps its turn on the stack while that
// window's loop runs the following ones.
void HostDriver::turn()
{
    if (m_closing) {
        closeWindows();
        return;
    }
    // No schedule here: answerFileDialog has already booked the next turn.
    if (m_fileAnswer && answerFileDialog()) {
        m_fileAnswer.reset();
        m_waiting.restart();
        return;
    }
    // The step after a file step is let through, since it is the one that opens the dialog; the
    // one after that is held back. With the file step at index 3, m_fileAnswerStep is 5: step 4
    // plays, step 5 waits for the dialog, and the message takes its line from index 5 - 2 = 3.
    if (m_fileAnswer && m_next >= m_fileAnswerStep) {
        if (m_waiting.elapsed() > kPatienceMs) {
            fail(QStringLiteral("line %1: no file dialog opened to take %2")
                     .arg(m_steps[m_fileAnswerStep - 2].line)
                     .arg(*m_fileAnswer));
            return;
        }
        schedule(kTurnMs);
        return;
    }
    // The script is over, so the same turns now close the windows and let the host's loops end.
    if (m_next >= m_steps.size()) {
        m_closing = true;
        m_closingFor.start();
        schedule(0);
        return;
    }
    const DriveStep step = m_steps[m_next];
    Outcome outcome = Outcome::NotYet;
    try {
        outcome = play(step);
    } catch (const DriveFailure& failure) {
        fail(QStringLiteral("line %1: %2").arg(step.line).arg(QString::fromUtf8(failure.what())));
        return;
    }
    // The step has booked the next turn through proceed. After a click that opened a modal window,
    // many later steps may have played by the time control gets back here.
    if (outcome != Outcome::NotYet)
        return;
    if (m_waiting.elapsed() > kPatienceMs) {
        // The reason the step itself noted is the most exact one. Without it, nothing was found to
        // act on: a message box for answer, a widget for the others.
        const QString what =
            !m_lastMismatch.isEmpty() ? m_lastMismatch
            : step.verb == QLatin1String("answer")
                ? QStringLiteral("no message box is showing")
                : QStringLiteral("no usable widget '%1' in a visible window").arg(step.target);
        // The four texts go into a single arg call so that a '%1' inside a typed text is not
        // replaced in turn. An empty argument leaves a gap before the colon, which the last two
        // calls remove: "click btnSave : ..." becomes "click btnSave: ...".
        fail(QStringLiteral("line %1: %2 %3 %4: %5")
                 .arg(step.line)
                 .arg(step.verb, step.target, step.argument, what)
                 .simplified()
                 .replace(QStringLiteral(" :"), QStringLiteral(":")));
        return;
    }
    schedule(kTurnMs);
}

// Marks the current step as played and books the next turn. Each path that returns Done goes
// through here once.
void HostDriver::proceed(int delayMs)
{
    // Before the action: the action may open a modal loop, where the next turns must run.
    ++m_next;
    m_lastMismatch.clear();
    m_waiting.restart();
    schedule(delayMs);
}

// Carries out one step if it can be done now. NotYet means nothing was played and turn may try
// again; DriveFailure means waiting would not help. The steps that need no target widget come
// first, the others share the lookup.
HostDriver::Outcome HostDriver::play(const DriveStep& step)
{
    if (step.verb == QLatin1String("wait")) {
        proceed(step.argument.toInt());
        return Outcome::Done;
    }
    if (step.verb == QLatin1String("file")) {
        m_fileAnswer = step.argument;
        // m_next still points at this file step, so this is the index two further on, the first
        // step that must not play before the dialog is answered.
        m_fileAnswerStep = m_next + 2;
        proceed(kTurnMs);
        return Outcome::Done;
    }
    if (step.verb == QLatin1String("answer"))
        return answerStep(step);
    if (step.verb == QLatin1String("shot")) {
        shotStep(step);
        return Outcome::Done;
    }
    // Drops the reason noted on an earlier try, so that a failure reports what is wrong now.
    m_lastMismatch.clear();
    QWidget* widget = find(step.target);
    if (widget == nullptr)
        return Outcome::NotYet;
    // Comes before the enabled test, because a disabled field can still be read.
    if (step.verb == QLatin1String("expect"))
        return expectStep(step, widget);
    if (!widget->isEnabled()) {
        m_lastMismatch = QStringLiteral("'%1' stays disabled").arg(step.target);
        return Outcome::NotYet;
    }
    if (step.verb == QLatin1String("click")) {
        proceed(kTurnMs);
        QTest::mouseClick(widget, Qt::LeftButton, {}, clickPoint(widget));
        return Outcome::Done;
    }
    if (step.verb == QLatin1String("dclick"))
        return doubleClickStep(step, widget);
    if (step.verb == QLatin1String("page"))
        return pageStep(step, widget);
    if (step.verb == QLatin1String("cell"))
        return cellStep(step, widget);
    return typeStep(widget, step.argument);
}

// A target is a widget's object name, or "window/widget" to choose between equal names:
// "dlgEdit/btnOk" looks for btnOk only inside dlgEdit. The part before the slash may also name a
// visible container within a window. Without it, the order of the windows decides, so the active
// modal one is searched first.
QWidget* HostDriver::find(const QString& target) const
{
    const qsizetype slash = target.indexOf(QLatin1Char('/'));
    const QString windowName = slash < 0 ? QString() : target.left(slash);
    const QString name = slash < 0 ? target : target.mid(slash + 1);
    for (QWidget* window : windowsInOrder()) {
        QWidget* root = window;
        if (!windowName.isEmpty()) {
            root = visibleNamed(window, windowName);
            if (root == nullptr)
                continue;
        }
        if (QWidget* found = visibleNamed(root, name))
            return found;
    }
    return nullptr;
}

// On a grid, or a widget with one at any depth, double-clicks the first column of the row named by
// the argument; on anything else it double-clicks the middle. A missing row is waited for, since
// the grid may still be loading.
HostDriver::Outcome HostDriver::doubleClickStep(const DriveStep& step, QWidget* widget)
{
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    if (view == nullptr)
        view = widget->findChild<QAbstractItemView*>();
    if (view == nullptr) {
        // Not a grid: a double click on the widget itself.
        proceed(kTurnMs);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, widget->rect().center());
        return Outcome::Done;
    }
    const QAbstractItemModel* model = view->model();
    if (model == nullptr)
        return Outcome::NotYet;
    const QModelIndex index = rowOf(model, step.argument);
    if (!index.isValid()) {
        m_lastMismatch = QStringLiteral("the grid has no row %1").arg(step.argument.trimmed());
        return Outcome::NotYet;
    }
    // The scroll has to come first: visualRect depends on the scroll position, and it is given in
    // the viewport's coordinates, which is why the clicks go to the viewport and not to the view.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    proceed(kTurnMs);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    return Outcome::Done;
}

HostDriver::Outcome HostDriver::typeStep(QWidget* widget, const QString& text)
{
    // Keys go where a person's would: the field's window has to be the active one.
    QWidget* window = widget->window();
    if (QApplication::activeWindow() != window) {
        // Activation may take effect only after events are processed, so the step gives up this
        // turn and checks again on the next one.
        window->activateWindow();
        m_lastMismatch =
            QStringLiteral("its window '%1' does not become active").arg(window->objectName());
        return Outcome::NotYet;
    }
    proceed(kTurnMs);
    widget->setFocus(Qt::MouseFocusReason);
    // A list of choices takes the letters as a search: nothing is cleared before them.
    if (qobject_cast<QComboBox*>(widget) == nullptr ||
        qobject_cast<QComboBox*>(widget)->isEditable())
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    // The old text is selected at this point and the first key typed replaces it. Empty text sends
    // no key, so Delete has to clear the field.
    if (text.isEmpty())
        QTest::keyClick(widget, Qt::Key_Delete);
    else
        typeText(widget, text);
    // Leaving the field by Tab makes it finish the edit, as it would for a person.
    QTest::keyClick(widget, Qt::Key_Tab);
    return Outcome::Done;
}

// Types into one cell of the current row. A wrong target, an unknown column or a column that is
// not editable fails at once, while a missing current row or an inactive window is waited for.
HostDriver::Outcome HostDriver::cellStep(const DriveStep& step, QWidget* widget)
{
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    if (view == nullptr)
        view = widget->findChild<QAbstractItemView*>();
    if (view == nullptr || view->model() == nullptr)
        throw DriveFailure(QStringLiteral("'%1' is not a grid").arg(step.target).toStdString());
    // Split at the first bar only, so the text may hold more of them: "Code|A|B" types "A|B" under
    // Code.
    const qsizetype bar = step.argument.indexOf(QLatin1Char('|'));
    const QString caption = step.argument.left(bar);
    const QString text = step.argument.mid(bar + 1);
    const QAbstractItemModel* model = view->model();
    const int column = columnOf(model, caption);
    if (column < 0)
        throw DriveFailure(
            QStringLiteral("'%1' has no column '%2'").arg(step.target, caption).toStdString());
    // The row being worked on: the one a person just inserted or picked.
    const int row = view->currentIndex().row();
    // A view with no current index gives row -1.
    if (row < 0) {
        m_lastMismatch = QStringLiteral("the grid has no current row");
        return Outcome::NotYet;
    }
    QWidget* window = view->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        m_lastMismatch =
            QStringLiteral("its window '%1' does not become active").arg(window->objectName());
        return Outcome::NotYet;
    }
    const QModelIndex index = model->index(row, column);
    if (!(model->flags(index) & Qt::ItemIsEditable))
        throw DriveFailure(
            QStringLiteral("the column '%1' cannot be typed into").arg(caption).toStdString());
    view->scrollTo(index);
    proceed(kTurnMs);
    // A click on the cell, F2 to open its editor, the text, and Enter to write it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    // The editor is whatever holds the focus after F2, and it must lie inside the view; otherwise
    // the text would go to some other field. proceed has already run here, but turn kept its own
    // copy of the step, so the message still names the right line.
    if (editor == nullptr || editor == view || !view->isAncestorOf(editor))
        throw DriveFailure(
            QStringLiteral("the cell '%1' opens no editor").arg(caption).toStdString());
    // A list of choices takes the letters as a search: nothing is cleared before them.
    if (qobject_cast<QComboBox*>(editor) == nullptr) {
        // Cleared by hand because typeText sends nothing for an empty text, and the old value
        // would stay.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
    }
    typeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    return Outcome::Done;
}

HostDriver::Outcome HostDriver::pageStep(const DriveStep& step, QWidget* widget)
{
    auto* tabs = qobject_cast<QTabWidget*>(widget);
    if (tabs == nullptr)
        throw DriveFailure(
            QStringLiteral("'%1' is not a tab widget").arg(step.target).toStdString());
    // A page by its caption, or by its index from 0.
    int index = -1;
    // "2" is taken as index 2, the third page, and the search by caption is skipped; a caption
    // leaves -1 and the loop stops at its first match. A page whose caption is a number is
    // therefore reached only by its index.
    numberOrText(step.argument, &index);
    for (int i = 0; index < 0 && i < tabs->count(); ++i)
        if (withoutMnemonics(tabs->tabText(i)) == step.argument)
            index = i;
    if (index < 0 || index >= tabs->count())
        throw DriveFailure(
            QStringLiteral("'%1' has no page '%2'").arg(step.target, step.argument).toStdString());
    // Unlike a missing page, a disabled one may still become available, so it is waited for.
    if (!tabs->isTabEnabled(index)) {
        m_lastMismatch = QStringLiteral("the page '%1' stays disabled").arg(step.argument);
        return Outcome::NotYet;
    }
    QTabBar* bar = tabs->tabBar();
    const QPoint at = bar->tabRect(index).center();
    proceed(kTurnMs);
    QTest::mouseClick(bar, Qt::LeftButton, {}, at);
    return Outcome::Done;
}

HostDriver::Outcome HostDriver::answerStep(const DriveStep& step)
{
    // The active modal box is preferred; without one, the first message box in window order is
    // taken.
    QMessageBox* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    for (QWidget* window : windowsInOrder())
        if (box == nullptr)
            box = qobject_cast<QMessageBox*>(window);
    if (box == nullptr)
        return Outcome::NotYet;
    auto* button = box->findChild<QAbstractButton*>(step.argument);
    // The box is up and its buttons are not expected to change, so this fails at once and quotes
    // the box, which may be an error the script did not foresee.
    if (button == nullptr)
        throw DriveFailure(QStringLiteral("the message box has no button %1; it says: %2")
                               .arg(step.argument, box->text().simplified())
                               .toStdString());
    proceed(kTurnMs);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    return Outcome::Done;
}

// Compares the whole text exactly. A difference is only NotYet, which gives the program time to
// update the screen, and the last text seen goes into the failure message.
HostDriver::Outcome HostDriver::expectStep(const DriveStep& step, QWidget* widget)
{
    if (QAbstractItemView* grid = gridOf(widget))
        return expectCellStep(step, grid);
    const QString shown = shownText(widget);
    if (shown != step.argument) {
        m_lastMismatch =
            QStringLiteral("expected '%1', the screen shows '%2'").arg(step.argument, shown);
        return Outcome::NotYet;
    }
    proceed(kTurnMs);
    return Outcome::Done;
}

// "2|Name|Ana" expects Ana under Name in the second row, and "|Name|Ana" looks in the first. The
// row part is trimmed, the other two must match exactly, and none of the three can contain a bar.
// The format is checked here because parse cannot know that the target is a grid.
HostDriver::Outcome HostDriver::expectCellStep(const DriveStep& step, QAbstractItemView* grid)
{
    const QStringList parts = step.argument.split(QLatin1Char('|'));
    if (parts.size() != 3)
        throw DriveFailure(QStringLiteral("expect on a grid takes a row, '|', a column's caption, "
                                          "'|' and the text, not '%1'")
                               .arg(step.argument)
                               .toStdString());
    const QAbstractItemModel* model = grid->model();
    if (model == nullptr)
        return Outcome::NotYet;
    const int column = columnOf(model, parts[1]);
    if (column < 0)
        throw DriveFailure(
            QStringLiteral("'%1' has no column '%2'").arg(step.target, parts[1]).toStdString());
    // The grid may still be reading its rows again: the step waits for them.
    const QModelIndex row = rowOf(model, parts[0]);
    if (!row.isValid()) {
        m_lastMismatch = QStringLiteral("the grid has no row %1").arg(parts[0].trimmed());
        return Outcome::NotYet;
    }
    const QString shown = model->index(row.row(), column).data(Qt::DisplayRole).toString();
    if (shown != parts[2]) {
        m_lastMismatch = QStringLiteral("expected '%1' under '%2', the grid shows '%3'")
                             .arg(parts[2], parts[1], shown);
        return Outcome::NotYet;
    }
    proceed(kTurnMs);
    return Outcome::Done;
}

// Pictures the active modal window, else the active one, else the first visible one. It does not
// wait for a window: with none showing, it fails at once.
void HostDriver::shotStep(const DriveStep& step)
{
    QWidget* window = QApplication::activeModalWidget();
    if (window == nullptr)
        window = QApplication::activeWindow();
    const QList<QWidget*> windows = windowsInOrder();
    if (window == nullptr && !windows.isEmpty())
        window = windows.front();
    if (window == nullptr)
        throw DriveFailure("no window to take a picture of");
    const QFileInfo file(step.argument);
    // Creates missing folders, since save does not. A relative path counts from the working
    // directory.
    QDir().mkpath(file.absolutePath());
    if (!window->grab().save(file.absoluteFilePath(), "PNG"))
        throw DriveFailure(
            QStringLiteral("cannot write %1").arg(file.absoluteFilePath()).toStdString());
    // Can safely come last here, as saving a picture opens no modal loop and a failed save must
    // leave the step unplayed.
    proceed(kTurnMs);
}

// Fills in and accepts a file dialog if one is showing, using the path kept by the file step.
// Returns false when there is none, and turn then carries on.
bool HostDriver::answerFileDialog()
{
    QFileDialog* dialog = nullptr;
    for (QWidget* window : windowsInOrder())
        if (dialog == nullptr)
            dialog = qobject_cast<QFileDialog*>(window);
    if (dialog == nullptr)
        return false;
    // Booked before the accept, which may open a question of its own, such as one about
    // overwriting a file, and hold control in its loop.
    schedule(kTurnMs);
    // The whole path goes into the name field, as a person may type it there.
    if (dialog->fileMode() == QFileDialog::Directory)
        dialog->setDirectory(*m_fileAnswer);
    else if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(*m_fileAnswer);
    else
        dialog->selectFile(*m_fileAnswer);
    const auto* box = dialog->findChild<QDialogButtonBox*>();
    QAbstractButton* accept = nullptr;
    if (box != nullptr)
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                accept = button;
    if (accept != nullptr && accept->isEnabled())
        QTest::mouseClick(accept, Qt::LeftButton, {}, accept->rect().center());
    else
        static_cast<QDialog*>(dialog)->accept();
    return true;
}

// Prints the reason, sets the exit status to 1 and lets the next turns close the windows, so the
// host's loops can end normally.
void HostDriver::fail(const QString& message)
{
    std::cerr << "norva-host: " << message.toStdString() << std::endl;
    m_status = 1;
    m_closing = true;
    m_closingFor.start();
    schedule(0);
}

// Closes one window per turn, the front one first, because a modal window blocks those behind it.
// A window that refuses is tried again on later turns until kClosingMs has passed.
void HostDriver::closeWindows()
{
    // After finish has set m_closing, this clock may not have been started yet.
    if (!m_closingFor.isValid())
        m_closingFor.start();
    const QList<QWidget*> windows = windowsInOrder();
    if (windows.isEmpty())
        return; // the host's loops end by themselves
    if (m_closingFor.elapsed() > kClosingMs) {
        std::cerr << "norva-host: the windows did not close" << std::endl;
        // Ends the process without destructors or exit handlers, which could hang on the same
        // windows.
        std::_Exit(1);
    }
    // Booked before closing, because a window may ask whether to save; the next turn runs inside
    // that question's loop and answers it.
    schedule(kTurnMs);
    QWidget* window = windows.front();
    if (auto* box = qobject_cast<QMessageBox*>(window)) {
        // What leaves things as they are: No, else Cancel, else OK.
        for (const char* name : {"No", "Cancel", "OK"})
            if (auto* button = box->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
                button->click();
                return;
            }
        // For a box with none of these names, the button that Escape would press; without one, the
        // box is closed like any other window.
        if (QAbstractButton* escape = box->escapeButton()) {
            escape->click();
            return;
        }
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
        dialog->reject();
        return;
    }
    window->close();
}

} // namespace norva::host
