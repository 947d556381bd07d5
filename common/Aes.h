#pragma once
// A text cipher giving upper-case hex text. The plain bytes are the text's length in UTF-16
// units (2 bytes, high byte first) followed by its UTF-16LE bytes, zero-padded to whole 16-byte
// blocks that AES enciphers one by one (ECB). The key bytes are the low bytes of the key's
// UTF-16 units, cut or zero-padded to the key length: 24 bytes for key size 192, 32 for 256,
// 16 for any other size.

#include <QString>

class TAes {
public:
    // Raises std::length_error for a text of 65536 or more UTF-16 units, whose length the
    // 2-byte prefix cannot hold.
    QString EntryptString(const QString& text, const QString& key, int keysize) const;
    // The inverse of EntryptString. Raises std::invalid_argument when text is not whole
    // blocks of hex digits.
    QString DecryptString(const QString& text, const QString& key, int keysize) const;
};

// TAes().EntryptString(Text, Key, KeySize).
QString AesEncryptText(const QString& Text, const QString& Key, int KeySize);
