/*
 * Turns the records of the remote methods into Variants and back. Each array record has a Layout,
 * and packRecord and unpackRecord both walk that one list, so the two directions cannot disagree
 * about order or count. For each member the compiler picks the packValue or unpackValue overload
 * by type. RECORD_LAYOUT writes the lists and RECORD_ROUTINES the public function pairs on top of
 * them; the five one-string records go around all this.
 */
#include "common/SCCanSuLei.h"

#include "common/RecordReader.h"

#include <tuple>
#include <type_traits>

namespace {

// One field of a record: its name (for error messages) and its member.
template <typename R, typename T>
struct Field {
    const char* name;
    // A pointer to member belongs to no particular object, so one constant list serves every
    // record of type R through rec.*(f.member).
    T R::*member;
};

// Deduces R and T from the member pointer, so a layout line need not spell out the member's type.
template <typename R, typename T>
constexpr Field<R, T> field(const char* name, T R::*member)
{
    return {name, member};
}

// Layout<R>::fields lists the fields of R in wire order.
template <typename R>
struct Layout;

// The member's name is also the text used in error messages. Elements are matched by position, so
// renaming a member changes the messages but not the wire form.
#define FIELD(R, f) field(#f, &R::f)
// The list is a tuple because the members differ in type. Layout has no general definition, so
// packing a record without a RECORD_LAYOUT line does not compile.
#define RECORD_LAYOUT(R, ...)                                        \
    template <>                                                      \
    struct Layout<R> {                                               \
        static constexpr const char* name = #R;                      \
        static constexpr auto fields = std::make_tuple(__VA_ARGS__); \
    };

// The order in these lists is the wire format. Swapping two members of one type, such as Id and
// ReStr here, would still pass the kind checks of a peer using the old order and hand over
// exchanged values. A member left out of its list is not sent, and keeps its default when read.
RECORD_LAYOUT(TsmDlYz_Out, FIELD(TsmDlYz_Out, Id), FIELD(TsmDlYz_Out, ReStr), FIELD(TsmDlYz_Out, YhOle))
RECORD_LAYOUT(TsmGetSj_in, FIELD(TsmGetSj_in, Id), FIELD(TsmGetSj_in, User), FIELD(TsmGetSj_in, NeedQx),
              FIELD(TsmGetSj_in, Sql), FIELD(TsmGetSj_in, DbDir))
RECORD_LAYOUT(TsmGetSj_Out, FIELD(TsmGetSj_Out, ReStr), FIELD(TsmGetSj_Out, JgData))
RECORD_LAYOUT(TsmExCmd_in, FIELD(TsmExCmd_in, Id), FIELD(TsmExCmd_in, User), FIELD(TsmExCmd_in, NeedQx),
              FIELD(TsmExCmd_in, ExeSql), FIELD(TsmExCmd_in, OpenSql), FIELD(TsmExCmd_in, DbDir))
RECORD_LAYOUT(TsmExCmd_Out, FIELD(TsmExCmd_Out, ReStr), FIELD(TsmExCmd_Out, Cmd))
RECORD_LAYOUT(TsmGetNewBianHao_in, FIELD(TsmGetNewBianHao_in, Id), FIELD(TsmGetNewBianHao_in, StName),
              FIELD(TsmGetNewBianHao_in, DbDir))
RECORD_LAYOUT(TsmDjbcA_in, FIELD(TsmDjbcA_in, ID), FIELD(TsmDjbcA_in, User), FIELD(TsmDjbcA_in, NeedQx),
              FIELD(TsmDjbcA_in, ExeSql), FIELD(TsmDjbcA_in, OpenSql), FIELD(TsmDjbcA_in, StName),
              FIELD(TsmDjbcA_in, DbDir))
RECORD_LAYOUT(TsmDjbcA_out, FIELD(TsmDjbcA_out, Lsh), FIELD(TsmDjbcA_out, ReStr), FIELD(TsmDjbcA_out, Cmd))
RECORD_LAYOUT(TsmDjbcU_in, FIELD(TsmDjbcU_in, ID), FIELD(TsmDjbcU_in, User), FIELD(TsmDjbcU_in, NeedQx),
              FIELD(TsmDjbcU_in, ExeSql), FIELD(TsmDjbcU_in, OpenSql), FIELD(TsmDjbcU_in, StName),
              FIELD(TsmDjbcU_in, Lsh), FIELD(TsmDjbcU_in, DbDir))
RECORD_LAYOUT(TsmDjbcU_out, FIELD(TsmDjbcU_out, ReStr), FIELD(TsmDjbcU_out, Cmd))
RECORD_LAYOUT(TsmDjSh_in, FIELD(TsmDjSh_in, ID), FIELD(TsmDjSh_in, User), FIELD(TsmDjSh_in, NeedQx),
              FIELD(TsmDjSh_in, Lsh), FIELD(TsmDjSh_in, Tbname), FIELD(TsmDjSh_in, OpenSql),
              FIELD(TsmDjSh_in, IsSenHe), FIELD(TsmDjSh_in, DbDir))
RECORD_LAYOUT(TsmDjSh_out, FIELD(TsmDjSh_out, ReStr), FIELD(TsmDjSh_out, Cmd))
RECORD_LAYOUT(TsmDjSc_in, FIELD(TsmDjSc_in, ID), FIELD(TsmDjSc_in, User), FIELD(TsmDjSc_in, NeedQx),
              FIELD(TsmDjSc_in, Lsh), FIELD(TsmDjSc_in, Tbname), FIELD(TsmDjSc_in, DbDir))
RECORD_LAYOUT(TsmDjSc_out, FIELD(TsmDjSc_out, ReStr), FIELD(TsmDjSc_out, Cmd))
// Mb before bh, unlike the declaration.
RECORD_LAYOUT(TsmMbXg_in, FIELD(TsmMbXg_in, User), FIELD(TsmMbXg_in, NeedQx), FIELD(TsmMbXg_in, DbDir),
              FIELD(TsmMbXg_in, Mb), FIELD(TsmMbXg_in, bh))
RECORD_LAYOUT(TsmMbXg_out, FIELD(TsmMbXg_out, ReStr), FIELD(TsmMbXg_out, xgsj))
RECORD_LAYOUT(TsmMbJr_in, FIELD(TsmMbJr_in, User), FIELD(TsmMbJr_in, NeedQx), FIELD(TsmMbJr_in, DbDir),
              FIELD(TsmMbJr_in, MbLx), FIELD(TsmMbJr_in, Mbm), FIELD(TsmMbJr_in, Mb))
RECORD_LAYOUT(TsmMbJr_out, FIELD(TsmMbJr_out, ReStr), FIELD(TsmMbJr_out, bh), FIELD(TsmMbJr_out, xgsj))
RECORD_LAYOUT(TsmExit_in, FIELD(TsmExit_in, ID))

#undef RECORD_LAYOUT
#undef FIELD

// The element kind follows the field's type; the only double field is a change time.
Variant packValue(const QString& v) { return Variant(v); }
// A member type new to the records needs an overload here and one in unpackValue; an implicit
// conversion could otherwise pick the wrong element kind.
Variant packValue(uint8_t v) { return Variant::fromUInt8(v); }
Variant packValue(bool v) { return Variant::fromBool(v); }
// The overload sees only the type, so a double that is a plain number would travel as a DateTime
// too.
Variant packValue(double days) { return Variant::fromDateTime(days); }
Variant packValue(const TUser& v) { return v.ToOle(); }
Variant packValue(const TCommandInfo& v) { return TCommandList::CmdInfoToOle(v); }
Variant packValue(const Variant& v) { return v; }

// The result goes into a reference because overloads can be chosen by a parameter's type but not
// by a return type.
void unpackValue(const RecordReader& r, qsizetype i, const char* name, QString& out) { out = r.text(i, name); }
void unpackValue(const RecordReader& r, qsizetype i, const char* name, uint8_t& out) { out = r.lowByte(i, name); }
void unpackValue(const RecordReader& r, qsizetype i, const char* name, bool& out) { out = r.boolean(i, name); }
void unpackValue(const RecordReader& r, qsizetype i, const char* name, double& out) { out = r.dateTime(i, name); }
// No kind is asked for, so the name has no use here, and code that reads such a field must look at
// its content itself.
void unpackValue(const RecordReader& r, qsizetype i, const char*, Variant& out) { out = r.value(i); }

// FromOle fills an existing object, so the lambda makes one and returns it. If the reading throws,
// out keeps its former value.
void unpackValue(const RecordReader& r, qsizetype i, const char* name, TUser& out)
{
    out = r.nested(i, name, [](const Variant& v) {
        TUser user;
        user.FromOle(v);
        return user;
    });
}

void unpackValue(const RecordReader& r, qsizetype i, const char* name, TCommandInfo& out)
{
    out = r.nested(i, name, [](const Variant& v) { return TCommandList::CmdInfoFromOle(v); });
}

// Gives both the array size written and the size expected, so adding a FIELD changes the two
// together: TsmGetSj_in gives 5, TsmExit_in 1.
template <typename R>
constexpr qsizetype fieldCount = std::tuple_size_v<std::remove_cvref_t<decltype(Layout<R>::fields)>>;

template <typename R>
Variant packRecord(const R& rec)
{
    Variant out = Variant::array(fieldCount<R>);
    // The fold over the comma operator runs from left to right, so i counts in layout order: for
    // TsmGetSj_Out, ReStr goes to out[0] and JgData to out[1].
    std::apply([&](const auto&... f) {
        qsizetype i = 0;
        ((out[i++] = packValue(rec.*(f.member))), ...);
    }, Layout<R>::fields);
    return out;
}

template <typename R>
R unpackRecord(const Variant& ole)
{
    const RecordReader r(ole, Layout<R>::name, fieldCount<R>);
    R rec;
    // Reads in the same left-to-right order as packRecord. An exception from any field leaves the
    // function before the return, so a caller never receives a half-filled record.
    std::apply([&](const auto&... f) {
        qsizetype i = 0;
        (unpackValue(r, i++, f.name, rec.*(f.member)), ...);
    }, Layout<R>::fields);
    return rec;
}

}  // namespace

