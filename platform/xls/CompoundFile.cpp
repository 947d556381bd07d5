/*
 * Writes an OLE compound file that holds a single stream, front to back and without seeking.
 * layoutFor first works out from the stream size how many sectors of each kind are needed, and
 * Layout turns these counts into positions. The header goes out before the data and already points
 * to the tables behind it, so the layout must be final by then and the stream must have exactly
 * the announced size. writeCompoundFile then emits the parts in layout order, with tables built in
 * SectorBuffer that describe the same positions.
 */
#include "platform/xls/CompoundFile.h"

#include "platform/xls/BiffRecords.h"

#include <QByteArray>
#include <vector>

namespace xls::detail {

namespace {

constexpr qint64 SectorSize = 512;
constexpr qint64 MiniSectorSize = 64;
constexpr qint64 MiniStreamCutoff = 4096;
constexpr qint64 IdsPerSector = SectorSize / 4;
constexpr qint64 HeaderFatSlots = 109;
constexpr qint64 DirectoryEntrySize = 128;

constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;

qint64 sectorsFor(qint64 bytes, qint64 unit) { return (bytes + unit - 1) / unit; }

// Where everything goes: the stream's data (or the mini stream holding it) first, then the
// directory, the mini FAT, the FAT and the DIFAT sectors.
struct Layout {
    bool mini = false;
    qint64 dataSectors = 0;
    qint64 miniSectors = 0;      // of the stream, when it lives in the mini stream
    qint64 miniFatSectors = 0;
    qint64 fatSectors = 0;
    qint64 difatSectors = 0;

