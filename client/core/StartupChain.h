#pragma once
// The start-up chain: the steps that take the client from its first window to a logged-in
// operator. Every step must succeed; the first that fails ends the chain and the remaining
// steps do not run.

#include <QList>
#include <QString>

#include <functional>

struct TStartupStep {
    QString Name;               // for the log
    std::function<bool()> Run;  // false: the step failed and has told the user where it has a message
};

// Runs the steps in order until one returns false or raises. A raised failure is shown in the
// error box and written to the log, naming the step. True when every step succeeded.
bool RunStartupChain(const QList<TStartupStep>& steps, const QString& logFile);