// ---- one-string records ----

Variant TsmGetZtLst_OutToOle(const TsmGetZtLst_Out& rec) { return Variant(rec.ZtLst); }
// The value is the string itself with no array around it, so no Layout is involved. Giving one of
// these records a second field would change its wire form from a string to an array.
TsmGetZtLst_Out TsmGetZtLst_OutFromOle(const Variant& ole) { return {RecordReader::plainText(ole, "TsmGetZtLst_Out")}; }
Variant TsmGetCmd_InToOle(const TsmGetCmd_In& rec) { return Variant(rec.ID); }
TsmGetCmd_In TsmGetCmd_InFromOle(const Variant& ole) { return {RecordReader::plainText(ole, "TsmGetCmd_In")}; }
Variant TsmGetYhLb_InToOle(const TsmGetYhLb_In& rec) { return Variant(rec.DbDir); }
TsmGetYhLb_In TsmGetYhLb_InFromOle(const Variant& ole) { return {RecordReader::plainText(ole, "TsmGetYhLb_In")}; }
Variant TsmDlYz_InToOle(const TsmDlYz_In& rec) { return Variant(rec.DbDir); }
TsmDlYz_In TsmDlYz_InFromOle(const Variant& ole) { return {RecordReader::plainText(ole, "TsmDlYz_In")}; }
Variant TsmGetNewBianHao_OutToOle(const TsmGetNewBianHao_Out& rec) { return Variant(rec.ReStr); }
TsmGetNewBianHao_Out TsmGetNewBianHao_OutFromOle(const Variant& ole)
{
    return {RecordReader::plainText(ole, "TsmGetNewBianHao_Out")};
}

