#pragma once
// The records a call and its answer travel in: the CBOR of a Variant array.
//   call:   [method name (String), VarIn, VarOut]
//   answer: [ok (Bool), error text (String), result, VarOut]

#include "platform/base/Variant.h"

#include <QString>

namespace rpc {

struct CallRequest {
    QString method;
    Variant varIn;
    Variant varOut;
};

struct CallAnswer {
    bool ok = false;
    QString error; // empty when ok
    Variant result;
    Variant varOut;
};

QByteArray encodeRequest(const CallRequest& request);
// Throws VariantError when the bytes are not a call record within the limits.
CallRequest decodeRequest(const QByteArray& bytes, const VariantLimits& limits);

QByteArray encodeAnswer(const CallAnswer& answer);
// Throws VariantError when the bytes are not an answer record within the limits.
CallAnswer decodeAnswer(const QByteArray& bytes, const VariantLimits& limits);

} // namespace rpc
