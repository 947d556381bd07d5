#pragma once
// The workbook's shared string table: every distinct cell text once, cells refer to it by index.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace xls::detail {

class SharedStrings {
public:
    // Index of the text in the table, adding it when it is new.
    quint32 add(const QString& text);

    quint32 uniqueCount() const { return quint32(m_strings.size()); }

    // Appends the SST record (with as many CONTINUE records as the table needs) and the EXTSST
    // index to `globals`, whose first byte is the first byte of the workbook stream.
    // `cellReferences` is the number of text cells of the workbook.
    void appendRecords(QByteArray& globals, quint32 cellReferences) const;

private:
    std::vector<QString> m_strings;
    QHash<QString, quint32> m_index;
};

} // namespace xls::detail
