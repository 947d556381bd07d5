#include "client/core/LocalZtFolders.h"

#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies the contents of `from` into the existing folder `to`.
bool copyContents(const QString& from, const QString& to)
{
    const QDir source(from);
    const QFileInfoList entries =
        source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!QDir().mkdir(target) || !copyContents(entry.filePath(), target))
                return false;
        } else {
            if (!QFile::copy(entry.filePath(), target))
                return false;
            // An installed template may be read-only; the account set's copy must be writable.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    return true;
}

} // namespace

bool IsPlainFolderName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')))
            return false;
    }
    return true;
}

QStringList RemoveUnlistedFolders(const QString& dataPath, const QStringList& listedFolders)
{
    QStringList removed;
    for (const QString& path : ListSubFolders(dataPath)) {
        const QFileInfo info(path);
        if (info.isSymLink())
            continue;
        const QString name = info.fileName();
        if (listedFolders.contains(name, Qt::CaseInsensitive))
            continue;
        try {
            DeleteFolder(path);
            removed.append(name);
        } catch (const FolderDeleteError&) {
            // Left for the next start; the choice goes on.
        }
    }
    return removed;
}

bool CopyTemplateFolder(const QString& templateFolder, const QString& folder)
{
    const QFileInfo source(templateFolder);
    if (!source.isDir() || QFileInfo::exists(folder))
        return false;
    QString target = folder;
    while (target.endsWith(u'/'))
        target.chop(1);
    // Not a plain name, so a leftover of a failed copy is removed with the unlisted folders.
    const QString partial = target + QStringLiteral(".part");
    try {
        DeleteFolder(partial);
    } catch (const FolderDeleteError&) {
        return false;
    }
    if (!QDir().mkpath(partial))
        return false;
    if (copyContents(source.absoluteFilePath(), partial) && QDir().rename(partial, target))
        return true;
    try {
        DeleteFolder(partial);
    } catch (const FolderDeleteError&) {
    }
    return false;
}
