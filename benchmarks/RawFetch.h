#pragma once
// The floor of fetching a select's rows: straight through Firebird's C++ interface on an
// attachment of its own, every row fetched into the message buffer and every value read out
// of it (VARCHAR by its length), with no wrapper, no value objects and no data set. With `kept`,
// each row's values are also kept as their bytes in one block of the row: the least a data set
// that holds the rows must do beyond the fetch.

#include <firebird/Interface.h>

#include <QString>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace bench {

struct RawFetch {
    size_t rows = 0;
    uint64_t checksum = 0;  // over every value read, so that no read is left out
};

inline RawFetch rawFetch(const QString& database, const QString& sql,
                         std::vector<std::vector<unsigned char>>* kept = nullptr)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    RawFetch result;
    try {
        IXpbBuilder* dpb = master->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
        const QByteArray path = database.toUtf8();
        IAttachment* att =
            master->getDispatcher()->attachDatabase(&st, path.constData(), dpb->getBufferLength(&st), dpb->getBuffer(&st));
        dpb->dispose();
        ITransaction* tra = att->startTransaction(&st, 0, nullptr);
        const QByteArray text = sql.toUtf8();
        IStatement* stmt = att->prepare(&st, tra, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&st);
        struct Column {
            unsigned offset, nullOffset, length;
            bool varying;
        };
        std::vector<Column> columns(meta->getCount(&st));
        for (unsigned i = 0; i < columns.size(); ++i)
            columns[i] = {meta->getOffset(&st, i), meta->getNullOffset(&st, i), meta->getLength(&st, i),
                          (meta->getType(&st, i) & ~1u) == SQL_VARYING};
        std::vector<unsigned char> buffer(meta->getMessageLength(&st));
        IResultSet* rs = stmt->openCursor(&st, tra, nullptr, nullptr, meta, 0);
        while (rs->fetchNext(&st, buffer.data()) == IStatus::RESULT_OK) {
            ++result.rows;
            std::vector<unsigned char> row;
            if (kept)
                row.reserve(buffer.size());
            for (const Column& c : columns) {
                int16_t isNull = 0;
                std::memcpy(&isNull, buffer.data() + c.nullOffset, sizeof isNull);
                if (isNull)
                    continue;
                const unsigned char* data = buffer.data() + c.offset;
                unsigned length = c.length;
                if (c.varying) {
                    uint16_t used = 0;
                    std::memcpy(&used, data, sizeof used);
                    data += sizeof used;
                    length = used;
                }
                for (unsigned b = 0; b < length; ++b)
                    result.checksum = result.checksum * 31 + data[b];
                if (kept)
                    row.insert(row.end(), data, data + length);
            }
            if (kept) {
                row.shrink_to_fit();
                kept->push_back(std::move(row));
            }
        }
        rs->close(&st);
        meta->release();
        stmt->free(&st);
        tra->commit(&st);
        att->detach(&st);
    } catch (const FbException& e) {
        char message[512];
        master->getUtilInterface()->formatStatus(message, sizeof message, e.getStatus());
        st.dispose();
        throw std::runtime_error(message);
    }
    st.dispose();
    return result;
}

} // namespace bench
