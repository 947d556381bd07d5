// Every text a reader makes is the one QString::fromUtf8 makes of the same bytes, whether it
// repeats, shares a slot with another text or comes after the reader stopped looking.
#include "platform/base/RepeatedTexts.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Stream {
    const char* name;
    std::vector<QByteArray> values;  // made in this order by one reader
};

std::vector<QByteArray> cycle(const std::vector<QByteArray>& values, int count)
{
    std::vector<QByteArray> out;
    for (int i = 0; i < count; ++i)
        out.push_back(values[size_t(i) % values.size()]);
    return out;
}

std::vector<QByteArray> distinct(int count, const QByteArray& prefix)
{
    std::vector<QByteArray> out;
    for (int i = 0; i < count; ++i)
        out.push_back(prefix + QByteArray::number(i));
    return out;
}

std::vector<QByteArray> concat(std::vector<QByteArray> a, const std::vector<QByteArray>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const QByteArray Long24 = "abcdefghijklmnopqrstuvwx";
const QByteArray Long25 = Long24 + "y";

TEST(RepeatedTexts, AreTheTextsFromUtf8Makes)
{
    const Stream streams[] = {
        {"a few repeated units", cycle({"个", "箱", "千克", "", "个 "}, 2000)},
        // Same first and last eight bytes and length: one slot, told apart by the middle.
        {"texts alike at both ends", cycle({"SP000001A00000001", "SP000001B00000001", "SP000001A00000001"}, 900)},
        {"the longest kept and one byte more", cycle({Long24, Long25, Long24.left(1), Long24.left(8), Long24.left(9)}, 900)},
        {"bytes that are no UTF-8", cycle({QByteArray("\xff\xfe", 2), QByteArray("a\0b", 3), QByteArray("\xe4\xb8", 2)}, 600)},
        // Past the trial the reader stops looking; repeats that follow are still right.
        {"no repeats, then repeats", concat(distinct(3000, "商品"), cycle({"苹果", "香蕉"}, 1000))},
        {"repeats, then no repeats", concat(cycle({"苹果", "香蕉"}, 1000), distinct(3000, "商品"))},
    };
    for (const Stream& s : streams) {
        SCOPED_TRACE(s.name);
        RepeatedTexts reader;
        int wrong = 0;
        for (const QByteArray& bytes : s.values) {
            const QString expected = QString::fromUtf8(bytes.constData(), bytes.size());
            const QString made = reader.make(bytes.constData(), bytes.size());
            const bool same = made == expected && made.isNull() == expected.isNull() && made.size() == expected.size();
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << "bytes " << bytes.toHex().constData() << " gave \"" << made.toStdString() << '"';
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A text handed out stays as it was when the one it shares its storage with is changed.
TEST(RepeatedTexts, SharedTextsChangeApart)
{
    RepeatedTexts reader;
    QString first = reader.make("个", 3);
    const QString second = reader.make("个", 3);
    first += u'!';
    EXPECT_EQ(second, QStringLiteral("个"));
    EXPECT_EQ(reader.make("个", 3), QStringLiteral("个"));
}

} // namespace
