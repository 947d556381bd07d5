#include "common/Digest.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <openssl/evp.h>

FileReadError::FileReadError(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("无法读取文件 %1：%2").arg(fileName, reason).toStdString())
    , m_fileName(fileName)
{
}

namespace {

// A UTF-8 to GBK converter, closed when it goes out of scope.
class GbkConverter {
public:
    GbkConverter()
        : m_cd(iconv_open("CP936", "UTF-8"))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("GBK conversion unavailable");
    }
    ~GbkConverter() { iconv_close(m_cd); }
    GbkConverter(const GbkConverter&) = delete;
    GbkConverter& operator=(const GbkConverter&) = delete;
    iconv_t get() const { return m_cd; }

private:
    iconv_t m_cd;
};

struct MdContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdContext = std::unique_ptr<EVP_MD_CTX, MdContextFree>;

// Incremental MD5 over EVP.
class Md5 {
public:
    Md5()
        : m_ctx(EVP_MD_CTX_new())
    {
        if (!m_ctx || EVP_DigestInit_ex(m_ctx.get(), EVP_md5(), nullptr) != 1)
            throw std::runtime_error("MD5 digest unavailable");
    }
    void add(const char* data, size_t size)
    {
        if (EVP_DigestUpdate(m_ctx.get(), data, size) != 1)
            throw std::runtime_error("MD5 digest failed");
    }
    QString hex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int size = 0;
        if (EVP_DigestFinal_ex(m_ctx.get(), digest, &size) != 1)
            throw std::runtime_error("MD5 digest failed");
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex());
    }

private:
    MdContext m_ctx;
};

// Length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t utf8SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

QByteArray GbkBytesOfText(const QString& text)
{
    GbkConverter cd;
    QByteArray in = text.toUtf8();
    // GBK takes at most two bytes for a character that UTF-8 writes in one to four.
    QByteArray out(in.size() * 2 + 1, Qt::Uninitialized);
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd.get(), &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("GBK conversion failed");
        // A character GBK has no code for: one "?" in its place.
        const size_t skip = std::min(inLeft, utf8SequenceLength(static_cast<unsigned char>(*inPtr)));
        inPtr += skip;
        inLeft -= skip;
        *outPtr++ = '?';
        --outLeft;
    }
    out.truncate(outPtr - out.data());
    return out;
}

QString Md5HexOfText(const QString& text)
{
    const QByteArray bytes = GbkBytesOfText(text);
    Md5 md5;
    md5.add(bytes.constData(), size_t(bytes.size()));
    return md5.hex();
}

QString Md5HexOfFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileReadError(fileName, file.errorString());
    Md5 md5;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got < 0)
            throw FileReadError(fileName, file.errorString());
        if (got == 0)
            break;
        md5.add(buffer, size_t(got));
    }
    return md5.hex();
}
