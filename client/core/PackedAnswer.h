#pragma once
// Reading the answer of a packed query call (TDm1::dmGetSj1) that ran one statement.

#include "platform/base/Variant.h"
#include "platform/dataset/CborPacket.h"

// Loads the one data packet of the answer into `set`; raises ds::DataSetError when the answer
// holds no readable packet.
inline void LoadPackedAnswer(ds::DataSet& set, const Variant& JgData)
{
    QString error;
    if (!JgData.isArray() || JgData.size() != 1 || !ds::loadCborPacket(set, JgData.at(0).toBytes(), &error))
        throw ds::DataSetError(error.isEmpty() ? QStringLiteral("查询结果不是一个数据包") : error);
}
