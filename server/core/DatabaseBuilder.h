#pragma once
// Makes the server's databases from the SQL compiled into the program: the template account-set
// database, which every new account set copies, and the account-set list. Both get character set
// UTF8. No database file is shipped; the server makes a missing one at start and tests make theirs.
// The template database also receives the print templates a new account set starts with, one per
// template kind, compiled in from templates/ (made by the client from its column presets).

#include "platform/fb/Database.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// File names in the server's data folder.
inline constexpr char ListDatabaseFileName[] = "main.mdb";
inline constexpr char TemplateDatabaseFileName[] = "data.mdb";

// The statements of the template account-set database and of the account-set list, in order.
QStringList TemplateDatabaseSql();
QStringList AccountSetListSql();

// The print templates of a new account set: kind (dymb.mblx), name (dymb.mbm) and file, in the
// order of their list. Throws std::runtime_error when the list or a file it names is missing.
struct StarterTemplate {
    QString mblx;
    QString mbm;
    QByteArray file;
};
QList<StarterTemplate> StarterTemplates();

// Creates the template account-set database at params.database, a local file that must not exist
// yet, with the starter templates in dymb; user, password and page size come from params. The file appears only when complete: it is
// built under a temporary name beside it and renamed at the end, and a failure removes it.
// Throws fb::Error (naming the failing statement) or std::runtime_error.
void CreateTemplateDatabase(const fb::ConnectParams& params);

// The same for the account-set list: an empty ZTLB and one ZTGLMM row holding
// initialManagementPassword (the installation's setting).
void CreateAccountSetList(const fb::ConnectParams& params, const QString& initialManagementPassword);

// Creates whichever of dataPath/main.mdb and dataPath/data.mdb is missing (and the folder itself),
// attaching with the user and password of access (its database is ignored). Gives the paths of
// the files it made. Throws as the two above.
QStringList CreateMissingServerDatabases(const QString& dataPath, const fb::ConnectParams& access,
                                         const QString& initialManagementPassword);
