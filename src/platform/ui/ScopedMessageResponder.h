#pragma once

#include "MessageRequest.h"

#include <deque>
#include <vector>

namespace norva::ui {

// For headless tests: while it lives, every message box is recorded instead of shown and
// answered with the next queued answer, or else with the box's first button (OK or Yes).
// Restores the previous responder when it goes.
class ScopedMessageResponder
{
public:
    ScopedMessageResponder();
    ScopedMessageResponder(const ScopedMessageResponder&) = delete;
    ScopedMessageResponder& operator=(const ScopedMessageResponder&) = delete;
    ~ScopedMessageResponder();

    // Queues the answer for the next box not yet answered.
    void answerNext(MessageAnswer answer) { m_answers.push_back(answer); }

    const std::vector<MessageRequest>& requests() const { return m_requests; }
    // The texts of the boxes asked for, in order.
    QStringList texts() const;
    void clear() { m_requests.clear(); }

private:
    MessageAnswer respond(const MessageRequest& request);

    std::vector<MessageRequest> m_requests;
    std::deque<MessageAnswer> m_answers;
    MessageResponder m_previous;
};

} // namespace norva::ui
