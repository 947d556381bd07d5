#pragma once
// What the XML and the packed data packets share: the limits a reader enforces and the names of
// the field types.

#include "platform/dataset/Field.h"

#include <QString>
#include <optional>

namespace ds {

// Bounds on what a packet reader accepts, so that a hostile or broken packet cannot make it
// allocate without limit. A packet beyond any of them is refused.
struct PacketLimits {
    qsizetype maxValueLength = 64 * 1024 * 1024;  // characters of one value (bytes of a blob)
    qsizetype maxRows = 10'000'000;
    int maxFields = 4096;
};

// The packet's name of a field type: fieldtype and, for blobs, SUBTYPE.
struct PacketType {
    QString fieldType;
    QString subType;
};

PacketType packetTypeOf(const Field& field);

// Sets field.type (and field.size for integers) from the packet's type names; false when the
// names denote no type this data set knows.
bool applyPacketType(const QString& fieldType, const QString& subType, Field& field);

} // namespace ds
