#pragma once
// Rows for trying the starter templates on the print forms: every column of a preset, as the
// print query returns them.

#include "common/ColsQv.h"
#include "platform/base/Currency.h"
#include "platform/dataset/XmlPacket.h"

#include <QDate>
#include <QDateTime>

namespace startertest {

inline ds::FieldType fieldTypeOf(TSuJuLeiXin_qv sjlx)
{
    switch (sjlx) {
    case sjlxXs: return ds::FieldType::Fixed;
    case sjlxZs: return ds::FieldType::Integer;
    case sjlxRq: return ds::FieldType::Date;
    case sjlxRqsj: return ds::FieldType::DateTime;
    case sjlxLj: return ds::FieldType::Integer;
    case sjlxWb: break;
    }
    return ds::FieldType::String;
}

inline FieldValue sampleValue(const TColInfo_qv& col, int row)
{
    const ds::FieldType type = fieldTypeOf(col.Sjlx);
    if (type == ds::FieldType::Fixed)
        return FieldValue(Currency::fromInt(row) + *Currency::parse(QStringLiteral("0.5")));
    if (type == ds::FieldType::Integer)
        return FieldValue(int64_t(col.DbZdm.compare(QLatin1String("YSH"), Qt::CaseInsensitive) == 0 ? 1 : row));
    if (type == ds::FieldType::Date)
        return FieldValue(QDate(2024, 3, row));
    if (type == ds::FieldType::DateTime)
        return FieldValue(QDateTime(QDate(2024, 3, row), QTime(9, 30)));
    return FieldValue(col.DbZdm.toUpper() + QString::number(row));
}

// Rows as the print query returns them for these columns: every column of the preset, texts
// "<FIELD><row>", numbers row + 0.5, dates in March 2024 (day = row), YSH 1.
inline QString packetOf(const TCols_qv& cols, int rows)
{
    QList<ds::Field> fields;
    for (const TColInfo_qv& col : cols.ColInfos) {
        ds::Field f;
        f.name = col.DbZdm;
        f.type = fieldTypeOf(col.Sjlx);
        f.size = f.type == ds::FieldType::Fixed ? 18 : 100;
        f.decimals = f.type == ds::FieldType::Fixed ? 4 : 0;
        fields << f;
    }
    std::vector<ds::Row> data;
    for (int r = 1; r <= rows; ++r) {
        ds::Row row;
        for (const TColInfo_qv& col : cols.ColInfos)
            row.push_back(sampleValue(col, r));
        data.push_back(row);
    }
    return ds::writeXmlPacket(fields, data);
}

} // namespace startertest
