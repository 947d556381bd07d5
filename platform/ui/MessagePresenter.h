#pragma once
// The one door through which the programs show message boxes and the text input dialog.
// The Qt presenter is in force unless a test installs its own (see RecordingMessagePresenter),
// which records every box and answers it from a script, without a display.

#include <QChar>
#include <QString>

// Which helper asks: the error box, the information box or the yes/no question.
enum class MessageKind { Error, Information, Question };

enum class MessageButtons { Ok, YesNo };

enum class MessageIcon { None, Error, Information, Warning, Question };

// The button that closed a box, numbered like the platform's box results: callers compare a
// yes/no answer with 6.
enum class MessageResult { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

struct InputTextRequest {
    QString caption;
    QString prompt;
    QChar passwordChar; // null: the text is shown; otherwise it is masked
    int maxLength = 0;  // 0 or below: no limit
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // Shows a modal, topmost box and returns the button pressed.
    virtual MessageResult showMessage(MessageKind kind, const QString& caption, const QString& text,
                                      MessageButtons buttons, MessageIcon icon) = 0;

    // Shows the modal input dialog holding `value`. When it is confirmed, `value` takes the
    // edited text and the result is true; otherwise `value` stays as it was.
    virtual bool inputText(const InputTextRequest& request, QString& value) = 0;

    // The presenter the box helpers go through.
    static MessagePresenter& current();

    // Puts `presenter` in force (nullptr: the Qt presenter) and returns the one it replaces.
    // Boxes belong to the user-interface thread, and so does this call.
    static MessagePresenter* install(MessagePresenter* presenter);
};

// Keeps a presenter in force for its own lifetime, then restores the previous one.
class ScopedMessagePresenter {
public:
    explicit ScopedMessagePresenter(MessagePresenter& presenter)
        : m_previous(MessagePresenter::install(&presenter))
    {
    }
    ~ScopedMessagePresenter() { MessagePresenter::install(m_previous); }

    ScopedMessagePresenter(const ScopedMessagePresenter&) = delete;
    ScopedMessagePresenter& operator=(const ScopedMessagePresenter&) = delete;

private:
    MessagePresenter* m_previous;
};
