#pragma once
// The input and output records of the remote methods and their variant form.
//
// A record travels as an array whose element i is the i-th field in the order listed with the
// record; five one-field records travel as a single string. Element kinds: text fields are
// String, NeedQx is UInt8, IsSenHe Bool, xgsj DateTime, Cmd the notice array of
// TCommandList::CmdInfoToOle, User the operator array of TUser::ToOle; fields of type Variant go
// as they are. Each ...FromOle checks the array's size and every element's kind and throws
// RecordError on a mismatch.

#include "common/QvClasses.h"
#include "platform/base/Variant.h"

#include <QString>

#include <cstdint>

// ---- one-string records ----

struct TsmGetZtLst_Out {
    QString ZtLst;  // XML data of the account-set list
};
struct TsmGetCmd_In {
    QString ID;  // session id
};
struct TsmGetYhLb_In {
    QString DbDir;  // account-set folder name
};
struct TsmDlYz_In {
    QString DbDir;
};
struct TsmGetNewBianHao_Out {
    QString ReStr;  // the new number, or the message
};

// ---- array records; the comment gives the wire order ----

// Id, ReStr, YhOle
struct TsmDlYz_Out {
    QString Id;
    QString ReStr;
    Variant YhOle;  // the operator array
};

// Id, User, NeedQx, Sql, DbDir
struct TsmGetSj_in {
    QString Id;
    TUser User;
    uint8_t NeedQx = 0;
    Variant Sql;  // array of SELECT texts
    QString DbDir;
};

// ReStr, JgData
struct TsmGetSj_Out {
    QString ReStr;
    Variant JgData;  // one data packet per Sql element
};

// Id, User, NeedQx, ExeSql, OpenSql, DbDir
struct TsmExCmd_in {
    QString Id;
    TUser User;
    uint8_t NeedQx = 0;
    Variant ExeSql;   // statements run in one transaction
    Variant OpenSql;  // follow-up selects that fill the notice
    QString DbDir;
};

// ReStr, Cmd
struct TsmExCmd_Out {
    QString ReStr;
    TCommandInfo Cmd;
};

// Id, StName, DbDir
struct TsmGetNewBianHao_in {
    QString Id;
    QString StName;  // numbering-rule key
    QString DbDir;
};

// ID, User, NeedQx, ExeSql, OpenSql, StName, DbDir
struct TsmDjbcA_in {
    QString ID;
    TUser User;
    uint8_t NeedQx = 0;
    Variant ExeSql;
    Variant OpenSql;
    QString StName;
    QString DbDir;
};

// Lsh, ReStr, Cmd
struct TsmDjbcA_out {
    QString Lsh;  // document key
    QString ReStr;
    TCommandInfo Cmd;
};

// ID, User, NeedQx, ExeSql, OpenSql, StName, Lsh, DbDir
struct TsmDjbcU_in {
    QString ID;
    TUser User;
    uint8_t NeedQx = 0;
    Variant ExeSql;
    Variant OpenSql;
    QString StName;
    QString Lsh;
    QString DbDir;
};

// ReStr, Cmd
struct TsmDjbcU_out {
    QString ReStr;
    TCommandInfo Cmd;
};

// ID, User, NeedQx, Lsh, Tbname, OpenSql, IsSenHe, DbDir
struct TsmDjSh_in {
    QString ID;
    TUser User;
    uint8_t NeedQx = 0;
    QString Lsh;
    QString Tbname;  // the document's main table
    Variant OpenSql;
    bool IsSenHe = false;  // true approves, false un-approves
    QString DbDir;
};

// ReStr, Cmd
struct TsmDjSh_out {
    QString ReStr;
    TCommandInfo Cmd;
};

// ID, User, NeedQx, Lsh, Tbname, DbDir
struct TsmDjSc_in {
    QString ID;
    TUser User;
    uint8_t NeedQx = 0;
    QString Lsh;
    QString Tbname;
    QString DbDir;
};

// ReStr, Cmd
struct TsmDjSc_out {
    QString ReStr;
    TCommandInfo Cmd;
};

// User, NeedQx, DbDir, Mb, bh -- Mb goes before bh on the wire.
struct TsmMbXg_in {
    TUser User;
    uint8_t NeedQx = 0;
    QString DbDir;
    QString bh;  // template key
    Variant Mb;  // template data packet
};

// ReStr, xgsj
struct TsmMbXg_out {
    QString ReStr;
    double xgsj = 0;  // change time, days since 1899-12-30
};

