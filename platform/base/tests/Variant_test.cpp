/*
 * Checks a dynamically typed value: its CBOR round trip, equality and copy sharing, its
 * conversions, and the decoder's refusal of bad input. samples() feeds both the round-trip test
 * and the mutation test, so a value added there is covered by both. Conversion tests pass tables
 * to checkConversions, where a missing result stands for a VariantError. Decoder tests go from
 * hand-written bytes through truncation and limits to random input, which may end in a value or a
 * VariantError but in no other exception.
 */
#include "platform/base/Variant.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using Type = Variant::Type;

// Lets encodings be written by hand, independent of toCbor. fromHex skips characters that are not
// hex digits, so a mistyped one shortens the input without an error.
QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

// depth counts the arrays around the innermost 7, so nested(2) is [[7]] and nested(0) is the bare
// number. This is the same count that maxDepth limits.
Variant nested(int depth)
{
    Variant v = Variant::fromInt32(7);
    for (int i = 0; i < depth; ++i)
        v = Variant::arrayOf({v});
    return v;
}

// An array with unassigned slots and a nested array.
Variant withSlots()
{
    Variant v = Variant::array(4);
    v[1] = Variant::fromString(QStringLiteral("中"));
    v[3] = Variant::arrayOf({Variant(), Variant::null(), Variant::fromUInt8(1)});
    return v;
}

// Values of every kind, with the edges of each range.
std::vector<Variant> samples()
{
    // The Int64 values 23, 24 and -25 sit where CBOR changes the size of an integer: up to 23 fits
    // in the initial byte, 24 needs another, and -25 is stored as 24 because a negative n is
    // written as -1 - n. The 70000 bytes need a length wider than 16 bits, and nested(32) uses the
    // full default depth.
    return {
        Variant(),
        Variant::null(),
        Variant::fromBool(false),
        Variant::fromBool(true),
        Variant::fromUInt8(0),
        Variant::fromUInt8(255),
        Variant::fromInt32(std::numeric_limits<int32_t>::min()),
        Variant::fromInt32(-1),
        Variant::fromInt32(std::numeric_limits<int32_t>::max()),
        Variant::fromUInt32(0),
        Variant::fromUInt32(std::numeric_limits<uint32_t>::max()),
        Variant::fromInt64(0),
        Variant::fromInt64(23),
        Variant::fromInt64(24),
        Variant::fromInt64(-25),
        Variant::fromInt64(std::numeric_limits<int64_t>::min()),
        Variant::fromInt64(std::numeric_limits<int64_t>::max()),
        Variant::fromDouble(0.1),
        Variant::fromDouble(-1.0e300),
        Variant::fromDouble(std::numeric_limits<double>::denorm_min()),
        Variant::fromDouble(std::numeric_limits<double>::infinity()),
        Variant::fromDouble(std::numeric_limits<double>::quiet_NaN()),
        Variant::fromDateTime(42810.5),
        Variant::fromDateTime(-1.25),
        Variant::fromString(QString()),
        Variant::fromString(QStringLiteral("朔岚棠 abc")),
        Variant::fromString(QString(QChar(0xFEFF)) + QStringLiteral("x")),  // a leading BOM is content
        Variant::fromBytes(QByteArray()),
        Variant::fromBytes(QByteArray("\0\xff\x01", 3)),
        Variant::fromBytes(QByteArray(70000, 'p')),
        Variant::array(0),
        withSlots(),
        nested(32),
    };
}

TEST(Variant, CborRoundTripKeepsKindAndValue)
{
    for (const Variant& v : samples()) {
        const QByteArray cbor = v.toCbor();
        const Variant back = Variant::fromCbor(cbor);
        EXPECT_EQ(back.type(), v.type()) << cbor.toHex().toStdString();
        // The samples include NaN, so equality of Variants has to treat NaN as equal to itself,
        // unlike == on doubles.
        EXPECT_TRUE(back == v) << cbor.toHex().toStdString();
    }
}

