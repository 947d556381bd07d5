#include "platform/xls/SharedStrings.h"

#include "platform/xls/BiffRecords.h"

#include <algorithm>

namespace xls::detail {

quint32 SharedStrings::add(const QString& text)
{
    const auto found = m_index.constFind(text);
    if (found != m_index.constEnd())
        return found.value();
    const quint32 index = quint32(m_strings.size());
    m_strings.push_back(text);
    m_index.insert(text, index);
    return index;
}

namespace {

// One bucket of the EXTSST index: where the bucket's first string starts.
struct BucketStart {
    quint32 streamPosition;  // absolute position in the workbook stream
    quint16 offsetInRecord;  // from the start of the SST or CONTINUE record's header
};

// Strings per EXTSST bucket: at least 8, and few enough buckets that the index fits one record.
quint16 stringsPerBucket(quint32 uniqueCount)
{
    return quint16(std::max<quint32>(8, (uniqueCount + 127) / 128));
}

} // namespace

void SharedStrings::appendRecords(QByteArray& globals, quint32 cellReferences) const
{
    RecordWriter w(globals);
    const quint16 perBucket = stringsPerBucket(uniqueCount());
    std::vector<BucketStart> buckets;

    w.begin(RecordType::SharedStringTable);
    w.u32(cellReferences);
    w.u32(uniqueCount());

    auto room = [&] { return MaxRecordData - w.dataSize(); };
    auto continueRecord = [&] {
        w.end();
        w.begin(RecordType::Continue);
    };

    for (quint32 i = 0; i < uniqueCount(); ++i) {
        const QString& text = m_strings[i];
        const bool wide = !fitsCompressed(text);
        const int charSize = wide ? 2 : 1;
        // A string's header (count and flags) and its first character never part.
        if (room() < 3 + (text.isEmpty() ? 0 : charSize))
            continueRecord();
        if (i % perBucket == 0)
            buckets.push_back({quint32(w.position()), quint16(w.position() - w.recordStart())});
        w.u16(quint16(text.size()));
        w.u8(wide ? 1 : 0);

        qsizetype written = 0;
        while (written < text.size()) {
            qsizetype fit = room() / charSize;
            if (fit == 0) {
                // The rest continues in the next record, which repeats the flags byte first.
                continueRecord();
                w.u8(wide ? 1 : 0);
                fit = room() / charSize;
            }
            const qsizetype count = std::min(fit, text.size() - written);
            w.chars(text, written, count, wide);
            written += count;
        }
    }
    w.end();

    w.begin(RecordType::ExtSharedStringTable);
    w.u16(perBucket);
    for (const BucketStart& b : buckets) {
        w.u32(b.streamPosition);
        w.u16(b.offsetInRecord);
        w.u16(0);
    }
    w.end();
}

} // namespace xls::detail
