#pragma once
// The document methods of the remote interface: save a new document (smDjbcA), save a changed
// one (smDjbcU), approve or un-approve it with its posting (smDjSh) and delete it (smDjSc). They
// stand on TServerMethods1's gate and notice relay.
//
// A new document's statements carry two placeholders that the server fills: "||L|S|H||" with the
// new serial and "||D|J|B|H||" with the new number, made under the account set's numbering lock,
// which is held until the document is committed. Modify, delete and approval take the account
// set's document lock from reading the document's state until their commit, so they never act
// on a state that another of them is changing.

#include "platform/base/Variant.h"
#include "server/core/DocumentPosting.h"
#include "server/core/ServerMethods.h"

namespace rpc { class Server; }

inline constexpr char SerialPlaceholder[] = "||L|S|H||";
inline constexpr char NumberPlaceholder[] = "||D|J|B|H||";

class TDocumentMethods {
public:
    explicit TDocumentMethods(TServerMethods1& methods) : m_methods(methods) {}

    bool smDjbcA(const Variant& varIn, Variant& varOut);
    bool smDjbcU(const Variant& varIn, Variant& varOut);
    bool smDjSh(const Variant& varIn, Variant& varOut);
    bool smDjSc(const Variant& varIn, Variant& varOut);

private:
    // Relays the notice of a committed write; a failing relay gives the answer's text.
    void relay(const QString& callerId, TCommandInfo& cmd, const DbConLease& con, const Variant& openSql,
               QString& reStr);

    TServerMethods1& m_methods;
    DocumentLocks m_locks;
};

// Registers the four methods with the transport, served by one TDocumentMethods on `methods` that
// lives as long as the registration.
void BindDocumentMethods(rpc::Server& server, TServerMethods1& methods);