TEST(Variant, KindsOfEqualNumbersStayApart)
{
    const Variant five[] = {Variant::fromUInt8(5), Variant::fromInt32(5), Variant::fromUInt32(5),
                            Variant::fromInt64(5), Variant::fromDouble(5), Variant::fromDateTime(5.0)};
    // Each value may equal itself and no other, so comparing addresses gives the expected result
    // for all 36 pairs. Double and DateTime both hold a double, and only the type separates them.
    for (const Variant& a : five)
        for (const Variant& b : five)
            EXPECT_EQ(a == b, &a == &b) << Variant::typeName(a.type()) << " vs " << Variant::typeName(b.type());
    EXPECT_FALSE(Variant() == Variant::null());
    EXPECT_FALSE(Variant::arrayOf({Variant()}) == Variant::arrayOf({Variant::null()}));
}

TEST(Variant, ArrayCopiesShareUntilChanged)
{
    Variant a = Variant::arrayOf({Variant::fromInt32(1), Variant::arrayOf({Variant::fromInt32(2)})});
    Variant b = a;
    // Copying a shares both the outer and the inner array, so this write has to detach the two
    // levels in turn. Detaching only the outer one would change a.at(1).at(0) as well.
    b[1][0] = Variant::fromString(QStringLiteral("x"));
    b.append(Variant::null());
    EXPECT_EQ(a.size(), 2);
    EXPECT_EQ(a.at(1).at(0).toInt(), 2);
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(b.at(1).at(0).toString(), QStringLiteral("x"));

    EXPECT_THROW(a.at(2), VariantError);
    EXPECT_THROW(a.at(-1), VariantError);
    EXPECT_THROW(a[2], VariantError);
    EXPECT_THROW(Variant::fromInt32(1).at(0), VariantError);
    EXPECT_EQ(Variant::fromString(QStringLiteral("abc")).size(), 0);
    EXPECT_THROW(Variant::fromString(QStringLiteral("abc")).append(Variant()), VariantError);
}

// Expected outcome of one conversion: a value or a VariantError.
template <typename T>
struct Conv {
    Variant from;
    std::optional<T> to;
};

template <typename T, typename F>
void checkConversions(const std::vector<Conv<T>>& cases, F convert)
{
    for (const auto& c : cases) {
        // Only a String adds its text to the label, since toString throws for Null, Bytes and
        // arrays and would end the test here.
        const std::string what = std::string(Variant::typeName(c.from.type())) + " " +
                                 (c.from.type() == Type::String ? c.from.toString().toStdString() : "");
        if (c.to) {
            // An unexpected VariantError is caught so that it is reported with its label and the
            // remaining cases still run.
            try {
                EXPECT_EQ(convert(c.from), *c.to) << what;
            } catch (const VariantError& e) {
                ADD_FAILURE() << what << " threw " << e.what();
            }
        } else {
            EXPECT_THROW(convert(c.from), VariantError) << what;
        }
    }
}

TEST(Variant, ConvertsToText)
{
    // 0.1 + 0.2 is 0.30000000000000004 at full precision, so the expected 0.3 shows that the text
    // uses fewer significant digits.
    checkConversions<QString>(
        {
            {Variant(), QString()},
            {Variant::fromBool(true), QStringLiteral("True")},
            {Variant::fromBool(false), QStringLiteral("False")},
            {Variant::fromUInt32(4000000000u), QStringLiteral("4000000000")},
            {Variant::fromInt64(-12), QStringLiteral("-12")},
            {Variant::fromDouble(1.5), QStringLiteral("1.5")},
            {Variant::fromDouble(0.1 + 0.2), QStringLiteral("0.3")},
            {Variant::fromDateTime(42810.5), QStringLiteral("2017-03-16 12:00:00")},
            {Variant::fromDateTime(42810.0), QStringLiteral("2017-03-16")},
            {Variant::fromString(QStringLiteral("甲")), QStringLiteral("甲")},
            {Variant::null(), std::nullopt},
            {Variant::fromBytes("ab"), std::nullopt},
            {Variant::arrayOf({Variant("a")}), std::nullopt},
        },
        [](const Variant& v) { return v.toString(); });
}

