/*
 * Turns text into AES-enciphered hex digits and back, using OpenSSL's EVP functions. EntryptString
 * packs the text into bytes and DecryptString unpacks them, while both pass whole blocks through
 * runAes, which picks the cipher and shapes the key. No state is kept between calls, so
 * deciphering needs the same key and key size again. Bad input and OpenSSL failures are reported
 * as exceptions.
 */
#include "common/Aes.h"

#include <QByteArray>
#include <memory>
#include <openssl/evp.h>
#include <stdexcept>

namespace {

constexpr int BlockSize = 16;
constexpr qsizetype MaxUnits = 0xFFFF;

enum class Direction { Encrypt, Decrypt };

const EVP_CIPHER* cipherFor(int keysize)
{
    switch (keysize) {
    case 192: return EVP_aes_192_ecb();
    case 256: return EVP_aes_256_ecb();
    default: return EVP_aes_128_ecb();
    }
}

QByteArray keyBytes(const QString& key, int length)
{
    // Starting from zeros pads a short key, and the second loop condition cuts a long one. Only
    // the low byte counts: U+0141 and U+0041 both give 0x41.
    QByteArray bytes(length, '\0');
    for (qsizetype i = 0; i < key.size() && i < length; ++i)
        bytes[i] = char(key.at(i).unicode() & 0xFF);
    return bytes;
}

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs AES in ECB mode over whole blocks.
QByteArray runAes(Direction direction, const QByteArray& blocks, const QString& key, int keysize)
{
    const EVP_CIPHER* cipher = cipherFor(keysize);
    const QByteArray keyData = keyBytes(key, EVP_CIPHER_get_key_length(cipher));
    const auto* keyPtr = reinterpret_cast<const unsigned char*>(keyData.constData());
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    const int enc = direction == Direction::Encrypt ? 1 : 0;
    // Padding is switched off because the callers pass whole blocks. OpenSSL would otherwise add a
    // block when enciphering and expect padding bytes when deciphering.
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cipher, nullptr, keyPtr, nullptr, enc) != 1
        || EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
        throw std::runtime_error("AES cipher unavailable");

    // The spare block leaves room beyond the input size; truncate then cuts the result to the
    // bytes really written.
    QByteArray out(blocks.size() + BlockSize, Qt::Uninitialized);
    auto* outPtr = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(ctx.get(), outPtr, &written,
                         reinterpret_cast<const unsigned char*>(blocks.constData()), int(blocks.size())) != 1
        || EVP_CipherFinal_ex(ctx.get(), outPtr + written, &last) != 1)
        throw std::runtime_error("AES cipher failed");
    out.truncate(written + last);
    return out;
}

bool isHexText(const QString& text)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return true;
}

} // namespace

QString TAes::EntryptString(const QString& text, const QString& key, int keysize) const
{
    if (text.size() > MaxUnits)
        throw std::length_error("text too long to encipher: more than 65535 UTF-16 units");
    QByteArray plain;
    plain.reserve(2 + text.size() * 2 + BlockSize);
    plain.append(char(text.size() >> 8));
    plain.append(char(text.size() & 0xFF));
    for (QChar c : text) {
        plain.append(char(c.unicode() & 0xFF));
        plain.append(char(c.unicode() >> 8));
    }
    // The outer remainder avoids a needless block. "AB" makes 2 + 4 = 6 bytes and gets 10 zeros; 7
    // units make 16 bytes and get none.
    plain.append((BlockSize - plain.size() % BlockSize) % BlockSize, '\0');
    return QString::fromLatin1(runAes(Direction::Encrypt, plain, key, keysize).toHex().toUpper());
}

QString TAes::DecryptString(const QString& text, const QString& key, int keysize) const
{
    // One block is 32 hex digits. Even an empty text enciphers to one block because of its length
    // prefix, so empty input is refused here.
    if (text.isEmpty() || text.size() % (2 * BlockSize) != 0 || !isHexText(text))
        throw std::invalid_argument("cipher text is not whole blocks of hexadecimal digits");
    const QByteArray plain = runAes(Direction::Decrypt, QByteArray::fromHex(text.toLatin1()), key, keysize);
    const auto byteAt = [&plain](qsizetype i) { return char16_t(static_cast<unsigned char>(plain[i])); };
    const qsizetype length = qsizetype(byteAt(0) << 8 | byteAt(1));
    QString result;
    // The length prefix decides where the text ends, which keeps the zero padding out while
    // preserving zero units that belong to the text.
    for (qsizetype i = 2; i + 1 < plain.size() && result.size() < length; i += 2)
        result.append(QChar(char16_t(byteAt(i) | byteAt(i + 1) << 8)));
    return result;
}

QString AesEncryptText(const QString& Text, const QString& Key, int KeySize)
{
    return TAes().EntryptString(Text, Key, KeySize);
}
