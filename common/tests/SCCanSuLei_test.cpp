#include "common/SCCanSuLei.h"

#include "common/RecordReader.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const TUser user{QStringLiteral("E01"), QStringLiteral("王五"), QStringLiteral("0123456789abcdef0123456789abcdef"),
                 QStringLiteral("0111")};
const Variant userOle = Variant::arrayOf({"E01", "王五", "0123456789abcdef0123456789abcdef", "0111"});
const TCommandInfo cmd{1135, Variant("xsdzbst"), Variant("20170316120000000"), Variant(), 9};
const Variant cmdOle = Variant::arrayOf({Variant::fromInt32(1135), "xsdzbst", "20170316120000000", Variant(),
                                         Variant::fromUInt32(9)});
const Variant sql = Variant::arrayOf({"select 1 from rdb$database", "select 2 from rdb$database"});
const Variant packet = Variant::fromBytes(QByteArray("\x01\x02packet", 8));
const double noon20170316 = 42810.5;

Variant u8(uint8_t v) { return Variant::fromUInt8(v); }

// One record: how it packs, what the elements must be, and the record packed again after a
// trip through CBOR and its FromOle.
struct RecordCase {
    const char* name;
    Variant packed;
    Variant expected;
    std::function<Variant(const Variant&)> unpackAndRepack;
};

template <typename R>
RecordCase recordCase(const char* name, const R& rec, Variant (*toOle)(const R&), R (*fromOle)(const Variant&),
                      Variant expected)
{
    return {name, toOle(rec), std::move(expected), [toOle, fromOle](const Variant& v) { return toOle(fromOle(v)); }};
}

