#pragma once
// Low-level pieces of the BIFF8 record stream: little-endian record building and the string
// forms that records embed. Internal to the workbook writer.

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <cstdint>

namespace xls::detail {

// Largest data part of one record; longer content continues in CONTINUE records.
constexpr int MaxRecordData = 8224;
constexpr int RecordHeaderSize = 4;

namespace RecordType {
constexpr quint16 Bof = 0x0809;
constexpr quint16 Eof = 0x000A;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 Window1 = 0x003D;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 Font = 0x0031;
constexpr quint16 Format = 0x041E;
constexpr quint16 ExtendedFormat = 0x00E0;
constexpr quint16 Style = 0x0293;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 SharedStringTable = 0x00FC;
constexpr quint16 ExtSharedStringTable = 0x00FF;
constexpr quint16 Continue = 0x003C;
constexpr quint16 ColumnInfo = 0x007D;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Window2 = 0x023E;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Number = 0x0203;
constexpr quint16 Rk = 0x027E;
} // namespace RecordType

// True when every character fits the compressed (one byte per character) string form.
// Only ASCII is compressed, so no reader has to guess a code page for the high half.
inline bool fitsCompressed(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// Appends records to a byte array. begin() opens a record, end() writes its length.
class RecordWriter {
public:
    explicit RecordWriter(QByteArray& out) : m_out(out) {}

    void begin(quint16 type)
    {
        m_start = m_out.size();
        u16(type);
        u16(0);
    }
    void end()
    {
        const qsizetype length = m_out.size() - m_start - RecordHeaderSize;
        Q_ASSERT(length >= 0 && length <= MaxRecordData);
        qToLittleEndian<quint16>(quint16(length), m_out.data() + m_start + 2);
    }
    // One whole record without data.
    void empty(quint16 type) { begin(type); end(); }

    // Data bytes written into the open record so far.
    qsizetype dataSize() const { return m_out.size() - m_start - RecordHeaderSize; }
    qsizetype recordStart() const { return m_start; }
    qsizetype position() const { return m_out.size(); }

    void u8(quint8 v) { m_out.append(char(v)); }
    void u16(quint16 v) { appendLittleEndian(v); }
    void u32(quint32 v) { appendLittleEndian(v); }
    void f64(double v) { appendLittleEndian(v); }
    void zeros(int count) { m_out.append(count, '\0'); }

    // Characters only, in the given form, from `from` for `count` characters.
    void chars(const QString& text, qsizetype from, qsizetype count, bool wide)
    {
        const QChar* p = text.constData() + from;
        if (wide) {
            for (qsizetype i = 0; i < count; ++i)
                u16(p[i].unicode());
        } else {
            for (qsizetype i = 0; i < count; ++i)
                m_out.append(char(p[i].unicode()));
        }
    }
    // A string with a one-byte character count (sheet and font names).
    void shortString(const QString& text)
    {
        const bool wide = !fitsCompressed(text);
        u8(quint8(text.size()));
        u8(wide ? 1 : 0);
        chars(text, 0, text.size(), wide);
    }
    // A string with a two-byte character count (number formats).
    void longString(const QString& text)
    {
        const bool wide = !fitsCompressed(text);
        u16(quint16(text.size()));
        u8(wide ? 1 : 0);
        chars(text, 0, text.size(), wide);
    }

private:
    template <typename T>
    void appendLittleEndian(T v)
    {
        char bytes[sizeof(T)];
        qToLittleEndian<T>(v, bytes);
        m_out.append(bytes, sizeof(T));
    }

    QByteArray& m_out;
    qsizetype m_start = 0;
};

} // namespace xls::detail
