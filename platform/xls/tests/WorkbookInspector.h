/*
 * Opens a saved workbook, walks its compound file by the allocation tables and cuts the Workbook
 * stream into records, so that tests can look at the bytes behind the cells. Construction does
 * this in two steps: the container check rebuilds the stream, and the records are split only if
 * that succeeded. The string table and its index are decoded on request from the stored records.
 * Failures are kept as a message instead of thrown, so callers check error() after construction
 * and again after decoding the strings.
 */
#pragma once
// An independent decoder of a written workbook's compound file and records, for what FreeXL does
// not check: the allocation tables (FAT, DIFAT, mini FAT), strings spanning several records, the
// string table's index (EXTSST) and the cell records themselves.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <set>
#include <vector>

// GCC's bounds analysis under the sanitizers takes every read of a QByteArray for a read of its
// one-byte shared empty buffer; the sizes are checked before each read.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"

namespace xlstest {

struct BiffRecord {
    quint16 type = 0;
    qint64 offset = 0; // of the record header in the stream
    QByteArray data;
};

// The three lists run in parallel, one entry per string, when decoding succeeds.
struct SharedStringTable {
    quint32 totalReferences = 0;
    QStringList strings;
    std::vector<qint64> streamOffsets;  // where each string starts in the stream
    std::vector<int> offsetsInRecord;   // the same, from the start of its record's header
};

// Entry b of both lists locates string b * stringsPerBucket. Without an index record the count
// stays 0 and the lists stay empty.
struct ExtSstIndex {
    int stringsPerBucket = 0;
    std::vector<qint64> streamOffsets;
    std::vector<int> offsetsInRecord;
};

class WorkbookInspector {
public:
    explicit WorkbookInspector(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            m_error = QStringLiteral("cannot open ") + path;
            return;
        }
        const QByteArray bytes = f.readAll();
        m_file.assign(bytes.begin(), bytes.end());
        if (readContainer())
            readRecords();
    }

    // Empty when the container and the record stream were consistent.
    const QString& error() const { return m_error; }
    const QByteArray& stream() const { return m_stream; }
    const std::vector<BiffRecord>& records() const { return m_records; }

    int countOf(quint16 type) const
    {
        int n = 0;
        for (const BiffRecord& r : m_records)
            n += r.type == type;
        return n;
    }

    // Decodes the SST record and its CONTINUE records; sets error() on a malformed table.
    SharedStringTable sharedStrings()
    {
        SharedStringTable table;
        // Pointers into m_records stay valid because nothing adds records after construction.
        std::vector<const BiffRecord*> parts;
        for (size_t i = 0; i < m_records.size(); ++i) {
            if (m_records[i].type != 0x00FC)
                continue;
            parts.push_back(&m_records[i]);
            // Only CONTINUE records directly behind the SST belong to it; the first record of
            // another type ends the table.
            for (size_t k = i + 1; k < m_records.size() && m_records[k].type == 0x003C; ++k)
                parts.push_back(&m_records[k]);
            break;
        }
        if (parts.empty()) {
            m_error = QStringLiteral("no SST record");
            return table;
        }
        size_t part = 0;
        // Skips the two counts: references from cells, then distinct strings.
        int pos = 8;
        const QByteArray* data = &parts[0]->data;
        table.totalReferences = qFromLittleEndian<quint32>(data->constData());
        const quint32 unique = qFromLittleEndian<quint32>(data->constData() + 4);
        // Leaves the flags byte to the caller: a string that starts in the new record has a full
        // header there, while one carried over has just a flags byte.
        auto nextPart = [&] {
            if (++part >= parts.size())
                return false;
            data = &parts[part]->data;
            pos = 0;
            return true;
        };
        for (quint32 i = 0; i < unique; ++i) {
            if (pos == data->size() && !nextPart())
                return failWith(table, QStringLiteral("string %1 missing").arg(i));
            if (pos + 3 > data->size())
                return failWith(table, QStringLiteral("header of string %1 split").arg(i));
            // The 4 is the record header, so the first string of the table is at offset 12 in its
            // record: 4 + 8.
            table.streamOffsets.push_back(parts[part]->offset + 4 + pos);
            table.offsetsInRecord.push_back(4 + pos);
            int remaining = qFromLittleEndian<quint16>(data->constData() + pos);
            quint8 flags = quint8(data->at(pos + 2));
            pos += 3;
            // These bits announce extra fields between the header and the characters, which this
            // decoder does not parse.
            if (flags & 0x0C)
                return failWith(table, QStringLiteral("string %1 has rich text or phonetic data").arg(i));
            // At least one character must follow the header in the same record; an empty string
            // has none and may end there.
            if (remaining > 0 && pos == data->size())
                return failWith(table, QStringLiteral("string %1 parted from its first character").arg(i));
            QString text;
            while (remaining > 0) {
                if (pos == data->size()) {
                    if (!nextPart())
                        return failWith(table, QStringLiteral("string %1 cut short").arg(i));
                    // A carried-over string repeats its flags byte, so the character width can
                    // change from one record to the next.
                    flags = quint8(data->at(pos++));
                }
                if (flags & 1) {
                    if (pos + 2 > data->size())
                        return failWith(table, QStringLiteral("character of string %1 split").arg(i));
                    text += QChar(qFromLittleEndian<quint16>(data->constData() + pos));
                    pos += 2;
                } else {
                    text += QChar(quint8(data->at(pos++)));
                }
                --remaining;
            }
            table.strings << text;
        }
        // Spare bytes or an unused CONTINUE record mean that the count and the data disagree.
        if (pos != data->size() || part + 1 != parts.size())
            return failWith(table, QStringLiteral("bytes left after the last string"));
        return table;
    }

