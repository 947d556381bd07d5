#pragma once
// The standard boxes of both programs and the text input box. They go through the current
// MessagePresenter (platform/ui), so tests record and answer them without a display.

#include <QChar>
#include <QString>
#include <cstdint>

// AskYesNo's results; callers compare with 6 (Yes).
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Caption "软件出错：", text Msg + "错误号为：" + Code, error icon, OK. After the box is closed the
// error goes into the log file (WriteErrorLog), so the user sees the message even when the log
// cannot be written.
void ShowErrorBox(const QString& Msg, const QString& Detail, const QString& LogFile, int64_t Code);

// Caption "友情提示：", text Msg, OK, no icon.
void ShowInfoBox(const QString& Msg);

// Caption "友情提示：", Yes and No, no icon. Returns IDYES or IDNO.
int AskYesNo(const QString& Msg);

// Whether one of the boxes above is open and waits for its answer (code that runs from a timer
// meanwhile, under the box, can wait until it is closed).
bool MessageBoxOpen();

// The input dialog captioned "友情提示" holding Value. A non-null PasswordChar masks the text;
// MaxLength 0 sets no limit. True when confirmed, with the edited text in Value; otherwise
// Value stays as it was.
bool InputTextBox(const QString& Prompt, QString& Value, QChar PasswordChar = QChar(), int MaxLength = 0);
