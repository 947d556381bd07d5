#include "common/LocalTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

std::optional<LocalTextFile> ReadLocalTextFile(const QString& fileName, QString* errorText)
{
    LocalTextFile content;
    QFileInfo info(fileName);
    if (!info.exists())
        return content;
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        *errorText = info.isDir() ? QStringLiteral("is a directory") : file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *errorText = file.errorString();
        return std::nullopt;
    }
    if (auto marked = QStringConverter::encodingForData(bytes)) {
        content.encoding = *marked;
        content.byteOrderMark = true;
    }
    // The decoder drops the byte-order mark itself.
    QStringDecoder decoder(content.encoding);
    content.text = decoder.decode(bytes);
    return content;
}

bool WriteLocalTextFile(const QString& fileName, const LocalTextFile& content, QString* errorText)
{
    QStringEncoder encoder(content.encoding, content.byteOrderMark
                                                 ? QStringConverter::Flag::WriteBom
                                                 : QStringConverter::Flag::Default);
    const QByteArray bytes = encoder.encode(content.text);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *errorText = file.errorString();
        return false;
    }
    return true;
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}
