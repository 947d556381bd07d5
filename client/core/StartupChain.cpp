#include "client/core/StartupChain.h"

#include "common/DlgBox.h"

#include <exception>

namespace {

constexpr qint64 StepFailedCode = 201703161020;

void report(const TStartupStep& step, const QString& what, const QString& logFile)
{
    ShowErrorBox(QStringLiteral("程序启动时出现意外错误：") + what, step.Name + QStringLiteral(": ") + what, logFile,
                 StepFailedCode);
}

} // namespace

bool RunStartupChain(const QList<TStartupStep>& steps, const QString& logFile)
{
    for (const TStartupStep& step : steps) {
        try {
            if (!step.Run())
                return false;
        } catch (const std::exception& e) {
            report(step, QString::fromUtf8(e.what()), logFile);
            return false;
        } catch (...) {
            report(step, QStringLiteral("未知错误"), logFile);
            return false;
        }
    }
    return true;
}