TEST(Variant, ConvertsToIntegers)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Empty reads as
    // 0, but a String without text throws.
    checkConversions<int32_t>(
        {
            {Variant(), 0},
            {Variant::fromBool(true), -1},
            {Variant::fromUInt8(200), 200},
            {Variant::fromString(QStringLiteral(" 42 ")), 42},
            {Variant::fromString(QStringLiteral("-7")), -7},
            {Variant::fromString(QStringLiteral("2.5")), 2},  // halves go to even
            {Variant::fromDouble(3.5), 4},
            {Variant::fromDouble(-2.5), -2},
            {Variant::fromUInt32(4000000000u), std::nullopt},
            {Variant::fromDouble(1e10), std::nullopt},
            {Variant::fromDouble(std::numeric_limits<double>::quiet_NaN()), std::nullopt},
            {Variant::fromString(QStringLiteral("12abc")), std::nullopt},
            {Variant::fromString(QString()), std::nullopt},
            {Variant::null(), std::nullopt},
            {Variant::fromBytes("1"), std::nullopt},
        },
        [](const Variant& v) { return v.toInt(); });
    checkConversions<int64_t>(
        {
            {Variant::fromUInt32(4000000000u), 4000000000LL},
            {Variant::fromString(QStringLiteral("-9223372036854775808")), std::numeric_limits<int64_t>::min()},
            {Variant::fromDateTime(42810.75), 42811},
            {Variant::fromDouble(1e19), std::nullopt},
        },
        [](const Variant& v) { return v.toInt64(); });
}

TEST(Variant, ConvertsToBooleanAndDouble)
{
    // 0.5 must be true, so a double has to be tested against zero directly; rounding it to an
    // integer first would give 0 and false. Text counts as a truth word in upper or lower case, or
    // as a number.
    checkConversions<bool>(
        {
            {Variant(), false},
            {Variant::fromInt32(0), false},
            {Variant::fromInt32(-3), true},
            {Variant::fromDouble(0.5), true},
            {Variant::fromString(QStringLiteral("TRUE")), true},
            {Variant::fromString(QStringLiteral("false")), false},
            {Variant::fromString(QStringLiteral("0")), false},
            {Variant::fromString(QStringLiteral("2")), true},
            {Variant::fromString(QStringLiteral("yes")), std::nullopt},
            {Variant::null(), std::nullopt},
        },
        [](const Variant& v) { return v.toBool(); });
    checkConversions<double>(
        {
            {Variant(), 0.0},
            {Variant::fromBool(true), -1.0},
            {Variant::fromInt64(-3), -3.0},
            {Variant::fromString(QStringLiteral(" 1.25 ")), 1.25},
            {Variant::fromDateTime(42810.5), 42810.5},
            {Variant::fromString(QStringLiteral("1,25")), std::nullopt},
            {Variant::arrayOf({}), std::nullopt},
        },
        [](const Variant& v) { return v.toDouble(); });
    EXPECT_EQ(Variant::fromBytes("ab").toBytes(), QByteArray("ab"));
    EXPECT_EQ(Variant().toBytes(), QByteArray());
    EXPECT_THROW(Variant::fromString(QStringLiteral("ab")).toBytes(), VariantError);
}

