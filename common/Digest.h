#pragma once
// MD5 digests as 32 lower-case hex digits, first byte first.

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A file that could not be opened or read; the message names the file.
class FileReadError : public std::runtime_error {
public:
    FileReadError(const QString& fileName, const QString& reason);
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};

// The text in the GBK (code page 936) encoding; a character GBK cannot hold becomes "?".
QByteArray GbkBytesOfText(const QString& text);

// MD5 of the text's GBK bytes: the password digest of the whole system, so digests stored for
// non-ASCII passwords stay valid. ASCII text digests as its own bytes.
QString Md5HexOfText(const QString& text);

// MD5 of the file's bytes; an empty file gives the digest of no bytes.
// Raises FileReadError when the file cannot be opened or read.
QString Md5HexOfFile(const QString& fileName);
