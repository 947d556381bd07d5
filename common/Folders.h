#pragma once
// Folder routines: recursive deletion and the listing of sub-folders. Paths use "/".

#include <QString>
#include <QStringList>
#include <stdexcept>

// Raised when a folder cannot be deleted; what() is "文件夹删除失败！" (UTF-8).
class FolderDeleteError : public std::runtime_error {
public:
    explicit FolderDeleteError(const QString& folder);
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
};

// Deletes Folder with everything in it, without asking. A folder that does not exist counts as
// deleted. A symbolic link is removed itself; what it points to is left alone. An empty path,
// which would name the working folder, is refused. Raises FolderDeleteError on failure.
void DeleteFolder(const QString& Folder);

// The full paths (Folder + "/" + name) of the sub-folders of Folder, hidden ones included,
// sorted by name; a trailing "/" of Folder is dropped first. "." and ".." are never listed.
// A missing or unreadable folder gives an empty list.
QStringList ListSubFolders(const QString& Folder);
