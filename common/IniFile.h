#pragma once
// Ini files: "[section]" lines and "key=value" lines. Section and key names compare without
// regard to case; everything the file holds besides (comments, blank lines, other lines) is
// kept in its place when the file is written back. Integers are decimal text, booleans "1" and
// "0", read as true for any non-zero integer. Files are UTF-8 and written atomically.
//
// Every call takes the key before the section, as the one-shot helpers do.

#include "common/LocalTextFile.h"
#include "common/TextHelpers.h"

#include <QString>
#include <stdexcept>
#include <vector>

// A write that could not be carried out: the file cannot be written, or the key, section or
// value cannot be held by an ini line. The message names the file.
class IniWriteError : public std::runtime_error {
public:
    IniWriteError(const QString& fileName, const QString& reason);
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// One ini file in memory: load it, read and change any number of keys, save it once.
class IniFile {
public:
    // Loads the file. A missing file is an empty one; an unreadable one reads as empty too,
    // but save() then refuses to replace it.
    explicit IniFile(const QString& fileName);

    const QString& fileName() const { return m_fileName; }

    // The stored value with surrounding blanks removed; an empty stored value is a value.
    // The default when the section or the key is missing.
    QString readString(const QString& key, const QString& section, const QString& defaultValue) const;
    // The default also when the value is not a decimal integer.
    int readInteger(const QString& key, const QString& section, int defaultValue) const;
    bool readBool(const QString& key, const QString& section, bool defaultValue) const;
    // A list stored as its elements joined by ","; see IniReadStrArr.
    TStrArr_qv readStrArr(const QString& key, const QString& section, const TStrArr_qv& defaultValue) const;

    // Sets the key, adding the section at the end of the file and the key at the end of its
    // section when they are new. Names are taken without surrounding blanks. Raises
    // IniWriteError for an empty name, a line break anywhere, "]" in a section name, or a key
    // with "=" or starting with "[" or ";".
    void writeString(const QString& key, const QString& section, const QString& value);
    void writeInteger(const QString& key, const QString& section, int value);
    void writeBool(const QString& key, const QString& section, bool value);

    // Writes the file; raises IniWriteError when that fails (the old file is then unchanged).
    void save() const;

private:
    struct Line {
        enum class Kind { Other, Section, Key };
        Kind kind = Kind::Other;
        QString text;  // the line as it stands in the file
        QString name;  // section or key name, without blanks around it
        QString value; // key lines: the value, without blanks around it
    };

    static Line parseLine(const QString& text);
    static Line keyLine(const QString& key, const QString& value);
    qsizetype findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;
    const QString* storedValue(const QString& key, const QString& section) const;

    QString m_fileName;
    std::vector<Line> m_lines;
    QStringConverter::Encoding m_encoding = QStringConverter::Utf8;
    bool m_byteOrderMark = false;
    QString m_loadError; // why an existing file could not be read
};
