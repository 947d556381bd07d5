#include "common/CmdIds.h"
#include "common/PermissionNames.h"
#include "common/QvClasses.h"
#include "common/RecordReader.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <vector>

namespace {

TEST(TUser, GetQuanXianReadsCharacterNOfThePermissionString)
{
    const QString all268(268, QLatin1Char('1'));
    const QString only115 = QString(114, QLatin1Char('0')) + QLatin1Char('1');
    struct Case {
        QString quanXian;
        int index;
        bool granted;
    };
    const Case cases[] = {
        {QString(), 2, true},      // 2 needs no right
        {QStringLiteral("00000"), 2, true},
        {QString(), 1, false},
        {QStringLiteral("1"), 1, true},
        {QStringLiteral("01"), 1, false},
        {QStringLiteral("0001"), 4, true},
        {QStringLiteral("0001"), 5, false},  // string too short
        {QStringLiteral("000x"), 4, false},
        {all268, 0, false},
        {all268, 115, true},
        {all268, 116, false},
        {all268, 200, false},
        {all268, -1, false},
        {only115, 115, true},
        {only115, 114, false},
        {QString(114, QLatin1Char('1')), 115, false},
    };
    for (const Case& c : cases) {
        const TUser user{QStringLiteral("1"), QStringLiteral("张三"), QString(), c.quanXian};
        EXPECT_EQ(user.GetQuanXian(c.index), c.granted) << "index " << c.index << " of " << c.quanXian.size() << " chars";
    }
}

TEST(TUser, TravelsAsFourStrings)
{
    const TUser user{QStringLiteral("E07"), QStringLiteral("李四"), QStringLiteral("e10adc3949ba59abbe56e057f20f883e"),
                     QStringLiteral("0110")};
    const Variant ole = user.ToOle();
    EXPECT_TRUE(ole == Variant::arrayOf({"E07", "李四", "e10adc3949ba59abbe56e057f20f883e", "0110"}));

    TUser back;
    back.FromOle(Variant::fromCbor(ole.toCbor()));
    EXPECT_EQ(back.ID, user.ID);
    EXPECT_EQ(back.Name, user.Name);
    EXPECT_EQ(back.Pass, user.Pass);
    EXPECT_EQ(back.QuanXian, user.QuanXian);

    const Variant wrong[] = {
        Variant::arrayOf({"a", "b", "c"}),
        Variant::arrayOf({"a", "b", "c", "d", "e"}),
        Variant::arrayOf({"a", Variant::fromInt32(1), "c", "d"}),
        Variant::arrayOf({"a", "b", "c", Variant::null()}),
        Variant::fromString(QStringLiteral("a")),
        Variant(),
    };
    for (const Variant& w : wrong) {
        EXPECT_THROW(back.FromOle(w), RecordError) << w.toCbor().toHex().toStdString();
        EXPECT_EQ(back.Name, user.Name) << "a failed unpack leaves the operator as it was";
    }
}

TEST(PermissionNames, NamesEveryRightOnce)
{
    struct Case {
        int index;
        const char* name;
    };
    const Case cases[] = {
        {-1, ""}, {0, ""}, {1, "起"}, {2, "无需"}, {9, "清除所有数据"}, {10, "其他收入单添加"},
        {16, "销售出库单添加"}, {33, "其他支出单打印"}, {37, "采购入库单审核"}, {62, "仓库盘点单反审"},
        {81, "付款结算单打印"}, {82, "商品分类添加"}, {99, "员工资料导出"}, {102, "销售(退货)明细报表"},
        {114, "营业利润统计"}, {115, "止"}, {116, ""}, {300, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PermissionName(c.index), QString::fromUtf8(c.name)) << c.index;

    QSet<QString> seen;
    for (int i = 1; i <= PermissionCount; ++i) {
        EXPECT_FALSE(PermissionName(i).isEmpty()) << i;
        seen.insert(PermissionName(i));
    }
    EXPECT_EQ(seen.size(), PermissionCount);
}

TEST(TCommandList, NoticeArrayRules)
{
    const Variant content = Variant::arrayOf({"<DATAPACKET/>", Variant()});
    const TCommandInfo cmd{CmdId::RecordAdded, Variant("xsdzbst"), Variant::null(), content, 4000000000u};
    const Variant ole = TCommandList::CmdInfoToOle(cmd);
    EXPECT_TRUE(ole == Variant::arrayOf({Variant::fromInt32(1134), "xsdzbst", Variant::null(), content,
                                         Variant::fromUInt32(4000000000u)}));

    const TCommandInfo back = TCommandList::CmdInfoFromOle(Variant::fromCbor(ole.toCbor()));
    EXPECT_EQ(back.MessageID, 1134);
    EXPECT_TRUE(back.Par1 == cmd.Par1);
    EXPECT_TRUE(back.Par2 == cmd.Par2);
    EXPECT_TRUE(back.NeiRon == content);
    EXPECT_EQ(back.CtrlFormHandle, 4000000000u);

    // Any other size is "no command", with nothing else set.
    for (qsizetype n : {0, 1, 3, 4, 6}) {
        Variant other = Variant::array(n);
        for (qsizetype i = 0; i < n; ++i)
            other[i] = Variant::fromInt32(1134);
        const TCommandInfo none = TCommandList::CmdInfoFromOle(other);
        EXPECT_EQ(none.MessageID, CmdId::Nothing) << n;
        EXPECT_TRUE(none.Par1.isEmpty() && none.Par2.isEmpty() && none.NeiRon.isEmpty()) << n;
        EXPECT_EQ(none.CtrlFormHandle, 0u) << n;
    }

    const Variant wrong[] = {
        Variant(),
        Variant::fromString(QStringLiteral("1134")),
        Variant::arrayOf({"1134", Variant(), Variant(), Variant(), Variant::fromUInt32(0)}),
        Variant::arrayOf({Variant::fromInt64(1LL << 40), Variant(), Variant(), Variant(), Variant::fromUInt32(0)}),
        Variant::arrayOf({Variant::fromInt32(1134), Variant(), Variant(), Variant(), Variant::fromInt32(-1)}),
        Variant::arrayOf({Variant::fromInt32(1134), Variant(), Variant(), Variant(), Variant::fromDouble(1)}),
    };
    for (const Variant& w : wrong)
        EXPECT_THROW(TCommandList::CmdInfoFromOle(w), RecordError) << w.toCbor().toHex().toStdString();
}

TEST(TCommandList, QueueIsFirstInFirstOut)
{
    TCommandList list;
    list.DelFirstCommand();
    EXPECT_EQ(list.CmdCount(), 0);
    EXPECT_FALSE(list.FirstCommand().has_value());
    EXPECT_THROW(list.ToOlle(0), std::out_of_range);

    list.AddCommand(TCommandInfo{CmdId::RecordChanged, Variant("spzl"), Variant("1"), Variant(), 17});
    list.AddCommand(CmdId::RecordDeleted, Variant("spzl"), Variant("2"), Variant::null());
    ASSERT_EQ(list.CmdCount(), 2);
    EXPECT_EQ(list.FirstCommand()->MessageID, CmdId::RecordChanged);
    EXPECT_EQ(list.FirstCommand()->CtrlFormHandle, 17u);

    EXPECT_TRUE(list.ToOlle(1) == Variant::arrayOf({Variant::fromInt32(1136), "spzl", "2", Variant::null(),
                                                    Variant::fromUInt32(0)}));
    try {
        list.ToOlle(2);
        ADD_FAILURE() << "index 2 of 2 accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Inx Is Biger than Count");
    }
    EXPECT_THROW(list.ToOlle(-1), std::out_of_range);

    list.DelFirstCommand();
    EXPECT_EQ(list.FirstCommand()->MessageID, CmdId::RecordDeleted);
    list.DelFirstCommand();
    list.DelFirstCommand();
    EXPECT_EQ(list.CmdCount(), 0);
}

TEST(TCommandList, SeveralProducersOneConsumerLoseNothing)
{
    constexpr int producers = 4;
    constexpr int perProducer = 3000;
    TCommandList list;

    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p) {
        threads.emplace_back([&list, p] {
            for (int n = 0; n < perProducer; ++n)
                list.AddCommand(CmdId::RecordAdded, Variant::fromInt32(p), Variant::fromInt32(n),
                                Variant::arrayOf({Variant::fromBytes(QByteArray(64, 'x'))}));
        });
    }

    std::vector<int> next(producers, 0);
    int received = 0;
    bool inOrder = true;
    const bool done = stocktest::waitUntil([&] {
        while (const auto cmd = list.FirstCommand()) {
            const int p = cmd->Par1.toInt();
            inOrder = inOrder && cmd->Par2.toInt() == next[static_cast<size_t>(p)];
            ++next[static_cast<size_t>(p)];
            ++received;
            list.DelFirstCommand();
        }
        return received == producers * perProducer;
    });
    for (auto& t : threads)
        t.join();

    EXPECT_TRUE(done) << received << " received";
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(list.CmdCount(), 0);
    for (int p = 0; p < producers; ++p)
        EXPECT_EQ(next[static_cast<size_t>(p)], perProducer) << p;
}

}  // namespace