TEST(Variant, DateTimeIsDaysSince18991230)
{
    struct Case {
        double days;
        QDateTime local;
    };
    // For -1.25 the whole part picks 1899-12-29 and the fraction .25 means 06:00; adding -1.25
    // days arithmetically would give 18:00 on the 28th. The last case is about 0.09 ms short of
    // midnight, so rounding carries it into the next day.
    const Case cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {42810.5, QDateTime(QDate(2017, 3, 16), QTime(12, 0))},
        {2.25, QDateTime(QDate(1900, 1, 1), QTime(6, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},  // the fraction is the time whatever the sign
        {42810.999999999, QDateTime(QDate(2017, 3, 17), QTime(0, 0))},  // rounds to the next midnight
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Variant::fromDateTime(c.days).toDateTime(), c.local) << c.days;
        // Skips the way back for 42810.999999999, whose rounded time is midnight: that would
        // return 42811, not the original fraction.
        if (c.local.time().msecsSinceStartOfDay() != 0 || c.days == std::trunc(c.days)) {
            EXPECT_DOUBLE_EQ(Variant::fromDateTime(c.local).toDouble(), c.days) << c.days;
        }
    }
    EXPECT_EQ(Variant::fromString(QStringLiteral("2017-03-16 12:00:00")).toDateTime(),
              QDateTime(QDate(2017, 3, 16), QTime(12, 0)));
    EXPECT_EQ(Variant().toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_THROW(Variant::fromString(QStringLiteral("morgen")).toDateTime(), VariantError);
    EXPECT_THROW(Variant::fromDouble(std::numeric_limits<double>::infinity()).toDateTime(), VariantError);
}

TEST(Variant, DecoderRejectsMalformedInput)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // Range cases sit just past the edge, such as 2147483648 under the Int32 tag. The oversized
    // lengths have to be compared with the bytes that remain before they size a buffer, or a few
    // bytes of input could ask for an enormous allocation.
    const Case cases[] = {
        {"nothing", QByteArray()},
        {"trailing byte", hex("f7f7")},
        {"map", hex("a0")},
        {"indefinite array", hex("9ff7ff")},
        {"indefinite text", hex("7f6161ff")},
        {"reserved length", hex("1c")},
        {"break alone", hex("ff")},
        {"simple value in next byte", hex("f820")},
        {"integer beyond int64", hex("1b8000000000000000")},
        {"negative beyond int64", hex("3b8000000000000000")},
        {"unknown tag", hex("c101")},
        {"standard date tag", hex("c074323031372d30332d31365431323a30303a30305a")},
        {"UInt8 tag over 255", hex("d9d9f9190100")},
        {"UInt8 tag negative", hex("d9d9f920")},
        {"Int32 tag over range", hex("d9d9fa1a80000000")},
        {"UInt32 tag over range", hex("d9d9fb1b0000000100000000")},
        {"integer tag on text", hex("d9d9fa6161")},
        {"tag on tag", hex("d9d9fad9d9fa01")},
        {"date tag on integer", hex("d9d9fc01")},
        {"tag without content", hex("d9d9f9")},
        {"invalid UTF-8", hex("62c328")},
        {"text longer than input", hex("7b7fffffffffffffff61")},
        {"bytes longer than input", hex("5a0000ffff00")},
        {"array longer than input", hex("9b7ffffffffffffffff7")},
        {"array cut short", hex("83f7f7")},
        {"double cut short", hex("fb3ff0")},
    };
    for (const Case& c : cases)
        EXPECT_THROW(Variant::fromCbor(c.bytes), VariantError) << c.what;

    // Every proper prefix of a valid encoding is truncated.
    const QByteArray full = withSlots().toCbor();
    // n stops before full.size(), so the complete encoding is left out, and n = 0 tries empty
    // input. A cut fails because the outer array declares its count up front and some part of it
    // is then missing.
    for (qsizetype n = 0; n < full.size(); ++n)
        EXPECT_THROW(Variant::fromCbor(full.left(n)), VariantError) << n;
}

