/*
 * Stores each request first and then answers it from the front of a queue, so requests that no
 * scripted answer was queued for are on record too.
 */
#include "platform/ui/RecordingMessagePresenter.h"

MessageResult RecordingMessagePresenter::showMessage(MessageKind kind, const QString& caption,
                                                     const QString& text, MessageButtons buttons,
                                                     MessageIcon icon)
{
    m_messages.push_back({kind, caption, text, buttons, icon});
    if (onShow)
        onShow(m_messages.back());
    if (m_answers.empty())
        return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
    const MessageResult answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

bool RecordingMessagePresenter::inputText(const InputTextRequest& request, QString& value)
{
    m_inputRequests.push_back({request, value});
    if (m_inputs.empty())
        return false;
    const std::optional<QString> answer = m_inputs.front();
    // Popped before the nullopt check, so that a scripted cancel uses up its turn and the next
    // dialog gets the next answer.
    m_inputs.pop_front();
    if (!answer)
        return false;
    value = *answer;
    return true;
}
