// The start-up chain runs its steps in order and stops at the first that fails or raises.

#include "client/core/StartupChain.h"
#include "platform/ui/RecordingMessagePresenter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// How a scripted step ends: it returns true, returns false, throws a std::runtime_error, or throws
// an int, which a handler for std::exception would not catch.
enum class Outcome { Ok, Fails, Raises, RaisesOther };

TEST(StartupChain, StopsAtTheFirstFailingStep)
{
    // The list of steps that ran includes the one that stopped the chain. A box is expected only
    // when a step throws; a step that returns false ends the chain without one.
    struct Case {
        std::vector<Outcome> steps;
        bool result;
        QStringList ran;
        bool box;
    };
    using O = Outcome;
    const Case cases[] = {
        {{O::Ok, O::Ok, O::Ok}, true, {"a", "b", "c"}, false},
        {{O::Ok, O::Fails, O::Ok}, false, {"a", "b"}, false},
        {{O::Fails, O::Ok, O::Ok}, false, {"a"}, false},
        {{O::Ok, O::Raises, O::Ok}, false, {"a", "b"}, true},
        {{O::Ok, O::Ok, O::RaisesOther}, false, {"a", "b", "c"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ran.join(',').toStdString());
        QTemporaryDir dir;
        // The folder is new for each case, so a log entry found below was written by that case.
        const QString log = dir.filePath(QStringLiteral("Log.txt"));
        RecordingMessagePresenter boxes;
        ScopedMessagePresenter use(boxes);
        QStringList ran;
        QList<TStartupStep> steps;
        const char* names[] = {"a", "b", "c"};
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const QString name = QString::fromLatin1(names[i]);
            const Outcome outcome = c.steps[i];
            // The name and outcome are copied because they end with this loop pass, before the
            // chain runs. The list of steps run is captured by reference, so the test sees what
            // was appended.
            steps.append({name, [&ran, name, outcome]() -> bool {
                              ran.append(name);
                              if (outcome == Outcome::Raises)
                                  throw std::runtime_error("连接已断开");
                              if (outcome == Outcome::RaisesOther)
                                  throw 42;
                              return outcome == Outcome::Ok;
                          }});
        }

        EXPECT_EQ(RunStartupChain(steps, log), c.result);
        EXPECT_EQ(ran, c.ran);
        // Stops here on a wrong count, so that reading the first message below cannot go out of
        // range.
        ASSERT_EQ(boxes.messages().size(), c.box ? 1u : 0u);
        if (c.box) {
            const RecordedMessage& box = boxes.messages()[0];
            EXPECT_EQ(box.kind, MessageKind::Error);
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("程序启动时出现意外错误：")));
            EXPECT_TRUE(box.text.endsWith(QStringLiteral("错误号为：201703161020")));
            QFile f(log);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The last step that ran is the one that threw. For Ok, Raises, Ok the list is a, b,
            // so the log must contain "b: ".
            EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(c.ran.last() + QStringLiteral(": ")));
        }
    }
}

} // namespace
