#pragma once
// The XML data packet: <DATAPACKET Version="2.0"> with METADATA/FIELDS/FIELD (attrname,
// fieldtype, WIDTH, DECIMALS, SUBTYPE) and ROWDATA/ROW, one attribute per non-NULL value.
// A NULL value has no attribute; an empty text has an empty one. A packet without rows still
// carries its fields.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/PacketFormat.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

namespace ds {

// Writes a packet row by row, so that its writer need not hold every row at once.
class XmlPacketWriter {
public:
    // `expectedRows` sizes the text beforehand; 0 when unknown.
    explicit XmlPacketWriter(const QList<Field>& fields, size_t expectedRows = 0);
    void addRow(const Row& row);
    // The packet; the writer is empty afterwards.
    QString finish();

private:
    QList<Field> m_fields;
    QStringList m_names;  // attribute names, in field order
    QString m_out;
};

// All rows in storage order, whatever the data set's filter and index.
QString writeXmlPacket(const QList<Field>& fields, const std::vector<Row>& rows);
inline QString writeXmlPacket(const DataSet& set) { return writeXmlPacket(set.fields(), set.storedRows()); }

// Reads a packet. Malformed XML, document type or entity declarations, unexpected elements or
// attributes, unknown field types, values that do not match their field and packets beyond the
// limits are refused: nullopt with the reason in *error. The text is already decoded, so an
// encoding named in its XML declaration is not looked at.
std::optional<Table> readXmlPacket(const QString& xml, QString* error, const PacketLimits& limits = {});
// The same from UTF-8 bytes, which may start with a byte order mark; an encoding named in the
// XML declaration must be UTF-8.
std::optional<Table> readXmlPacketUtf8(QByteArrayView utf8, QString* error, const PacketLimits& limits = {});

// Reads a packet into the data set; on failure the data set is left as it was.
bool loadXmlPacket(DataSet& set, const QString& xml, QString* error, const PacketLimits& limits = {});

} // namespace ds
