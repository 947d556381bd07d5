/*
 * Turns calls and answers into CBOR arrays and back, each element's meaning fixed by its position.
 * Decoding goes through two helpers: one parses and checks the element count, the other checks the
 * type of an element that must have a certain one. A mismatch in either throws VariantError, so a
 * record is built only from an array of the expected shape.
 */
#include "platform/rpc/CallRecord.h"

namespace rpc {

namespace {

Variant decodeRecord(const QByteArray& bytes, const VariantLimits& limits, qsizetype fields,
                     const char* what)
{
    Variant record = Variant::fromCbor(bytes, limits);
    // The count must match exactly: an extra element is refused just like a missing one, and the
    // at() calls of the decoders stay in range.
    if (!record.isArray() || record.size() != fields)
        throw VariantError(std::string(what) + "必须是 " + std::to_string(fields) + " 个元素的数组");
    return record;
}

void expectType(const Variant& value, Variant::Type type, const char* field)
{
    if (value.type() != type)
        throw VariantError(std::string(field) + "的类型应为 " + Variant::typeName(type) + "，实为 "
                           + Variant::typeName(value.type()));
}

} // namespace

QByteArray encodeRequest(const CallRequest& request)
{
    return Variant::arrayOf({Variant::fromString(request.method), request.varIn, request.varOut})
        .toCbor();
}

CallRequest decodeRequest(const QByteArray& bytes, const VariantLimits& limits)
{
    const Variant record = decodeRecord(bytes, limits, 3, "调用记录");
    // VarIn and VarOut may hold a value of any type, so only the name is checked.
    expectType(record.at(0), Variant::Type::String, "方法名");
    return {record.at(0).toString(), record.at(1), record.at(2)};
}

QByteArray encodeAnswer(const CallAnswer& answer)
{
    return Variant::arrayOf({Variant::fromBool(answer.ok), Variant::fromString(answer.error),
                             answer.result, answer.varOut})
        .toCbor();
}

CallAnswer decodeAnswer(const QByteArray& bytes, const VariantLimits& limits)
{
    const Variant record = decodeRecord(bytes, limits, 4, "应答记录");
    expectType(record.at(0), Variant::Type::Bool, "成功标志");
    expectType(record.at(1), Variant::Type::String, "错误信息");
    return {record.at(0).toBool(), record.at(1).toString(), record.at(2), record.at(3)};
}

} // namespace rpc
