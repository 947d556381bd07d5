/*
 * Keeps one list of live receivers, which the ICmdReceiver constructor and destructor maintain,
 * and walks it by serial number instead of by pointer or iterator, so that a visited form can
 * destroy or create receivers in mid-walk.
 */
#include "client/core/CmdReceivers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <atomic>

namespace {

struct Entry {
    uint64_t serial;  // never reused, so a freed receiver is never mistaken for a new one
    ICmdReceiver* receiver;
};

// The list is built at first use, so even a receiver constructed during static initialisation
// finds it ready.
std::vector<Entry>& registry()
{
    static std::vector<Entry> entries;
    return entries;
}

uint64_t nextSerial = 1;

ICmdReceiver* find(uint64_t serial)
{
    for (const Entry& e : registry())
        if (e.serial == serial)
            return e.receiver;
    return nullptr;
}

}  // namespace

ICmdReceiver::ICmdReceiver()
{
    registry().push_back({nextSerial++, this});
}

ICmdReceiver::~ICmdReceiver()
{
    auto& entries = registry();
    entries.erase(std::remove_if(entries.begin(), entries.end(), [this](const Entry& e) { return e.receiver == this; }),
                  entries.end());
}

uint32_t NewWindowHandle()
{
    static std::atomic<uint32_t> last{QRandomGenerator::system()->generate()};
    uint32_t id = ++last;
    while (id == 0)  // 0 means "no window" on the wire
        id = ++last;
    return id;
}

namespace CmdReceivers {

int Count()
{
    return int(registry().size());
}

void ForEach(const std::function<void(ICmdReceiver&)>& visit)
{
    std::vector<uint64_t> serials;
    for (const Entry& e : registry())
        serials.push_back(e.serial);
    for (uint64_t serial : serials) {
        // Looked up afresh at each step, because an earlier visit may have removed the entry.
        if (ICmdReceiver* receiver = find(serial))
            visit(*receiver);
    }
}

}  // namespace CmdReceivers