// User, NeedQx, DbDir, MbLx, Mbm, Mb
struct TsmMbJr_in {
    TUser User;
    uint8_t NeedQx = 0;
    QString DbDir;
    QString MbLx;  // template kind
    QString Mbm;   // template name
    Variant Mb;
};

// ReStr, bh, xgsj
struct TsmMbJr_out {
    QString ReStr;
    QString bh;
    double xgsj = 0;  // days since 1899-12-30
};

// ID -- an array of one element, not a plain string.
struct TsmExit_in {
    QString ID;
};

Variant TsmGetZtLst_OutToOle(const TsmGetZtLst_Out& rec);
TsmGetZtLst_Out TsmGetZtLst_OutFromOle(const Variant& ole);
Variant TsmGetCmd_InToOle(const TsmGetCmd_In& rec);
TsmGetCmd_In TsmGetCmd_InFromOle(const Variant& ole);
Variant TsmGetYhLb_InToOle(const TsmGetYhLb_In& rec);
TsmGetYhLb_In TsmGetYhLb_InFromOle(const Variant& ole);
Variant TsmDlYz_InToOle(const TsmDlYz_In& rec);
TsmDlYz_In TsmDlYz_InFromOle(const Variant& ole);
Variant TsmGetNewBianHao_OutToOle(const TsmGetNewBianHao_Out& rec);
TsmGetNewBianHao_Out TsmGetNewBianHao_OutFromOle(const Variant& ole);

Variant TsmDlYz_OutToOle(const TsmDlYz_Out& rec);
TsmDlYz_Out TsmDlYz_OutFromOle(const Variant& ole);
Variant TsmGetSj_inToOle(const TsmGetSj_in& rec);
TsmGetSj_in TsmGetSj_inFromOle(const Variant& ole);
Variant TsmGetSj_OutToOle(const TsmGetSj_Out& rec);
TsmGetSj_Out TsmGetSj_OutFromOle(const Variant& ole);
Variant TsmExCmd_inToOle(const TsmExCmd_in& rec);
TsmExCmd_in TsmExCmd_inFromOle(const Variant& ole);
Variant TsmExCmd_OutToOle(const TsmExCmd_Out& rec);
TsmExCmd_Out TsmExCmd_OutFromOle(const Variant& ole);
Variant TsmGetNewBianHao_inToOle(const TsmGetNewBianHao_in& rec);
TsmGetNewBianHao_in TsmGetNewBianHao_inFromOle(const Variant& ole);
Variant TsmDjbcA_inToOle(const TsmDjbcA_in& rec);
TsmDjbcA_in TsmDjbcA_inFromOle(const Variant& ole);
Variant TsmDjbcA_outToOle(const TsmDjbcA_out& rec);
TsmDjbcA_out TsmDjbcA_outFromOle(const Variant& ole);
Variant TsmDjbcU_inToOle(const TsmDjbcU_in& rec);
TsmDjbcU_in TsmDjbcU_inFromOle(const Variant& ole);
Variant TsmDjbcU_outToOle(const TsmDjbcU_out& rec);
TsmDjbcU_out TsmDjbcU_outFromOle(const Variant& ole);
Variant TsmDjSh_inToOle(const TsmDjSh_in& rec);
TsmDjSh_in TsmDjSh_inFromOle(const Variant& ole);
Variant TsmDjSh_outToOle(const TsmDjSh_out& rec);
TsmDjSh_out TsmDjSh_outFromOle(const Variant& ole);
Variant TsmDjSc_inToOle(const TsmDjSc_in& rec);
TsmDjSc_in TsmDjSc_inFromOle(const Variant& ole);
Variant TsmDjSc_outToOle(const TsmDjSc_out& rec);
TsmDjSc_out TsmDjSc_outFromOle(const Variant& ole);
Variant TsmMbXg_inToOle(const TsmMbXg_in& rec);
TsmMbXg_in TsmMbXg_inFromOle(const Variant& ole);
Variant TsmMbXg_outToOle(const TsmMbXg_out& rec);
TsmMbXg_out TsmMbXg_outFromOle(const Variant& ole);
Variant TsmMbJr_inToOle(const TsmMbJr_in& rec);
TsmMbJr_in TsmMbJr_inFromOle(const Variant& ole);
Variant TsmMbJr_outToOle(const TsmMbJr_out& rec);
TsmMbJr_out TsmMbJr_outFromOle(const Variant& ole);
Variant TsmExit_inToOle(const TsmExit_in& rec);
TsmExit_in TsmExit_inFromOle(const Variant& ole);