TEST(Variant, DecoderEnforcesLimits)
{
    EXPECT_NO_THROW(Variant::fromCbor(nested(32).toCbor()));
    EXPECT_THROW(Variant::fromCbor(nested(33).toCbor()), VariantError);
    EXPECT_THROW(Variant::fromCbor(nested(3).toCbor(), VariantLimits{.maxDepth = 2}), VariantError);

    const QByteArray ten = Variant::array(10).toCbor();  // 11 values in all
    EXPECT_NO_THROW(Variant::fromCbor(ten, VariantLimits{.maxElements = 11}));
    EXPECT_THROW(Variant::fromCbor(ten, VariantLimits{.maxElements = 10}), VariantError);
    EXPECT_THROW(Variant::fromCbor(ten, VariantLimits{.maxBytes = ten.size() - 1}), VariantError);

    // A declared length that the remaining bytes could hold, but the element limit forbids.
    QByteArray claimed = hex("9a00100000");  // array of 1 Mi elements
    // Each 0xf7 byte is one Empty, so the 1048576 declared elements are really there and the
    // default limits would accept the array.
    claimed.append(QByteArray(1 << 20, char(0xf7)));
    EXPECT_THROW(Variant::fromCbor(claimed, VariantLimits{.maxElements = 1000}), VariantError);
}

// Decodes bytes that may be anything: a value or a VariantError, nothing else.
void decodeAnything(const QByteArray& bytes, int round)
{
    try {
        // These limits are tighter than the defaults but still admit the unedited samples. The
        // re-encoding is compared by value, not with the input bytes, because those may differ: a
        // float32 is written back as float64.
        const Variant v = Variant::fromCbor(bytes, VariantLimits{.maxBytes = 1 << 20, .maxDepth = 32, .maxElements = 1 << 16});
        // What decodes, encodes back to something that decodes to the same value.
        EXPECT_TRUE(Variant::fromCbor(v.toCbor()) == v) << round;
    } catch (const VariantError&) {
    } catch (const std::exception& e) {
        // Reached for an exception that is no VariantError, such as bad_alloc. The VariantError
        // handler has to come first, since that class also derives from std::exception and
        // refusals would land here.
        ADD_FAILURE() << "round " << round << " threw " << e.what();
    }
}

TEST(Variant, SurvivesRandomMutationsAndGarbage)
{
    // The fixed seed makes each run draw the same numbers, so a reported round comes up again when
    // the test is rerun.
    std::mt19937 random(20240607);
    std::vector<QByteArray> valid;
    for (const Variant& v : samples())
        valid.push_back(v.toCbor());
    const Variant mixed = Variant::arrayOf({withSlots(), Variant::fromBytes("xyz"), Variant::fromInt32(-9),
                                            Variant::fromDateTime(1.5), Variant::arrayOf({Variant::null()})});
    valid.push_back(mixed.toCbor());
    // The second copy makes this mixed value twice as likely to be picked as any one sample.
    valid.push_back(mixed.toCbor());

    auto pick = [&](qsizetype n) { return static_cast<qsizetype>(random() % static_cast<uint32_t>(n)); };
    for (int round = 0; round < 5000; ++round) {
        QByteArray bytes = valid[static_cast<size_t>(pick(static_cast<qsizetype>(valid.size())))];
        const int edits = 1 + static_cast<int>(random() % 4);
        // remove and truncate can leave nothing, and pick(0) would divide by zero, so editing
        // stops once bytes is empty.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = pick(bytes.size());
            switch (random() % 5) {
            case 0: bytes[at] = static_cast<char>(random()); break;
            case 1: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
            case 2: bytes.insert(at, static_cast<char>(random())); break;
            case 3: bytes.remove(at, 1); break;
            default: bytes.truncate(at); break;
            }
        }
        decodeAnything(bytes, round);
    }
    for (int round = 0; round < 2000; ++round) {
        // 1 to 64 bytes, left uninitialized because the loop below writes each one before the
        // decoder reads it.
        QByteArray garbage(1 + pick(64), Qt::Uninitialized);
        for (auto& b : garbage)
            b = static_cast<char>(random());
        decodeAnything(garbage, round);
    }
}

}  // namespace
