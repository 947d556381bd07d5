// The base form as a dialog: which forms keep their size in the settings file and when, and the
// window ids.

#include "client/core/BaseForm.h"
#include "client/core/ClientGlobals.h"
#include "common/IniHelpers.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

class SizedForm : public TFrmBase {
public:
    SizedForm(const QString& ini, TBorderStyle border)
    {
        // The section name and the file are set before any show, because the saved size is looked
        // up at that point.
        sName = QStringLiteral("TestSname");
        fIniFile = ini;
        SetBorderStyle(border);
        resize(400, 300);  // the design size
    }
};

int stored(const QString& key, const QString& ini)
{
    // The default -1 tells a missing entry from a stored size.
    return IniReadInteger(key, QStringLiteral("TestSname"), ini, -1);
}

TEST(TFrmBaseSize, SizeRulesByBorderIniAndState)
{
    struct Case {
        const char* what;
        TBorderStyle border;
        bool withIni;
        bool maximise;
        bool readsSaved;  // a stored 520 x 410 is taken on show
        bool writes;      // the size shown is written on close
    };
    // Reading and writing are separate rules: the fixed dialog ignores the stored 520 x 410, shows
    // 400 x 300 and writes that on close, while the maximised form reads the stored size but
    // leaves it unchanged in the file.
    const Case cases[] = {
        {"sizeable", TBorderStyle::Sizeable, true, false, true, true},
        {"sizeable, maximised", TBorderStyle::Sizeable, true, true, true, false},
        {"sizeable, no settings file", TBorderStyle::Sizeable, false, false, false, false},
        {"fixed border", TBorderStyle::Dialog, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        AppInfo.LogFile = dir.filePath(QStringLiteral("Log.txt"));
        // An empty path stands for a form without a settings file.
        const QString ini = c.withIni ? dir.filePath(QStringLiteral("Set.Ini")) : QString();
        if (c.withIni) {
            IniWriteInteger(QStringLiteral("FormWidth"), QStringLiteral("TestSname"), 520, ini);
            IniWriteInteger(QStringLiteral("FormHeight"), QStringLiteral("TestSname"), 410, ini);
        }
        SizedForm form(ini, c.border);
        form.show();
        EXPECT_EQ(form.size(), c.readsSaved ? QSize(520, 410) : QSize(400, 300));
        if (c.maximise)
            form.showMaximized();
        form.close();
        EXPECT_FALSE(form.isVisible());
        // Names the usual path even when the form got none, so the case without a file can prove
        // that nothing was created there.
        const QString checked = dir.filePath(QStringLiteral("Set.Ini"));
        if (c.writes) {
            EXPECT_EQ(stored(QStringLiteral("FormWidth"), checked), form.width());
            EXPECT_EQ(stored(QStringLiteral("FormHeight"), checked), form.height());
        } else if (c.withIni) {
            EXPECT_EQ(stored(QStringLiteral("FormWidth"), checked), 520);
        } else {
            EXPECT_FALSE(QFile::exists(checked));
        }
    }
}

TEST(TFrmBaseSize, AResizedDialogComesBackInItsSize)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    {
        // The inner scope destroys the first form before the second one reads, so the size can
        // only come from the file. It ends by reject, where the table test uses close.
        SizedForm form(ini, TBorderStyle::Sizeable);
        form.show();
        form.resize(610, 333);
        form.reject();  // Escape or 取消 end it the same way
    }
    SizedForm again(ini, TBorderStyle::Sizeable);
    again.show();
    EXPECT_EQ(again.size(), QSize(610, 333));
}

TEST(TFrmBase, EveryFormHasItsOwnNonZeroHandle)
{
    std::set<uint32_t> handles;
    for (int i = 0; i < 5; ++i) {
        // Each form is destroyed before the next is made, so five different ids also show that an
        // id is not reused.
        TFrmBase form;
        EXPECT_NE(form.Handle(), 0u);
        handles.insert(form.Handle());
    }
    EXPECT_EQ(handles.size(), 5u);
}

} // namespace