    // Sector numbers start after the header, so sector 0 is the first one behind it. A stream of
    // 100 bytes has its data in sector 0, the directory in 1, the mini FAT in 2 and the FAT in 3.
    qint64 directorySector() const { return dataSectors; }
    qint64 miniFatStart() const { return directorySector() + 1; }
    qint64 fatStart() const { return miniFatStart() + miniFatSectors; }
    qint64 difatStart() const { return fatStart() + fatSectors; }
    qint64 totalSectors() const { return difatStart() + difatSectors; }
};

Layout layoutFor(qint64 streamSize)
{
    Layout l;
    l.mini = streamSize < MiniStreamCutoff;
    if (l.mini) {
        l.miniSectors = sectorsFor(streamSize, MiniSectorSize);
        l.dataSectors = sectorsFor(l.miniSectors * MiniSectorSize, SectorSize);
        // One sector is enough: a stream under 4096 bytes has at most 64 mini sectors, and a
        // sector holds 128 ids. An empty stream needs none.
        l.miniFatSectors = l.miniSectors > 0 ? 1 : 0;
    } else {
        l.dataSectors = sectorsFor(streamSize, SectorSize);
    }
    // The FAT maps every sector, its own and the DIFAT's included: grow it until it does.
    for (l.fatSectors = 1;; ++l.fatSectors) {
        l.difatSectors = l.fatSectors > HeaderFatSlots
                             ? sectorsFor(l.fatSectors - HeaderFatSlots, IdsPerSector - 1)
                             : 0;
        // For a stream outside the mini form, one FAT sector covers 126 data sectors, the
        // directory and itself, 128 in all. With 127 data sectors the total is 129, so a second
        // one is added.
        if (l.fatSectors * IdsPerSector >= l.totalSectors())
            return l;
    }
}

class SectorBuffer {
public:
    explicit SectorBuffer(qint64 sectors) : m_bytes(sectors * SectorSize, '\0') {}
    void put(qint64 index, quint32 value) { qToLittleEndian<quint32>(value, m_bytes.data() + index * 4); }
    void fill(quint32 value)
    {
        for (qint64 i = 0; i < m_bytes.size() / 4; ++i)
            put(i, value);
    }
    // A chain of `count` consecutive sectors starting at `first`.
    void chain(qint64 first, qint64 count)
    {
        // chain(0, 3) writes 1, 2 and EndOfChain into slots 0 to 2; a count of 0 writes nothing.
        for (qint64 i = 0; i < count; ++i)
            put(first + i, i + 1 < count ? quint32(first + i + 1) : EndOfChain);
    }
    QByteArray& bytes() { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Must come to exactly 512 bytes: 76 bytes of fields and 109 FAT slots of 4 bytes. RecordWriter
// serves here only to append little-endian values; no record is opened.
QByteArray header(const Layout& l)
{
    QByteArray out;
    RecordWriter w(out);
    const char signature[] = {char(0xD0), char(0xCF), char(0x11), char(0xE0),
                              char(0xA1), char(0xB1), char(0x1A), char(0xE1)};
    out.append(signature, sizeof signature);
    w.zeros(16);           // class id
    w.u16(0x003E);         // minor version
    w.u16(0x0003);         // major version 3
    w.u16(0xFFFE);         // little-endian
    w.u16(9);              // 512-byte sectors
    w.u16(6);              // 64-byte mini sectors
    w.zeros(6);
    w.u32(0);              // directory sector count (unused in version 3)
    w.u32(quint32(l.fatSectors));
    w.u32(quint32(l.directorySector()));
    w.u32(0);              // transaction signature
    w.u32(quint32(MiniStreamCutoff));
    w.u32(l.miniFatSectors ? quint32(l.miniFatStart()) : EndOfChain);
    w.u32(quint32(l.miniFatSectors));
    w.u32(l.difatSectors ? quint32(l.difatStart()) : EndOfChain);
    w.u32(quint32(l.difatSectors));
    for (qint64 i = 0; i < HeaderFatSlots; ++i)
        w.u32(i < l.fatSectors ? quint32(l.fatStart() + i) : FreeSector);
    return out;
}

// Appends one entry of 128 bytes. The name field takes 64 of them: "Root Entry" fills 20 bytes, 44
// zeros follow, and the length is given as 22.
void directoryEntry(RecordWriter& w, const QString& name, quint8 type, quint32 child,
                    quint32 start, quint32 size)
{
    w.chars(name, 0, name.size(), true);
    w.zeros(64 - 2 * name.size());
    w.u16(quint16(2 * (name.size() + 1)));  // name length in bytes, terminator included
    w.u8(type);
    w.u8(1);                                 // black
    w.u32(NoStream);                         // left sibling
    w.u32(NoStream);                         // right sibling
    w.u32(child);
    w.zeros(16 + 4 + 8 + 8);                 // class id, state bits, creation and change times
    w.u32(start);
    w.u32(size);
    w.u32(0);                                // high half of the size
}

QByteArray directory(const Layout& l, const QString& streamName, qint64 streamSize)
{
    QByteArray out;
    RecordWriter w(out);
    const quint32 miniStreamSize = quint32(l.miniSectors * MiniSectorSize);
    // Child 1 is the index of the stream's entry below. In the mini form the root owns the mini
    // stream, which starts at sector 0, while the start 0 of the stream's own entry counts mini
    // sectors.
    directoryEntry(w, QStringLiteral("Root Entry"), 5, 1,
                   l.miniSectors ? 0 : EndOfChain, l.mini ? miniStreamSize : 0);
    directoryEntry(w, streamName, 2, NoStream,
                   l.mini && !l.miniSectors ? EndOfChain : 0, quint32(streamSize));
    // The rest of the sector: unused entries.
    while (out.size() < SectorSize) {
        const qsizetype at = out.size();
        w.zeros(DirectoryEntrySize);
        // Offsets 68, 72 and 76 hold the sibling and child ids; a zero left there would refer to
        // entry 0, the root.
        qToLittleEndian<quint32>(NoStream, out.data() + at + 68);
        qToLittleEndian<quint32>(NoStream, out.data() + at + 72);
        qToLittleEndian<quint32>(NoStream, out.data() + at + 76);
    }
    return out;
}

} // namespace

// writeStream must append exactly streamSize bytes to the device it is given. On a false return,
// whatever was written before the failure stays in out.
bool writeCompoundFile(QIODevice& out, const QString& streamName, qint64 streamSize,
                       const std::function<bool(QIODevice&)>& writeStream)
{
    Q_ASSERT(streamName.size() < 32);
    const Layout l = layoutFor(streamSize);

    if (out.write(header(l)) != 512)
        return false;
    const qint64 before = out.pos();
    if (!writeStream(out))
        return false;
    Q_ASSERT(out.pos() - before == streamSize);
    // Fills up the last data sector so that the directory starts on a sector border: 100 bytes of
    // stream are followed by 412 zeros.
    const qint64 padding = l.dataSectors * SectorSize - streamSize;
    if (out.write(QByteArray(padding, '\0')) != padding)
        return false;

    if (out.write(directory(l, streamName, streamSize)) != SectorSize)
        return false;

    if (l.miniFatSectors) {
        SectorBuffer miniFat(l.miniFatSectors);
        miniFat.fill(FreeSector);
        miniFat.chain(0, l.miniSectors);
        if (out.write(miniFat.bytes()) != SectorSize)
            return false;
    }

    SectorBuffer fat(l.fatSectors);
    fat.fill(FreeSector);
    // In the mini form this chain belongs to the mini stream. Slots that are not set here or below
    // stay free, such as those behind the last sector of the file.
    fat.chain(0, l.dataSectors);
    fat.chain(l.directorySector(), 1);
    if (l.miniFatSectors)
        fat.chain(l.miniFatStart(), l.miniFatSectors);
    for (qint64 i = 0; i < l.fatSectors; ++i)
        fat.put(l.fatStart() + i, FatSector);
    for (qint64 i = 0; i < l.difatSectors; ++i)
        fat.put(l.difatStart() + i, DifatSector);
    if (out.write(fat.bytes()) != fat.bytes().size())
        return false;

    // FAT sectors beyond the header's 109 slots: 127 per DIFAT sector, the last slot links on.
    if (l.difatSectors) {
        SectorBuffer difat(l.difatSectors);
        difat.fill(FreeSector);
        for (qint64 i = HeaderFatSlots; i < l.fatSectors; ++i) {
            const qint64 k = i - HeaderFatSlots;
            // Passes over the last slot of each sector: k = 126 goes to slot 126, but k = 127 goes
            // to slot 128, the first of the second sector.
            difat.put(k / (IdsPerSector - 1) * IdsPerSector + k % (IdsPerSector - 1),
                      quint32(l.fatStart() + i));
        }
        for (qint64 s = 0; s < l.difatSectors; ++s)
            difat.put(s * IdsPerSector + IdsPerSector - 1,
                      s + 1 < l.difatSectors ? quint32(l.difatStart() + s + 1) : EndOfChain);
        if (out.write(difat.bytes()) != difat.bytes().size())
            return false;
    }
    return true;
}

} // namespace xls::detail
