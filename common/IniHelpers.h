#pragma once
// One-shot ini access: each call loads the file, reads or writes one key and, for writes,
// saves the file before returning. Arguments run key, section, [value,] file[, default].
// Reads never fail: a missing file, section or key gives the default. Writes create the file,
// the section and the key as needed, keep the rest of the file, and raise IniWriteError
// (common/IniFile.h) naming the file when the write is refused.

#include "common/TextHelpers.h"

#include <QString>

QString IniReadString(const QString& Key, const QString& Section, const QString& FileName,
                      const QString& Default);
// The default also when the stored value is not a decimal integer.
int IniReadInteger(const QString& Key, const QString& Section, const QString& FileName, int Default);
// True for any non-zero integer; the default when the value is missing or not an integer.
bool IniReadBool(const QString& Key, const QString& Section, const QString& FileName, bool Default);
// A list stored as its elements joined by ",". The stored text, trimmed, gives the default
// itself when it equals the default's elements joined by ","; otherwise it is split at ","
// (a trailing "," adds no element, a leading or doubled one gives an empty element).
TStrArr_qv IniReadStrArr(const QString& Key, const QString& Section, const QString& FileName,
                          const TStrArr_qv& Default);

void IniWriteString(const QString& Key, const QString& Section, const QString& Value,
                    const QString& FileName);
void IniWriteInteger(const QString& Key, const QString& Section, int Value, const QString& FileName);
// Writes "1" or "0".
void IniWriteBool(const QString& Key, const QString& Section, bool Value, const QString& FileName);
