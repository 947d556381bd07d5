#pragma once
// A presenter for tests: records every box and input request and answers from a script,
// without showing anything.
//
//     RecordingMessagePresenter boxes;
//     ScopedMessagePresenter use(boxes);
//     boxes.queueAnswer(MessageResult::Yes);
//     ... code under test ...
//     EXPECT_EQ(boxes.messages().at(0).caption, ...);

#include "platform/ui/MessagePresenter.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

struct RecordedMessage {
    MessageKind kind;
    QString caption;
    QString text;
    MessageButtons buttons;
    MessageIcon icon;
};

struct RecordedInput {
    InputTextRequest request;
    QString value; // the text the dialog was opened with
};

class RecordingMessagePresenter : public MessagePresenter {
public:
    // Answers of the next boxes, in order. A box with no queued answer gets OK, or No when it
    // asks yes or no.
    void queueAnswer(MessageResult answer) { m_answers.push_back(answer); }
    // The next input dialog is confirmed with `text`, or cancelled for nullopt. An input dialog
    // with nothing queued is cancelled.
    void queueInput(std::optional<QString> text) { m_inputs.push_back(std::move(text)); }

    const std::vector<RecordedMessage>& messages() const { return m_messages; }
    const std::vector<RecordedInput>& inputs() const { return m_inputRequests; }

    // Called with each box as it is shown, before it is answered.
    std::function<void(const RecordedMessage&)> onShow;

    MessageResult showMessage(MessageKind kind, const QString& caption, const QString& text,
                              MessageButtons buttons, MessageIcon icon) override;
    bool inputText(const InputTextRequest& request, QString& value) override;

private:
    std::deque<MessageResult> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::vector<RecordedMessage> m_messages;
    std::vector<RecordedInput> m_inputRequests;
};
