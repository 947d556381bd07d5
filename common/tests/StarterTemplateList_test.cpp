// The list of a new account set's print templates, as the client writes it and the server
// reads it.

#include "common/StarterTemplateList.h"

#include <gtest/gtest.h>

namespace {

TEST(StarterTemplateList, WhatIsWrittenReadsBack)
{
    const QList<TStarterTemplateEntry> entries = {{QStringLiteral("XsdMb"), QStringLiteral("销售出库单")},
                                                  {QStringLiteral("SpjcbbMb"), QStringLiteral("商品进存报表 (月)")}};
    QList<TStarterTemplateEntry> read;
    QString error;
    ASSERT_TRUE(ReadStarterTemplateList(WriteStarterTemplateList(entries), read, &error)) << error.toStdString();
    EXPECT_EQ(read, entries);
    EXPECT_EQ(read[0].FileName(), QStringLiteral("XsdMb.fr3"));
}

TEST(StarterTemplateList, ALineThatNamesNoPlainKindRefusesTheList)
{
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"# comment\n\nXsdMb\t销售出库单\r\n", true},
        {"XsdMb 销售出库单\n", false},            // no tab
        {"XsdMb\t\n", false},                     // no name
        {"../XsdMb\t销售出库单\n", false},        // the kind names a file beside the list
        {"XsdMb\t甲\tmore\n", false},
        {"XsdMb\t甲\nXsdMb\t乙\n", false},        // one template per kind
    };
    for (const auto& c : cases) {
        QList<TStarterTemplateEntry> read = {{QStringLiteral("kept"), QStringLiteral("kept")}};
        QString error;
        EXPECT_EQ(ReadStarterTemplateList(QByteArray(c.text), read, &error), c.ok) << c.text;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(read.size(), 1) << c.text;  // left as it was
        }
    }
}

} // namespace
