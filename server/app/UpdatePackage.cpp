/*
 * File work behind the online upgrade: unpacking, cutting into parts, hashing and swapping the
 * program. The functions share no state and show no messages; they report by return value, and
 * SplitIntoParts() also lets FolderDeleteError through. Files are written through QSaveFile, so a
 * write that fails halfway leaves no partial file under the final name.
 */
#include "server/app/UpdatePackage.h"

#include "common/Folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zlib.h>

namespace {

constexpr int kChunk = 64 * 1024;

} // namespace

bool UnpackUpgradePackage(const QString& packageFile, const QString& outFile)
{
    QFile in(packageFile);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = in.read(8);
    if (header.size() != 8)
        return false;
    // Builds the length from the highest byte down. Header bytes 00 28 00 00 give 0x2800, that is
    // 10240; the last four of the eight bytes are read but not used.
    quint64 announced = 0;
    for (int i = 3; i >= 0; --i)
        announced = (announced << 8) | quint8(header[i]);

    // Each early return below drops the temporary data, so an existing outFile stays as it was
    // until commit().
    QSaveFile out(outFile);
    if (!out.open(QIODevice::WriteOnly))
        return false;

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    // Frees the zlib state on every way out of the function, including the early returns in the
    // loop.
    struct End { z_stream& z; ~End() { inflateEnd(&z); } } end{zs};

    QByteArray input;
    QByteArray output(kChunk, Qt::Uninitialized);
    quint64 written = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // Reads more only when zlib has used up the previous block. One block of input may fill
        // the output buffer several times.
        if (zs.avail_in == 0) {
            input = in.read(kChunk);
            if (input.isEmpty())
                return false;  // the stream stops short
            zs.next_in = reinterpret_cast<Bytef*>(input.data());
            zs.avail_in = uInt(input.size());
        }
        zs.next_out = reinterpret_cast<Bytef*>(output.data());
        zs.avail_out = uInt(output.size());
        status = inflate(&zs, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            return false;
        const qint64 produced = output.size() - zs.avail_out;
        written += quint64(produced);
        // Checked before writing, so a stream that unpacks to more than announced cannot fill the
        // disk.
        if (written > announced || out.write(output.constData(), produced) != produced)
            return false;
    }
    // Nothing may follow the stream, and it must give what the header announced.
    if (zs.avail_in != 0 || !in.atEnd() || written != announced)
        return false;
    return out.commit();
}

// With the default size a source of 25600 bytes gives .0 and .1 with 10240 bytes each and .2 with
// 5120. The source must lie outside `folder`, which is deleted first. After a failure the parts
// already written remain.
bool SplitIntoParts(const QString& source, const QString& folder, qint64 partSize, QStringList* parts)
{
    DeleteFolder(folder);
    if (!QDir().mkpath(folder))
        return false;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QString stem = QDir(folder).filePath(QFileInfo(source).fileName()) + QLatin1Char('.');
    for (int n = 0; !in.atEnd(); ++n) {
        const QByteArray bytes = in.read(partSize);
        // Nothing read before the end of the file means a read error; going on would loop forever.
        if (bytes.isEmpty())
            return false;
        QSaveFile part(stem + QString::number(n));
        if (!part.open(QIODevice::WriteOnly) || part.write(bytes) != bytes.size() || !part.commit())
            return false;
        if (parts)
            parts->append(part.fileName());
    }
    return true;
}

QString Sha256HexOfFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

QString PublishedDigest(const QString& digestText)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    // sha256sum writes the digest, spaces and the file name; only the digest is taken. Lower case
    // matches the form that Sha256HexOfFile() gives.
    const QString word = digestText.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
    return hex.match(word).hasMatch() ? word.toLower() : QString();
}

QString ReplaceProgramFile(const QString& programFile, const QString& newFile)
{
    const QString kept = QFileInfo(programFile).dir().filePath(QStringLiteral("app.tmp4"));
    // Read before the rename, while the old program is still under this name. The unpacked file
    // has a mode of its own and could lack the execute permission.
    const QFileDevice::Permissions permissions = QFile::permissions(programFile);
    // QFile::rename() does not overwrite, so a copy kept by an earlier upgrade has to go first.
    QFile::remove(kept);
    if (!QFile::rename(programFile, kept))
        return QStringLiteral("文件更新失败！1");
    if (!QFile::rename(newFile, programFile)) {
        QFile::rename(kept, programFile);
        return QStringLiteral("文件更新失败！2");
    }
    QFile::setPermissions(programFile, permissions);
    return QString();
}
