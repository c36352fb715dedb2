/*
 * Installs itself as MessageBox's responder for its own lifetime, keeps a copy of each request and
 * answers from a queue.
 */
#include "ScopedMessageResponder.h"

#include "MessageBox.h"

#include <QStringList>

namespace norva::ui {

ScopedMessageResponder::ScopedMessageResponder()
{
    // The lambda holds `this`, so nested instances must be destroyed in reverse order: otherwise a
    // destructor would put back a lambda whose object is gone.
    m_previous = MessageBox::setResponder(
        [this](const MessageRequest& request) { return respond(request); });
}

ScopedMessageResponder::~ScopedMessageResponder()
{
    MessageBox::setResponder(std::move(m_previous));
}

QStringList ScopedMessageResponder::texts() const
{
    QStringList texts;
    for (const auto& request : m_requests)
        texts << request.text;
    return texts;
}

MessageAnswer ScopedMessageResponder::respond(const MessageRequest& request)
{
    m_requests.push_back(request);
    if (!m_answers.empty()) {
        const MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    const bool yesNo =
        request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel;
    return yesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

} // namespace norva::ui
