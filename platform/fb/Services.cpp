/*
 * Runs one backup or restore through the service manager and returns only when it has ended. Both
 * public functions hand runService() a callback that fills in the action's parameters;
 * runService() attaches, starts the action, waits for its output to end and detaches. Engine
 * failures in any of these steps reach the caller as fb::Error with the two paths as context.
 */
#include "platform/fb/Services.h"

#include "platform/fb/Engine.h"

#include <QFile>
#include <functional>

using Firebird::IXpbBuilder;
using Firebird::ThrowStatusWrapper;

namespace fb {

namespace {

// Frees the builder on every exit path; its buffer must not be used afterwards.
struct XpbDisposer {
    IXpbBuilder* builder;
    ~XpbDisposer() { builder->dispose(); }
};

Firebird::IService* attachServiceManager(ThrowStatusWrapper* st, const ServiceParams& p)
{
    IXpbBuilder* spb = detail::util()->getXpbBuilder(st, IXpbBuilder::SPB_ATTACH, nullptr, 0);
    XpbDisposer disposer{spb};
    spb->insertString(st, isc_spb_user_name, p.user.toUtf8().constData());
    if (!p.password.isEmpty())
        spb->insertString(st, isc_spb_password, p.password.toUtf8().constData());
    // Host "db1" gives "db1:service_mgr"; without a host the bare name is used.
    const QByteArray name = p.host.isEmpty() ? QByteArrayLiteral("service_mgr")
                                             : p.host.toUtf8() + ":service_mgr";
    return detail::provider()->attachServiceManager(st, name.constData(), spb->getBufferLength(st),
                                                    spb->getBuffer(st));
}

// Reads the service's output until it ends. The engine reports a failure of the action as an
// error of the query that would read past it.
void waitForService(ThrowStatusWrapper* st, Firebird::IService* service)
{
    const unsigned char items[] = {isc_info_svc_line};
    unsigned char buffer[4096];
    // A line comes as an item byte, a two-byte length and the text: 5 characters move p by 7 past
    // the item. The text itself is dropped. A line of length 0 marks the end, while truncated,
    // not-ready and timeout items mean asking again.
    for (;;) {
        service->query(st, 0, nullptr, sizeof items, items, sizeof buffer, buffer);
        bool more = false;
        const unsigned char* p = buffer;
        const unsigned char* const end = buffer + sizeof buffer;
        while (p < end && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_line) {
                const auto length = ISC_USHORT(isc_vax_integer(reinterpret_cast<const char*>(p), 2));
                p += 2 + length;
                more = more || length > 0;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready
                       || item == isc_info_svc_timeout) {
                more = true;
            } else {
                break;
            }
        }
        if (!more)
            return;
    }
}

void runService(const ServiceParams& params, const QString& context,
                const std::function<void(ThrowStatusWrapper*, IXpbBuilder*)>& fillAction)
{
    detail::engineCall([&](ThrowStatusWrapper* st) {
        Firebird::IService* service = attachServiceManager(st, params);
        try {
            IXpbBuilder* spb = detail::util()->getXpbBuilder(st, IXpbBuilder::SPB_START, nullptr, 0);
            XpbDisposer disposer{spb};
            fillAction(st, spb);
            // This only launches the action; a later failure would go unnoticed if the output were
            // not read to its end.
            service->start(st, spb->getBufferLength(st), spb->getBuffer(st));
            waitForService(st, service);
            service->detach(st);
        } catch (...) {
            // A successful detach() gives up the handle; after a failure in any step above it is
            // released here.
            service->release();
            throw;
        }
    }, context);
}

} // namespace

void backupDatabase(const ServiceParams& service, const QString& dbPath, const QString& backupFile)
{
    runService(service, QStringLiteral("Backup of ") + dbPath + QStringLiteral(" to ") + backupFile,
               [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        // The action tag comes first, because the items after it are interpreted for that action.
        // The service opens both paths, so with a remote host they name files on that machine.
        spb->insertTag(st, isc_action_svc_backup);
        spb->insertString(st, isc_spb_dbname, QFile::encodeName(dbPath).constData());
        spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
    });
}

void restoreDatabase(const ServiceParams& service, const QString& backupFile, const QString& dbPath,
                     bool replace, int pageSize)
{
    runService(service, QStringLiteral("Restore of ") + backupFile + QStringLiteral(" to ") + dbPath,
               [&](ThrowStatusWrapper* st, IXpbBuilder* spb) {
        spb->insertTag(st, isc_action_svc_restore);
        spb->insertString(st, isc_spb_bkp_file, QFile::encodeName(backupFile).constData());
        spb->insertString(st, isc_spb_dbname, QFile::encodeName(dbPath).constData());
        spb->insertInt(st, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
        // Zero or a negative size sends no item.
        if (pageSize > 0)
            spb->insertInt(st, isc_spb_res_page_size, pageSize);
    });
}

} // namespace fb
