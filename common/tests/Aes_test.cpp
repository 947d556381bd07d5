/*
 * Tests the AES text routines with known cipher texts, with round trips and with input they must
 * refuse. Together the cases pin down the format: a 2-byte length before the UTF-16 text, zero
 * padding to 16-byte blocks, and 32 hex digits for each block.
 */
#include "common/Aes.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Expected cipher texts computed apart from this code, with
// `openssl enc -aes-<bits>-ecb -nopad -K <key bytes>` over the plain bytes
// (2-byte length, UTF-16LE units, zero padding).
TEST(TAes, EnciphersKnownVectors)
{
    struct Case { QString text; QString key; int keysize; QString cipher; };
    // The last two keys are longer and shorter than their key size, so fitting a key to its size
    // is covered as well.
    const Case cases[] = {
        { "abc", "12345678", 128, "A4741332ADC6C4184F34BF4B179E609C" },
        { "abc", "12345678", 0, "A4741332ADC6C4184F34BF4B179E609C" }, // other sizes mean 128
        { QStringLiteral("管理员ABCDE"), "12345678", 128,
          "9A70F26909EB3AEF5E636141EE1F1AE2976D1B2D4980DE865EE97376A4ADC070" },
        { "abc", "0123456789abcdefghijklmnopqrstuvwxyz", 256, "2A3ECC3A600372F0A9CBE73FE59F9129" },
        { "abc", "k", 192, "80A8078206150BAF723BBC64E02E6874" },
    };
    for (const Case& c : cases) {
        // The class and the free function must give the same upper-case hex, while decryption has
        // to accept lower case too.
        EXPECT_EQ(TAes().EntryptString(c.text, c.key, c.keysize), c.cipher) << c.text.toStdString();
        EXPECT_EQ(AesEncryptText(c.text, c.key, c.keysize), c.cipher) << c.text.toStdString();
        EXPECT_EQ(TAes().DecryptString(c.cipher.toLower(), c.key, c.keysize), c.text) << "lower-case hex";
    }
}

TEST(TAes, DecryptGivesBackEveryText)
{
    // blocks is the expected size, (2 + 2 * units + 15) / 16 rounded down. The empty text still
    // fills one block because of its length prefix, and 0xFFFF units take 131072 bytes, exactly
    // 8192 blocks. The text starting with a null character shows that the prefix, not a
    // terminator, decides where the text ends.
    struct Case { QString text; int blocks; };
    const Case cases[] = {
        { QString(), 1 },
        { QStringLiteral("1234567"), 1 },  // 2 + 14 bytes: one block
        { QStringLiteral("12345678"), 2 }, // 2 + 16 bytes: two blocks
        { QStringLiteral("采购入库单 No.1"), 2 },
        { QStringLiteral("한국어 😀 ünïcödé"), 2 }, // 14 units, a surrogate pair among them
        { QString(u'\0') + QStringLiteral("x"), 1 },
        { QString(0xFFFF, u'字'), (2 + 2 * 0xFFFF + 15) / 16 },
    };
    const int keysizes[] = { 128, 192, 256 };
    for (const Case& c : cases)
        for (int keysize : keysizes) {
            const QString cipher = TAes().EntryptString(c.text, QStringLiteral("secret12"), keysize);
            EXPECT_EQ(cipher.size(), c.blocks * 32) << c.text.size() << " units";
            EXPECT_EQ(TAes().DecryptString(cipher, QStringLiteral("secret12"), keysize), c.text)
                << c.text.size() << " units, key size " << keysize;
        }
}

TEST(TAes, RefusesTextsLongerThanTheLengthPrefixHolds)
{
    // 65536 units, one more than two bytes can count.
    const QString tooLong(0x10000, u'a');
    EXPECT_THROW(TAes().EntryptString(tooLong, QStringLiteral("k"), 128), std::length_error);
    EXPECT_THROW(AesEncryptText(tooLong, QStringLiteral("k"), 128), std::length_error);
}

TEST(TAes, DecryptRaisesForTextThatIsNotHexBlocks)
{
    // The last three have the right length of 32, so only their characters can cause the refusal.
    // The Arabic-Indic digit counts as a digit in Unicode, so a test with QChar::isDigit would let
    // it through.
    const QString cases[] = {
        QString(),
        QStringLiteral("A4741332ADC6C4184F34BF4B179E609"),   // 31 digits
        QStringLiteral("A4741332ADC6C4184F34BF4B179E609C0"), // 33 digits
        QStringLiteral("G4741332ADC6C4184F34BF4B179E609C"),
        QStringLiteral("A4741332ADC6C418 F34BF4B179E609C"),
        QString(32, QChar(0x0661)), // Arabic-Indic digit one
    };
    for (const QString& text : cases)
        EXPECT_THROW(TAes().DecryptString(text, QStringLiteral("12345678"), 128), std::invalid_argument)
            << text.toStdString();
}

} // namespace
