#include "platform/rpc/CallRecord.h"
#include "platform/rpc/Handshake.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(CallRecord, RequestAndAnswerRoundTrip)
{
    const Variant varIn = Variant::arrayOf({Variant::fromString(QStringLiteral("账套一")),
                                            Variant::arrayOf({Variant::fromInt32(7), Variant::null()}),
                                            Variant::fromBytes(QByteArray("\0\1\2", 3))});
    const Variant varOut = Variant::arrayOf({Variant(), Variant::fromInt64(-5)});

    const rpc::CallRequest request =
        rpc::decodeRequest(rpc::encodeRequest({QStringLiteral("smGetSj2"), varIn, varOut}), {});
    EXPECT_EQ(request.method, QStringLiteral("smGetSj2"));
    EXPECT_EQ(request.varIn, varIn);
    EXPECT_EQ(request.varOut, varOut);

    const rpc::CallAnswer answer = rpc::decodeAnswer(
        rpc::encodeAnswer({false, QStringLiteral("出错了"), Variant::fromBool(true), varOut}), {});
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, QStringLiteral("出错了"));
    EXPECT_EQ(answer.result, Variant::fromBool(true));
    EXPECT_EQ(answer.varOut, varOut);
}

TEST(CallRecord, RejectsRecordsOfTheWrongShape)
{
    const Variant s = Variant::fromString(QStringLiteral("m"));
    const Variant t = Variant::fromBool(true);
    struct Case {
        const char* name;
        Variant record;
        bool asRequest;
    };
    const Case cases[] = {
        {"request not an array", s, true},
        {"request too short", Variant::arrayOf({s, s}), true},
        {"request too long", Variant::arrayOf({s, s, s, s}), true},
        {"method not a string", Variant::arrayOf({Variant::fromInt32(1), s, s}), true},
        {"answer too short", Variant::arrayOf({t, s, s}), false},
        {"ok not a bool", Variant::arrayOf({Variant::fromInt32(1), s, s, s}), false},
        {"error not a string", Variant::arrayOf({t, Variant::null(), s, s}), false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = c.record.toCbor();
        if (c.asRequest)
            EXPECT_THROW(rpc::decodeRequest(bytes, {}), VariantError) << c.name;
        else
            EXPECT_THROW(rpc::decodeAnswer(bytes, {}), VariantError) << c.name;
    }
    EXPECT_THROW(rpc::decodeRequest(QByteArray("\xff\xfe garbage"), {}), VariantError);
}

TEST(Handshake, ProofsBindPasswordBothNoncesAndDirection)
{
    const QString password = QStringLiteral("864253980462");
    const QByteArray serverNonce = rpc::handshake::randomNonce();
    const QByteArray clientNonce = rpc::handshake::randomNonce();
    ASSERT_NE(serverNonce, clientNonce);

    const QByteArray proof = rpc::handshake::clientProof(password, serverNonce, clientNonce);
    EXPECT_TRUE(rpc::handshake::sameProof(proof, rpc::handshake::clientProof(password, serverNonce, clientNonce)));
    const QByteArray others[] = {
        rpc::handshake::clientProof(QStringLiteral("864253980463"), serverNonce, clientNonce),
        rpc::handshake::clientProof(password, clientNonce, serverNonce),
        rpc::handshake::clientProof(password, rpc::handshake::randomNonce(), clientNonce),
        // The server's answer must not be usable as a client's proof, nor the other way round.
        rpc::handshake::serverProof(password, serverNonce, clientNonce),
        proof.left(proof.size() - 1),
    };
    for (const QByteArray& other : others)
        EXPECT_FALSE(rpc::handshake::sameProof(proof, other)) << other.toHex().toStdString();
}

} // namespace
