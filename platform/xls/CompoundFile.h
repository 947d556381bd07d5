#pragma once
// Writer of a compound file (OLE2 structured storage, version 3, 512-byte sectors) that holds a
// single stream below the root storage, as an Excel 97-2003 workbook holds its "Workbook" stream.

#include <QIODevice>
#include <QString>
#include <functional>

namespace xls::detail {

// Writes the whole file to `out`. `writeStream` must write exactly `streamSize` bytes; streams
// below 4096 bytes go to the mini stream, larger ones to regular sectors. Returns false when the
// device refused a write (its errorString() says why).
bool writeCompoundFile(QIODevice& out, const QString& streamName, qint64 streamSize,
                       const std::function<bool(QIODevice&)>& writeStream);

} // namespace xls::detail
