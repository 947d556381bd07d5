#pragma once
// The local print-template cache: the embedded database "dymb.mdb" in the account-set folder,
// with a table dymb like the server's (bh, xgsj, mblx, mbm, mb). At every start it is brought
// into line with the server, so the print forms work from local copies; only new and changed
// templates travel, one per call.

#include "client/core/BusyPanel.h"
#include "client/core/ClientGlobals.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class TDm1;

inline constexpr const char* DyMbFileName = "dymb.mdb";

// What the comparison looks at of one template. bh is the only key used for matching; a local
// copy is current when the server has the same bh with the same xgsj.
struct TDyMbEntry {
    QString bh;
    QDateTime xgsj;
    QString mbm;
};

struct TDyMbSyncPlan {
    QStringList LocalSql;   // deletions and renames, run in one local transaction in this order
    QStringList Downloads;  // keys to fetch from the server, in the order of the server's list
};

// Server rows first, in the order received: a changed template (other xgsj) is deleted and
// downloaded again, a renamed one (same xgsj, other mbm) renamed, a new one downloaded. Then
// each local template the server no longer has is deleted.
TDyMbSyncPlan PlanDyMbSync(const std::vector<TDyMbEntry>& server, const std::vector<TDyMbEntry>& local);

// Makes folder + "dymb.mdb" holding the empty table dymb when the file is missing; the file
// appears whole or not at all. True when the file exists afterwards; otherwise false with the
// reason in *error.
bool EnsureDyMbDatabase(const QString& folder, const QString& adminPassword, QString* error);

// The template folder "defzt" beside the program, which new local account-set folders are
// copies of, with its empty cache: made when missing. False with the reason in *error.
bool EnsureDefztFolder(const TAppInfo_qv& app, QString* error);

// The start-up step: opens the local cache (making it when missing) and synchronises it with
// the server. Local failures show the error box; false ends the start-up.
bool GetDyMb(TDm1& dm, TClientSession& session, IBusyPanel& panel);
