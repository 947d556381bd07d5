#pragma once
// Shared types of both programs: the operator, change notices with their queue, and the
// application and system-settings records.

#include "platform/base/Variant.h"

#include <QString>

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// The operator whose rights every remote call carries. Travels as the array
// [ID, Name, Pass, QuanXian] of four strings.
class TUser {
public:
    QString ID;        // employee number
    QString Name;      // operator name
    QString Pass;      // MD5 of the password, 32 lower-case hex digits
    QString QuanXian;  // permission string: character n is "1" when right n is granted

    Variant ToOle() const;
    // Takes all four fields from `ole`, or throws RecordError and leaves the operator unchanged.
    void FromOle(const Variant& ole);

    // Right 2 is always granted, 0 and anything above 115 never; any other right when character
    // `index` (counted from 1) of QuanXian is "1".
    bool GetQuanXian(int index) const;
};

// One change notice.
struct TCommandInfo {
    int32_t MessageID = -1;       // CmdId; -1 = nothing to relay
    Variant Par1;                 // as a rule a view, table or user name
    Variant Par2;                 // as a rule a key
    Variant NeiRon;               // as a rule the XML data of the changed rows
    uint32_t CtrlFormHandle = 0;  // id of the window that caused the notice, 0 when none
    // Where the notice stands in this process's queues (TCommandList counts them all from 1);
    // 0 until queued. Local only: it does not travel with the notice.
    uint64_t QueuedSerial = 0;
};

// First-in first-out queue of change notices, shared between threads: any number of producers,
// one consumer that reads the oldest notice with FirstCommand and then removes it.
class TCommandList {
public:
    TCommandList() = default;
    TCommandList(const TCommandList&) = delete;
    TCommandList& operator=(const TCommandList&) = delete;

    void AddCommand(const TCommandInfo& cmd);
    void AddCommand(int32_t messageId, const Variant& par1, const Variant& par2, const Variant& neiRon);
    // Removes the oldest notice; nothing happens when the queue is empty.
    void DelFirstCommand();
    // Removes the notices of `messageId` queued up to serial `upTo`, but for the one of serial
    // `except`.
    void DelCommands(int32_t messageId, uint64_t upTo, uint64_t except);
    // The serial of the newest notice queued in this process so far (0: none yet). A notice
    // with a larger serial was queued later.
    static uint64_t LastQueuedSerial();
    int CmdCount() const;
    // A copy of the oldest notice, taken under the lock; nothing when the queue is empty.
    std::optional<TCommandInfo> FirstCommand() const;
    // Notice `inx` (0-based) in its array form; throws std::out_of_range "Inx Is Biger than Count"
    // for an index outside the queue.
    Variant ToOlle(int inx) const;

    // The array [MessageID as Int32, Par1, Par2, NeiRon, CtrlFormHandle as UInt32].
    static Variant CmdInfoToOle(const TCommandInfo& cmdInfo);
    // An array of five elements gives the notice; an array of any other size gives a notice with
    // MessageID -1 and nothing else set. Anything but an array, or a five-element array whose
    // id or handle is not an integer of its range, throws RecordError.
    static TCommandInfo CmdInfoFromOle(const Variant& varOle);

private:
    mutable std::recursive_mutex fCmdLock;  // ToOlle reads the count while holding it
    std::deque<TCommandInfo> CommandListInfo;  // oldest first
};

// The program's identity and folders. Folder names end with "/".
struct TAppInfo_qv {
    QString Name;
    QString AppPath;   // folder of the program (or the --home folder)
    QString DataPath;  // AppPath + "data/"
    QString SetPath;   // AppPath + "set/"
    QString LogFile;   // SetPath + "Log.txt"
    QString IniFile;   // SetPath + "Set.Ini"
    QString Version;
};

// The system settings of the open account set: decimals, company details, real-time tips.
struct TXtszInfo {
    int DanJiaXiaoSu = 2;    // decimals of unit prices
    int SuLiangXiaoSu = 2;   // decimals of quantities
    int JinEXiaoSu = 2;      // decimals of amounts
    QString GonSiMin;        // company name
    QString GonSiDiZhi;      // address
    QString LianXiRen;       // contact person
    QString DianHua;         // telephone
    QString CuanZen;         // fax
    QString YouBian;         // post code
    QString WangZan;         // web address
    QString YouJian;         // e-mail address
    bool QiYonShiShiTiShi = true;  // real-time tips switched on
    int ShiShiTiShiHs = 10;        // rows of a real-time tip
};
