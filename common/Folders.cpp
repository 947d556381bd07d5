#include "common/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

FolderDeleteError::FolderDeleteError(const QString& folder)
    : std::runtime_error(QStringLiteral(u"文件夹删除失败！").toStdString())
    , m_folder(folder)
{
}

void DeleteFolder(const QString& Folder)
{
    if (Folder.trimmed().isEmpty())
        throw FolderDeleteError(Folder);
    const QFileInfo info(Folder);
    // A link to a folder is an entry of its own: removing the folder through it would empty
    // the folder it points to, which lies elsewhere.
    if (info.isSymLink()) {
        if (!QFile::remove(Folder))
            throw FolderDeleteError(Folder);
        return;
    }
    if (!info.exists())
        return;
    if (!info.isDir() || !QDir(Folder).removeRecursively())
        throw FolderDeleteError(Folder);
}

QStringList ListSubFolders(const QString& Folder)
{
    QString base = Folder;
    if (base.endsWith(u'/'))
        base.chop(1);
    const QDir dir(base.isEmpty() ? QStringLiteral("/") : base);
    QStringList paths;
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        paths.append(base + u'/' + name);
    return paths;
}
