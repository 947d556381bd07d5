#pragma once
// The bridge from the database layer: a select's result set as data set fields and rows.

#include "platform/dataset/DataSet.h"
#include "platform/fb/Statement.h"

namespace ds {

// Fields for a select's columns: the column's alias as the name (made unique with "_1", "_2"
// when a select repeats a name), SMALLINT/INTEGER/BIGINT as 2/4/8-byte integers, scaled ones as
// fixed point with decimals = -scale, CHAR/VARCHAR as strings of their declared length, text
// BLOBs as text, binary BLOBs and OCTETS strings as binary; NOT NULL columns are required.
QList<Field> fieldsFromColumns(const std::vector<fb::Column>& columns);

// Fetches every remaining row of the result set.
Table readResultSet(fb::ResultSet& results);

// Fetches every remaining row of the result set straight into an XML data packet, the same
// packet writeXmlPacket makes of readResultSet's table, holding one row at a time.
QString readResultSetAsXmlPacket(fb::ResultSet& results);

// Replaces the data set's fields and rows with the result set's; fb::Error propagates and then
// leaves the data set as it was.
void fillFromResultSet(fb::ResultSet& results, DataSet& set);

} // namespace ds