std::vector<RecordCase> allRecords()
{
    return {
        recordCase("TsmGetZtLst_Out", TsmGetZtLst_Out{"<DATAPACKET/>"}, TsmGetZtLst_OutToOle, TsmGetZtLst_OutFromOle,
                   Variant("<DATAPACKET/>")),
        recordCase("TsmGetCmd_In", TsmGetCmd_In{"170316120000000"}, TsmGetCmd_InToOle, TsmGetCmd_InFromOle,
                   Variant("170316120000000")),
        recordCase("TsmGetYhLb_In", TsmGetYhLb_In{"zt1"}, TsmGetYhLb_InToOle, TsmGetYhLb_InFromOle, Variant("zt1")),
        recordCase("TsmDlYz_In", TsmDlYz_In{"zt2"}, TsmDlYz_InToOle, TsmDlYz_InFromOle, Variant("zt2")),
        recordCase("TsmGetNewBianHao_Out", TsmGetNewBianHao_Out{"XS-0001"}, TsmGetNewBianHao_OutToOle,
                   TsmGetNewBianHao_OutFromOle, Variant("XS-0001")),
        recordCase("TsmDlYz_Out", TsmDlYz_Out{"sid", "", userOle}, TsmDlYz_OutToOle, TsmDlYz_OutFromOle,
                   Variant::arrayOf({"sid", "", userOle})),
        recordCase("TsmGetSj_in", TsmGetSj_in{"sid", user, 107, sql, "zt1"}, TsmGetSj_inToOle, TsmGetSj_inFromOle,
                   Variant::arrayOf({"sid", userOle, u8(107), sql, "zt1"})),
        recordCase("TsmGetSj_Out", TsmGetSj_Out{"err", Variant::arrayOf({packet, Variant()})}, TsmGetSj_OutToOle,
                   TsmGetSj_OutFromOle, Variant::arrayOf({"err", Variant::arrayOf({packet, Variant()})})),
        recordCase("TsmExCmd_in", TsmExCmd_in{"sid", user, 85, sql, Variant::null(), "zt1"}, TsmExCmd_inToOle,
                   TsmExCmd_inFromOle, Variant::arrayOf({"sid", userOle, u8(85), sql, Variant::null(), "zt1"})),
        recordCase("TsmExCmd_Out", TsmExCmd_Out{"", cmd}, TsmExCmd_OutToOle, TsmExCmd_OutFromOle,
                   Variant::arrayOf({"", cmdOle})),
        recordCase("TsmGetNewBianHao_in", TsmGetNewBianHao_in{"sid", "xsdzbst", "zt1"}, TsmGetNewBianHao_inToOle,
                   TsmGetNewBianHao_inFromOle, Variant::arrayOf({"sid", "xsdzbst", "zt1"})),
        recordCase("TsmDjbcA_in", TsmDjbcA_in{"sid", user, 16, sql, sql, "xsdzbst", "zt1"}, TsmDjbcA_inToOle,
                   TsmDjbcA_inFromOle, Variant::arrayOf({"sid", userOle, u8(16), sql, sql, "xsdzbst", "zt1"})),
        recordCase("TsmDjbcA_out", TsmDjbcA_out{"L1", "msg", cmd}, TsmDjbcA_outToOle, TsmDjbcA_outFromOle,
                   Variant::arrayOf({"L1", "msg", cmdOle})),
        recordCase("TsmDjbcU_in", TsmDjbcU_in{"sid", user, 17, sql, Variant(), "xsdzbst", "L1", "zt1"},
                   TsmDjbcU_inToOle, TsmDjbcU_inFromOle,
                   Variant::arrayOf({"sid", userOle, u8(17), sql, Variant(), "xsdzbst", "L1", "zt1"})),
        recordCase("TsmDjbcU_out", TsmDjbcU_out{"msg", cmd}, TsmDjbcU_outToOle, TsmDjbcU_outFromOle,
                   Variant::arrayOf({"msg", cmdOle})),
        recordCase("TsmDjSh_in", TsmDjSh_in{"sid", user, 19, "L1", "xsdzb", sql, true, "zt1"}, TsmDjSh_inToOle,
                   TsmDjSh_inFromOle,
                   Variant::arrayOf({"sid", userOle, u8(19), "L1", "xsdzb", sql, Variant::fromBool(true), "zt1"})),
        recordCase("TsmDjSh_out", TsmDjSh_out{"", TCommandInfo{}}, TsmDjSh_outToOle, TsmDjSh_outFromOle,
                   Variant::arrayOf({"", Variant::arrayOf({Variant::fromInt32(-1), Variant(), Variant(), Variant(),
                                                           Variant::fromUInt32(0)})})),
        recordCase("TsmDjSc_in", TsmDjSc_in{"sid", user, 18, "L1", "xsdzb", "zt1"}, TsmDjSc_inToOle,
                   TsmDjSc_inFromOle, Variant::arrayOf({"sid", userOle, u8(18), "L1", "xsdzb", "zt1"})),
        recordCase("TsmDjSc_out", TsmDjSc_out{"msg", cmd}, TsmDjSc_outToOle, TsmDjSc_outFromOle,
                   Variant::arrayOf({"msg", cmdOle})),
        recordCase("TsmMbXg_in", TsmMbXg_in{user, 8, "zt1", "a", packet}, TsmMbXg_inToOle, TsmMbXg_inFromOle,
                   Variant::arrayOf({userOle, u8(8), "zt1", packet, "a"})),
        recordCase("TsmMbXg_out", TsmMbXg_out{"", noon20170316}, TsmMbXg_outToOle, TsmMbXg_outFromOle,
                   Variant::arrayOf({"", Variant::fromDateTime(QDateTime(QDate(2017, 3, 16), QTime(12, 0)))})),
        recordCase("TsmMbJr_in", TsmMbJr_in{user, 8, "zt1", "XsdMb", "样式1", packet}, TsmMbJr_inToOle,
                   TsmMbJr_inFromOle, Variant::arrayOf({userOle, u8(8), "zt1", "XsdMb", "样式1", packet})),
        recordCase("TsmMbJr_out", TsmMbJr_out{"", "20170316120000000", noon20170316}, TsmMbJr_outToOle,
                   TsmMbJr_outFromOle, Variant::arrayOf({"", "20170316120000000", Variant::fromDateTime(42810.5)})),
        recordCase("TsmExit_in", TsmExit_in{"sid"}, TsmExit_inToOle, TsmExit_inFromOle, Variant::arrayOf({"sid"})),
    };
}

