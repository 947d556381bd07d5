#pragma once
// The packed data packet: the XML packet's content in CBOR. A map with "fields" (an array of
// maps: name, type, subtype, size, decimals, required, readOnly; the type names are the XML
// packet's) followed by "rows" (an array of arrays, one value per field). Values: null for NULL,
// text, integers, fixed point as its integer count of ten-thousandths, doubles, dates as Julian
// day numbers, times as milliseconds since midnight, date-times as Julian day x 86 400 000 plus
// milliseconds, booleans, and byte strings.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/PacketFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ds {

// All rows in storage order, whatever the data set's filter and index.
QByteArray writeCborPacket(const QList<Field>& fields, const std::vector<Row>& rows);
inline QByteArray writeCborPacket(const DataSet& set) { return writeCborPacket(set.fields(), set.storedRows()); }

// Reads a packed packet; malformed CBOR, an unexpected shape, unknown field types, values that
// do not match their field and packets beyond the limits are refused: nullopt with the reason
// in *error.
std::optional<Table> readCborPacket(const QByteArray& packet, QString* error, const PacketLimits& limits = {});

// Reads a packed packet into the data set; on failure the data set is left as it was.
bool loadCborPacket(DataSet& set, const QByteArray& packet, QString* error, const PacketLimits& limits = {});

} // namespace ds
