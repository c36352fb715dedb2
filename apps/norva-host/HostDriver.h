#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace norva::host {

// One line of a drive script: what the user does next.
struct DriveStep
{
    int line = 0;     // in the script, for the messages
    QString verb;     // click, dclick, type, page, cell, answer, file, expect, shot, wait
    QString target;   // the widget's objectName ("Window/Name" narrows it to one window)
    QString argument; // the rest of the line (text typed, row, page, "column|text" of a cell,
                      // "row|column|text" a grid's cell shows, answer, path, ms)
};

// A script that cannot be played, or a step that failed: one line for the user.
class DriveFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Plays a script of user steps through the event loop with real mouse and key events, one step
// per turn of a timer. Each turn is scheduled before its step runs, so the steps go on inside
// the modal windows and message boxes a step opens. Widgets are looked for among the visible
// windows, the active modal one first, and waited for up to a few seconds. When the script ends
// or a step fails, the windows are closed so the host's modal loops end; status() tells which.
class HostDriver : public QObject
{
public:
    // Reads the script; throws DriveFailure naming the line of an unknown or incomplete step.
    static std::vector<DriveStep> parse(const QString& script);
    static std::vector<DriveStep> load(const QString& path);

    explicit HostDriver(std::vector<DriveStep> steps, QObject* parent = nullptr);

    // Starts the turns; they run in whatever event loop is running.
    void start();
    // 0 when every step was played, 1 after a failure. Called once the host's windows are
    // gone: steps left unplayed then fail the run.
    int finish();

private:
    enum class Outcome
    {
        Done,   // the step ran
        NotYet, // its widget, window or text is not there yet: the same step next turn
    };

    void turn();
    void schedule(int milliseconds);
    void proceed(int delayMs);
    Outcome play(const DriveStep& step);
    bool answerFileDialog();
    void fail(const QString& message);
    void closeWindows();

    QWidget* find(const QString& target) const;
    Outcome doubleClickStep(const DriveStep& step, QWidget* widget);
    Outcome typeStep(QWidget* widget, const QString& text);
    Outcome pageStep(const DriveStep& step, QWidget* widget);
    Outcome cellStep(const DriveStep& step, QWidget* widget);
    Outcome answerStep(const DriveStep& step);
    Outcome expectStep(const DriveStep& step, QWidget* widget);
    Outcome expectCellStep(const DriveStep& step, QAbstractItemView* grid);
    void shotStep(const DriveStep& step);

    std::vector<DriveStep> m_steps;
    size_t m_next = 0;
    QElapsedTimer m_waiting; // since the current step became the next one
    std::optional<QString> m_fileAnswer;
    size_t m_fileAnswerStep = 0; // the step after the one that opens the dialog waits for it
    QString m_lastMismatch;
    int m_status = 0;
    bool m_closing = false;
    QElapsedTimer m_closingFor;
};

} // namespace norva::host
