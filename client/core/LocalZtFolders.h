#pragma once
// The client's local account-set folders: one folder under the data folder per account set the
// server lists, named after the set's folder on the server, made as a copy of the template
// folder "defzt". Folder names come from the server, so they are used as paths only when they
// are one plain name.

#include <QString>
#include <QStringList>

// One name of ASCII letters and digits: no separator, no dot, nothing that leaves the folder.
bool IsPlainFolderName(const QString& name);

// Deletes, with their contents, the direct sub-folders of dataPath whose names listedFolders
// does not hold (letter case ignored). Links are left alone, and nothing is deleted through
// one. A folder that cannot be deleted is skipped. Gives the names of the deleted folders.
QStringList RemoveUnlistedFolders(const QString& dataPath, const QStringList& listedFolders);

// Makes `folder` (which must not exist) as a copy of templateFolder with everything in it; the
// copies are writable by their owner. The copy is built beside the folder under another name and
// takes its name only when complete, so a failure leaves no half-made folder. False on failure.
bool CopyTemplateFolder(const QString& templateFolder, const QString& folder);