TEST(SCCanSuLei, EveryRecordPacksInWireOrderAndUnpacks)
{
    for (const RecordCase& c : allRecords()) {
        EXPECT_TRUE(c.packed == c.expected) << c.name;
        for (qsizetype i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(c.packed.at(i).type(), c.expected.at(i).type()) << c.name << " element " << i;
        }
        const Variant arrived = Variant::fromCbor(c.packed.toCbor());
        EXPECT_TRUE(c.unpackAndRepack(arrived) == c.expected) << c.name;
    }

    const TsmMbXg_out mb = TsmMbXg_outFromOle(Variant::arrayOf({"", Variant::fromDateTime(QDateTime(QDate(2017, 3, 16), QTime(12, 0)))}));
    EXPECT_DOUBLE_EQ(mb.xgsj, 42810.5);
}

TEST(SCCanSuLei, NeedQxKeepsItsLowByte)
{
    // A wider integer arriving as the permission number is cut to its low eight bits.
    const TsmGetSj_in rec =
        TsmGetSj_inFromOle(Variant::arrayOf({"sid", userOle, Variant::fromInt32(300), sql, "zt1"}));
    EXPECT_EQ(rec.NeedQx, 44);
    EXPECT_TRUE(TsmGetSj_inToOle(rec).at(2) == u8(44));
}

TEST(SCCanSuLei, MalformedRecordsFailNamingRecordAndElement)
{
    struct Case {
        const char* what;
        std::function<void()> unpack;
        const char* mentions;  // the record and, where there is one, the element
    };
    const Variant getSj = Variant::arrayOf({"sid", userOle, u8(1), sql, "zt1"});
    auto getSjWith = [&](qsizetype i, const Variant& v) {
        Variant w = getSj;
        w[i] = v;
        return w;
    };
    const Case cases[] = {
        {"too few elements", [&] { TsmGetSj_inFromOle(Variant::arrayOf({"sid", userOle, u8(1), sql})); }, "TsmGetSj_in"},
        {"too many elements", [&] { TsmExit_inFromOle(Variant::arrayOf({"sid", "x"})); }, "TsmExit_in"},
        {"plain string instead of array", [&] { TsmExit_inFromOle(Variant("sid")); }, "TsmExit_in"},
        {"array instead of plain string", [&] { TsmGetCmd_InFromOle(Variant::arrayOf({"sid"})); }, "TsmGetCmd_In"},
        {"empty instead of plain string", [&] { TsmDlYz_InFromOle(Variant()); }, "TsmDlYz_In"},
        {"number for a text", [&] { TsmGetSj_inFromOle(getSjWith(4, Variant::fromInt32(1))); }, "DbDir"},
        {"text for NeedQx", [&] { TsmGetSj_inFromOle(getSjWith(2, Variant("7"))); }, "NeedQx"},
        {"short operator", [&] { TsmGetSj_inFromOle(getSjWith(1, Variant::arrayOf({"E01", "x", "y"}))); }, "User"},
        {"operator as text", [&] { TsmGetSj_inFromOle(getSjWith(1, Variant("E01"))); }, "User"},
        {"number for IsSenHe",
         [&] {
             TsmDjSh_inFromOle(Variant::arrayOf({"sid", userOle, u8(19), "L1", "xsdzb", sql, Variant::fromInt32(1), "zt1"}));
         },
         "IsSenHe"},
        {"text for xgsj", [&] { TsmMbXg_outFromOle(Variant::arrayOf({"", "2017-03-16"})); }, "xgsj"},
        {"notice as text", [&] { TsmExCmd_OutFromOle(Variant::arrayOf({"", "1134"})); }, "Cmd"},
        {"null array", [&] { TsmDjSc_outFromOle(Variant::null()); }, "TsmDjSc_out"},
    };
    for (const Case& c : cases) {
        try {
            c.unpack();
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const RecordError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.mentions))) << c.what << ": " << e.what();
        }
    }

    // A notice array of another size is not malformed: it means "no command".
    const TsmExCmd_Out none = TsmExCmd_OutFromOle(Variant::arrayOf({"", Variant::array(4)}));
    EXPECT_EQ(none.Cmd.MessageID, -1);
}

}  // namespace
