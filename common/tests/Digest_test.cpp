/*
 * Compares the MD5 helpers for text and files, and the GBK encoding behind the text digest, with
 * known results. Text becomes code page 936 bytes before it is hashed, so the digest of Chinese
 * text depends on that encoding. Files are hashed as raw bytes, and one that cannot be read raises
 * an error carrying its path.
 */
#include "common/Digest.h"

#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The comparison is exact, so the digest must come out in lower-case hex. The empty text has a
// digest too and is not an error.
TEST(Md5HexOfText, MatchesTheRfc1321Suite)
{
    struct Case { const char* text; const char* digest; };
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
          "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
          "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Md5HexOfText(QString::fromLatin1(c.text)), QString::fromLatin1(c.digest)) << c.text;
}

// Two GBK bytes per character make six here. Hashing UTF-8 would take nine bytes and give a
// different digest, which would no longer match digests stored earlier.
TEST(Md5HexOfText, DigestsTheGbkBytesOfChineseText)
{
    // md5 of the bytes b9 dc c0 ed d4 b1
    EXPECT_EQ(Md5HexOfText(QStringLiteral("管理员")), QStringLiteral("8178134ede762c42e41a7b1695082e28"));
}

// The emoji is a surrogate pair, two QChars, yet must give a single "?". A surrogate without its
// partner also gives one.
TEST(GbkBytesOfText, EncodesInCodePage936WithQuestionMarksForTheRest)
{
    struct Case { QString text; QByteArray bytes; };
    const Case cases[] = {
        { QString(), QByteArray() },
        { QStringLiteral("abc"), QByteArray("abc") },
        { QStringLiteral("管理员"), QByteArray::fromHex("b9dcc0edd4b1") },
        { QStringLiteral("é€"), QByteArray::fromHex("a8a680") },
        { QStringLiteral("a한b"), QByteArray("a?b") },                 // Hangul is not in GBK
        { QStringLiteral("x😀y"), QByteArray("x?y") },                 // one "?" per character
        { QStringLiteral("管") + QChar(0xD800), QByteArray::fromHex("b9dc3f") }, // lone surrogate
    };
    for (const Case& c : cases)
        EXPECT_EQ(GbkBytesOfText(c.text), c.bytes) << c.text.toStdString();
}

TEST(Md5HexOfFile, DigestsTheFileBytes)
{
    QTemporaryDir dir;
    QByteArray large;
    // The pattern repeats after 251 bytes, an odd length that does not line up with a power-of-two
    // buffer, so a block skipped or read twice changes the digest.
    for (int i = 0; i < 200000; ++i) // several read buffers' worth
        large.append(char(i * 7 % 251));
    const QByteArray contents[] = { QByteArray(), QByteArray("abc"), large };
    for (const QByteArray& content : contents) {
        const QString path = dir.filePath(QStringLiteral("f.bin"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing flushes the buffered bytes to disk. Md5HexOfFile opens the path itself and could
        // otherwise see a shorter file.
        file.close();
        EXPECT_EQ(Md5HexOfFile(path),
                  QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()))
            << content.size() << " bytes";
    }
}

TEST(Md5HexOfFile, UnreadableFileRaisesAnErrorNamingIt)
{
    QTemporaryDir dir;
    // Two ways to fail: a path that does not exist, and a folder, which exists but has no bytes to
    // read.
    const QString paths[] = { dir.filePath(QStringLiteral("missing.fr3")), dir.path() };
    for (const QString& path : paths) {
        try {
            Md5HexOfFile(path);
            // Reached when the call returns normally. Without it, a missing exception would let
            // the test pass unnoticed.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const FileReadError& e) {
            EXPECT_EQ(e.fileName(), path);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
    }
}

} // namespace