// ---- array records ----

#define RECORD_ROUTINES(R)                                      \
    Variant R##ToOle(const R& rec) { return packRecord(rec); } \
    R R##FromOle(const Variant& ole) { return unpackRecord<R>(ole); }

// Each line defines the two functions the header declares for that record, and needs its
// RECORD_LAYOUT above. TsmExit_in belongs here in spite of its single field, because it travels as
// an array of one element.
RECORD_ROUTINES(TsmDlYz_Out)
RECORD_ROUTINES(TsmGetSj_in)
RECORD_ROUTINES(TsmGetSj_Out)
RECORD_ROUTINES(TsmExCmd_in)
RECORD_ROUTINES(TsmExCmd_Out)
RECORD_ROUTINES(TsmGetNewBianHao_in)
RECORD_ROUTINES(TsmDjbcA_in)
RECORD_ROUTINES(TsmDjbcA_out)
RECORD_ROUTINES(TsmDjbcU_in)
RECORD_ROUTINES(TsmDjbcU_out)
RECORD_ROUTINES(TsmDjSh_in)
RECORD_ROUTINES(TsmDjSh_out)
RECORD_ROUTINES(TsmDjSc_in)
RECORD_ROUTINES(TsmDjSc_out)
RECORD_ROUTINES(TsmMbXg_in)
RECORD_ROUTINES(TsmMbXg_out)
RECORD_ROUTINES(TsmMbJr_in)
RECORD_ROUTINES(TsmMbJr_out)
RECORD_ROUTINES(TsmExit_in)

#undef RECORD_ROUTINES
