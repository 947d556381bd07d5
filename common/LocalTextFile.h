#pragma once
// Reading and writing the programs' own small text files (ini files, the error log).
// They are UTF-8; a file that starts with a byte-order mark is read in the encoding the mark
// names and written back in it, mark included. Writes go through QSaveFile, so a reader never
// sees a half-written file.

#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <optional>

struct LocalTextFile {
    QString text;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    bool byteOrderMark = false;
};

// The file's text. A missing file gives empty UTF-8 content; a file that exists but cannot be
// read gives nullopt, with the reason in *errorText.
std::optional<LocalTextFile> ReadLocalTextFile(const QString& fileName, QString* errorText);

// Replaces the file atomically with the content. On failure the old file stays as it was and
// the result is false, with the reason in *errorText.
bool WriteLocalTextFile(const QString& fileName, const LocalTextFile& content, QString* errorText);

// Splits at CR LF, LF or CR. A break at the very end adds no line; empty text gives no lines.
QStringList SplitTextLines(const QString& text);
