#pragma once
// The files of an online upgrade: the package format (an 8-byte little-endian length of the
// unpacked data, of which the low 32 bits count, then a zlib stream of that data), the client
// package cut into parts, the digest published beside a package, and the swap of the program file.

#include <QString>
#include <QStringList>

// Size of each part of the client package; the last part holds the rest.
inline constexpr qint64 ClientPartSize = 10 * 1024;

// Unpacks packageFile into outFile (replaced only when the package is whole: the stream ends
// where the file ends and gives exactly the announced number of bytes). False otherwise.
bool UnpackUpgradePackage(const QString& packageFile, const QString& outFile);

// Cuts source into parts of partSize bytes: folder/<source's name>.0, .1 and so on. An existing
// folder is deleted with its contents first (FolderDeleteError when that fails). An empty source
// gives no part. False when the folder cannot be made or a part cannot be written. The parts'
// paths go into *parts when given.
bool SplitIntoParts(const QString& source, const QString& folder, qint64 partSize = ClientPartSize,
                    QStringList* parts = nullptr);

// The SHA-256 of the file in lower-case hex; empty when it cannot be read.
QString Sha256HexOfFile(const QString& fileName);

// The digest a published digest text names: its first word when that is 64 hex digits (as
// sha256sum writes it), in lower case; empty otherwise.
QString PublishedDigest(const QString& digestText);

// Puts newFile in the place of programFile, keeping the old one beside it as "app.tmp4" and the
// program's permissions. When the second step fails the old program is put back, so the program
// file is never missing. Empty on success, else the message for the user.
QString ReplaceProgramFile(const QString& programFile, const QString& newFile);
