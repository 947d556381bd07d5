/*
 * Turns a database result set into data set fields and rows, either as a Table or directly as XML
 * text. Both routes first derive the fields from the columns and then consume the rows still left,
 * so a result set serves one such call. The XML route reuses a single row and lets only the packet
 * text grow.
 */
#include "platform/dataset/ResultSetFill.h"

#include "platform/dataset/XmlPacket.h"

#include <QSet>

namespace ds {
namespace {

FieldType fieldTypeOf(const fb::Column& c)
{
    switch (c.valueType) {
    case fb::ValueType::Boolean: return FieldType::Boolean;
    case fb::ValueType::Integer: return FieldType::Integer;
    case fb::ValueType::Fixed: return FieldType::Fixed;
    case fb::ValueType::Double: return FieldType::Float;
    case fb::ValueType::Date: return FieldType::Date;
    case fb::ValueType::Time: return FieldType::Time;
    case fb::ValueType::Timestamp: return FieldType::DateTime;
    case fb::ValueType::Text: return c.type == fb::SqlType::Blob ? FieldType::Text : FieldType::String;
    case fb::ValueType::Binary: return FieldType::Binary;
    }
    return FieldType::String;
}

// Bytes of an integer column, or the digits a scaled one can hold.
int integerSize(const fb::Column& c, bool fixed)
{
    switch (c.type) {
    // A scaled column is given the digits it can hold in full: 16 bits end at 32767, so four
    // digits always fit and five do not.
    case fb::SqlType::Short: return fixed ? 4 : 2;
    case fb::SqlType::Long: return fixed ? 9 : 4;
    default: return fixed ? 18 : 8;
    }
}

} // namespace

QList<Field> fieldsFromColumns(const std::vector<fb::Column>& columns)
{
    QList<Field> fields;
    // Holds case-folded names, since the packet reader refuses names that differ only in case: ID,
    // id, ID become ID, id_1, ID_2.
    QSet<QString> taken;
    for (size_t i = 0; i < columns.size(); ++i) {
        const fb::Column& c = columns[i];
        Field f;
        QString name = !c.alias.isEmpty() ? c.alias : !c.name.isEmpty() ? c.name : QStringLiteral("COLUMN%1").arg(i + 1);
        const QString base = name;
        for (int n = 1; taken.contains(name.toCaseFolded()); ++n)
            name = base + u'_' + QString::number(n);
        taken.insert(name.toCaseFolded());
        f.name = name;
        f.type = fieldTypeOf(c);
        f.required = !c.nullable;
        switch (f.type) {
        case FieldType::Integer: f.size = integerSize(c, false); break;
        case FieldType::Fixed:
            f.size = integerSize(c, true);
            // The column's scale is a negative power of ten: -2 gives two decimals.
            f.decimals = -c.scale;
            break;
        case FieldType::String: f.size = int(c.charLength); break;
        case FieldType::Binary: f.size = c.type == fb::SqlType::Blob ? 0 : int(c.length); break;
        default: break;
        }
        fields << f;
    }
    return fields;
}

QString readResultSetAsXmlPacket(fb::ResultSet& results)
{
    XmlPacketWriter writer(fieldsFromColumns(results.columns()));
    Row row;
    while (results.next()) {
        // appendValues adds to the row, so the previous row's values have to go first.
        row.clear();
        results.appendValues(row);
        writer.addRow(row);
    }
    return writer.finish();
}

Table readResultSet(fb::ResultSet& results)
{
    Table table;
    table.fields = fieldsFromColumns(results.columns());
    table.rows = results.remainingRows();
    return table;
}

// The rows are all fetched before load is called, so a failing fetch never reaches the data set.
void fillFromResultSet(fb::ResultSet& results, DataSet& set) { set.load(readResultSet(results)); }

} // namespace ds