    ExtSstIndex extSst() const
    {
        ExtSstIndex index;
        for (const BiffRecord& r : m_records) {
            if (r.type != 0x00FF)
                continue;
            index.stringsPerBucket = qFromLittleEndian<quint16>(r.data.constData());
            // After the 2-byte bucket size come 8-byte entries: stream offset (4), offset in the
            // record (2) and 2 bytes that are skipped.
            for (int at = 2; at + 8 <= r.data.size(); at += 8) {
                index.streamOffsets.push_back(qFromLittleEndian<quint32>(r.data.constData() + at));
                index.offsetsInRecord.push_back(qFromLittleEndian<quint16>(r.data.constData() + at + 4));
            }
        }
        return index;
    }

private:
    static constexpr quint32 EndOfChain = 0xFFFFFFFE;
    static constexpr quint32 FreeSector = 0xFFFFFFFF;

    SharedStringTable failWith(SharedStringTable& t, const QString& why)
    {
        m_error = why;
        return t;
    }
    bool fail(const QString& why)
    {
        m_error = why;
        return false;
    }
    // No bounds check here: the caller must know that the bytes lie in the file.
    quint16 u16(qint64 at) const { return qFromLittleEndian<quint16>(m_file.data() + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(m_file.data() + at); }
    qint64 fileSize() const { return qint64(m_file.size()); }
    QByteArray sector(quint32 s) const { return QByteArray(m_file.data() + sectorOffset(s), 512); }
    // The header takes the first 512 bytes, so sector 0 starts at 512 and sector 3 at 2048.
    // Widening before the multiplication keeps large sector numbers from overflowing 32 bits.
    qint64 sectorOffset(quint32 s) const { return 512 + qint64(s) * 512; }

    // The sectors of a chain in a FAT-like table, or empty with error() set.
    std::vector<quint32> chain(const std::vector<quint32>& table, quint32 start, const QString& what)
    {
        std::vector<quint32> sectors;
        std::set<quint32> seen;
        for (quint32 s = start; s != EndOfChain; s = table[s]) {
            // The range test comes before table[s] is read, and the set stops a chain that loops.
            // A free-sector mark fails the range test too. A start of EndOfChain gives an empty
            // result without an error, so callers look at m_error, not at emptiness.
            if (s >= table.size() || !seen.insert(s).second) {
                m_error = what + QStringLiteral(": broken chain at %1").arg(s);
                return {};
            }
            sectors.push_back(s);
        }
        return sectors;
    }

    // Checks header, DIFAT, FAT and directory in that order, since each is found through the ones
    // before, then joins the sectors of the stream.
    bool readContainer()
    {
        static const char signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        if (fileSize() < 512 || QByteArray(m_file.data(), 8) != QByteArray(signature, 8))
            return fail(QStringLiteral("no compound file signature"));
        // The last two are powers of two: 9 gives 512-byte sectors, 6 gives 64-byte mini sectors.
        if (u16(26) != 3 || u16(30) != 9 || u16(32) != 6)
            return fail(QStringLiteral("not version 3 with 512-byte sectors"));
        if ((fileSize() - 512) % 512 != 0)
            return fail(QStringLiteral("file is not a whole number of sectors"));
        const quint32 sectorCount = quint32((fileSize() - 512) / 512);

        const quint32 fatCount = u32(44);
        std::vector<quint32> fatSectors, difatSectors;
        // The header lists up to 109 FAT sectors, from byte 76 to its end: 76 + 4 * 109 = 512.
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i)
            fatSectors.push_back(u32(76 + 4 * i));
        for (int i = int(fatSectors.size()); i < 109; ++i)
            if (u32(76 + 4 * i) != FreeSector)
                return fail(QStringLiteral("unused header FAT slot %1 not free").arg(i));
        quint32 difat = u32(68);
        for (quint32 d = 0; d < u32(72); ++d) {
            if (difat >= sectorCount)
                return fail(QStringLiteral("DIFAT sector out of the file"));
            difatSectors.push_back(difat);
            // A DIFAT sector holds 127 FAT sector numbers and, in its last 4 bytes, the number of
            // the next DIFAT sector.
            for (int k = 0; k < 127 && fatSectors.size() < fatCount; ++k)
                fatSectors.push_back(u32(sectorOffset(difat) + 4 * k));
            difat = u32(sectorOffset(difat) + 4 * 127);
        }
        if (difat != EndOfChain || fatSectors.size() != fatCount)
            return fail(QStringLiteral("DIFAT does not list every FAT sector"));

        std::vector<quint32> fat;
        for (quint32 s : fatSectors) {
            if (s >= sectorCount)
                return fail(QStringLiteral("FAT sector out of the file"));
            for (int k = 0; k < 128; ++k)
                fat.push_back(u32(sectorOffset(s) + 4 * k));
        }
        // Also makes the two lookups below valid: the listed sectors are below sectorCount, so
        // they are below fat.size() too.
        if (fat.size() < sectorCount)
            return fail(QStringLiteral("FAT does not cover the file"));
        for (quint32 s : fatSectors)
            if (fat[s] != 0xFFFFFFFD)
                return fail(QStringLiteral("FAT sector %1 not marked as such").arg(s));
        for (quint32 s : difatSectors)
            if (fat[s] != 0xFFFFFFFC)
                return fail(QStringLiteral("DIFAT sector %1 not marked as such").arg(s));

        QByteArray directory;
        for (quint32 s : chain(fat, u32(48), QStringLiteral("directory")))
            directory += sector(s);
        // A broken chain comes back empty, so the loop adds nothing and the error shows here.
        if (!m_error.isEmpty())
            return false;
        auto entryName = [&](int e) {
            // The stored length is in bytes and includes the terminating zero: 18 for "Workbook"
            // gives 9 - 1 = 8 characters.
            const int bytes = qFromLittleEndian<quint16>(directory.constData() + e * 128 + 64);
            return QString(reinterpret_cast<const QChar*>(directory.constData() + e * 128),
                           std::max(0, bytes / 2 - 1));
        };
        if (directory.size() < 128 || entryName(0) != QStringLiteral("Root Entry") || directory.at(66) != 5)
            return fail(QStringLiteral("no root entry"));
        int workbook = -1;
        for (int e = 1; e < directory.size() / 128; ++e)
            if (directory.at(e * 128 + 66) == 2 && entryName(e) == QStringLiteral("Workbook"))
                workbook = e;
        if (workbook < 0)
            return fail(QStringLiteral("no Workbook stream"));
        const quint32 start = qFromLittleEndian<quint32>(directory.constData() + workbook * 128 + 116);
        const quint32 size = qFromLittleEndian<quint32>(directory.constData() + workbook * 128 + 120);

        // Byte 56 of the header holds the cutoff; a stream of exactly that size is stored in
        // ordinary sectors.
        if (size < u32(56)) {
            // In the mini stream: the root entry's data, cut into 64-byte sectors by the mini FAT.
            QByteArray mini;
            for (quint32 s : chain(fat, qFromLittleEndian<quint32>(directory.constData() + 116), QStringLiteral("mini stream")))
                mini += sector(s);
            std::vector<quint32> miniFat;
            for (quint32 s : chain(fat, u32(60), QStringLiteral("mini FAT")))
                for (int k = 0; k < 128; ++k)
                    miniFat.push_back(u32(sectorOffset(s) + 4 * k));
            const auto sectors = chain(miniFat, start, QStringLiteral("Workbook in the mini stream"));
            if (!m_error.isEmpty())
                return false;
            if (sectors.size() != (size + 63) / 64)
                return fail(QStringLiteral("mini chain length does not match the stream size"));
            for (quint32 s : sectors)
                m_stream += mini.mid(qint64(s) * 64, 64);
        } else {
            const auto sectors = chain(fat, start, QStringLiteral("Workbook"));
            if (!m_error.isEmpty())
                return false;
            // Rounded up: 5000 bytes need 10 sectors.
            if (sectors.size() != (size + 511) / 512)
                return fail(QStringLiteral("chain length does not match the stream size"));
            for (quint32 s : sectors)
                m_stream += sector(s);
        }
        // The last sector may be padded; left in place, the padding would be read as records.
        m_stream.truncate(size);
        return true;
    }

    void readRecords()
    {
        for (qint64 at = 0; at < m_stream.size();) {
            if (at + 4 > m_stream.size()) {
                fail(QStringLiteral("record header cut at %1").arg(at));
                return;
            }
            BiffRecord r;
            r.type = qFromLittleEndian<quint16>(m_stream.constData() + at);
            const int size = qFromLittleEndian<quint16>(m_stream.constData() + at + 2);
            // Both limits are checked before the data is copied, since mid() would silently return
            // fewer bytes.
            if (size > 8224 || at + 4 + size > m_stream.size()) {
                fail(QStringLiteral("record at %1 too long").arg(at));
                return;
            }
            r.offset = at;
            r.data = m_stream.mid(at + 4, size);
            m_records.push_back(r);
            // Even an empty record moves on by 4, so the loop ends.
            at += 4 + size;
        }
    }

    std::vector<char> m_file;
    QByteArray m_stream;
    std::vector<BiffRecord> m_records;
    QString m_error;
};

} // namespace xlstest

#pragma GCC diagnostic pop
