/*
 * Translates between a field's type and the type names a data packet carries, so that writer and
 * reader share one vocabulary. Each direction has its own table, a switch for writing and a list
 * for reading; a new type has to go into both, or packets that use it cannot be read back.
 */
#include "platform/dataset/PacketFormat.h"

namespace ds {

PacketType packetTypeOf(const Field& field)
{
    switch (field.type) {
    case FieldType::String: return {QStringLiteral("string"), {}};
    case FieldType::Integer:
        if (field.size == 2)
            return {QStringLiteral("i2"), {}};
        if (field.size == 4)
            return {QStringLiteral("i4"), {}};
        // Sizes other than 2 and 4 count as eight bytes, the rule fitsIntegerSize follows too.
        return {QStringLiteral("i8"), {}};
    case FieldType::Fixed: return {QStringLiteral("fixed"), {}};
    case FieldType::Float: return {QStringLiteral("r8"), {}};
    case FieldType::Date: return {QStringLiteral("date"), {}};
    case FieldType::Time: return {QStringLiteral("time"), {}};
    case FieldType::DateTime: return {QStringLiteral("dateTime"), {}};
    case FieldType::Boolean: return {QStringLiteral("boolean"), {}};
    case FieldType::Text: return {QStringLiteral("bin.hex"), QStringLiteral("Text")};
    case FieldType::Binary: return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
    }
    return {};
}

bool applyPacketType(const QString& fieldType, const QString& subType, Field& field)
{
    struct Entry {
        const char16_t* name;
        FieldType type;
        int integerSize;
    };
    static constexpr Entry simple[] = {
        {u"string", FieldType::String, 0}, {u"i2", FieldType::Integer, 2},
        {u"i4", FieldType::Integer, 4},    {u"i8", FieldType::Integer, 8},
        {u"fixed", FieldType::Fixed, 0},   {u"r8", FieldType::Float, 0},
        {u"date", FieldType::Date, 0},     {u"time", FieldType::Time, 0},
        {u"dateTime", FieldType::DateTime, 0}, {u"boolean", FieldType::Boolean, 0},
    };
    for (const Entry& e : simple) {
        if (fieldType == QStringView(e.name)) {
            field.type = e.type;
            // Zero means that the name says nothing about a size; the field then keeps the size it
            // had.
            if (e.integerSize)
                field.size = e.integerSize;
            // Scalar types take no subtype: "i4" with the subtype "Text" is refused. field.type
            // has already changed by then, so the caller has to drop the field on false.
            return subType.isEmpty();
        }
    }
    if (fieldType == u"bin.hex") {
        if (subType == u"Text")
            field.type = FieldType::Text;
        else if (subType == u"Binary")
            field.type = FieldType::Binary;
        else
            return false;
        return true;
    }
    return false;
}

} // namespace ds
