/*
 * Converts operators and change notices to and from variant arrays, decides whether an operator
 * holds a right, and runs the notice queue. Every queue draws its serials from one process-wide
 * counter while holding its own lock, so serials rise from the front to the back of a queue and
 * stay unique across queues. FirstCommand leaves the notice in place; it goes only with a later
 * removal.
 */
#include "common/QvClasses.h"

#include "common/PermissionNames.h"
#include "common/RecordReader.h"

#include <atomic>
#include <stdexcept>

Variant TUser::ToOle() const
{
    return Variant::arrayOf({ID, Name, Pass, QuanXian});
}

void TUser::FromOle(const Variant& ole)
{
    const RecordReader r(ole, "TUser", 4);
    // All fields are read into locals first, since any read can throw; the moves below run only
    // when all four were good.
    QString id = r.text(0, "ID");
    QString name = r.text(1, "Name");
    QString pass = r.text(2, "Pass");
    QString quanXian = r.text(3, "QuanXian");
    ID = std::move(id);
    Name = std::move(name);
    Pass = std::move(pass);
    QuanXian = std::move(quanXian);
}

bool TUser::GetQuanXian(int index) const
{
    if (index < 1 || index > PermissionCount)
        return false;
    if (index == NoPermissionNeeded)
        return true;
    // A string too short for the index denies the right: with "101", right 3 is granted and right
    // 4 refused.
    return QuanXian.size() >= index && QuanXian.at(index - 1) == QLatin1Char('1');
}

namespace {

std::atomic<uint64_t> lastQueuedSerial{0};

}  // namespace

void TCommandList::AddCommand(const TCommandInfo& cmd)
{
    const std::lock_guard lock(fCmdLock);
    CommandListInfo.push_back(cmd);
    CommandListInfo.back().QueuedSerial = ++lastQueuedSerial;
}

uint64_t TCommandList::LastQueuedSerial()
{
    return lastQueuedSerial;
}

void TCommandList::DelCommands(int32_t messageId, uint64_t upTo, uint64_t except)
{
    const std::lock_guard lock(fCmdLock);
    std::erase_if(CommandListInfo, [&](const TCommandInfo& c) {
        // An `except` of 0 spares nothing, as serials start at 1. Naming the notice now being
        // handled keeps it at the front, so the consumer's DelFirstCommand afterwards removes that
        // one and not a later notice.
        return c.MessageID == messageId && c.QueuedSerial <= upTo && c.QueuedSerial != except;
    });
}

void TCommandList::AddCommand(int32_t messageId, const Variant& par1, const Variant& par2, const Variant& neiRon)
{
    AddCommand(TCommandInfo{messageId, par1, par2, neiRon, 0});
}

void TCommandList::DelFirstCommand()
{
    const std::lock_guard lock(fCmdLock);
    if (!CommandListInfo.empty())
        CommandListInfo.pop_front();
}

int TCommandList::CmdCount() const
{
    const std::lock_guard lock(fCmdLock);
    return static_cast<int>(CommandListInfo.size());
}

std::optional<TCommandInfo> TCommandList::FirstCommand() const
{
    const std::lock_guard lock(fCmdLock);
    if (CommandListInfo.empty())
        return std::nullopt;
    return CommandListInfo.front();
}

Variant TCommandList::ToOlle(int inx) const
{
    const std::lock_guard lock(fCmdLock);
    if (inx < 0 || inx >= CmdCount())
        throw std::out_of_range("Inx Is Biger than Count");
    return CmdInfoToOle(CommandListInfo[static_cast<size_t>(inx)]);
}

Variant TCommandList::CmdInfoToOle(const TCommandInfo& cmdInfo)
{
    return Variant::arrayOf({Variant::fromInt32(cmdInfo.MessageID), cmdInfo.Par1, cmdInfo.Par2, cmdInfo.NeiRon,
                             Variant::fromUInt32(cmdInfo.CtrlFormHandle)});
}

TCommandInfo TCommandList::CmdInfoFromOle(const Variant& varOle)
{
    // Tested before the reader is built, whose constructor would throw on a wrong size.
    if (varOle.isArray() && varOle.size() != 5)
        return TCommandInfo{};
    const RecordReader r(varOle, "TCommandInfo", 5);
    return TCommandInfo{r.int32(0, "MessageID"), r.value(1), r.value(2), r.value(3), r.uint32(4, "CtrlFormHandle")};
}
