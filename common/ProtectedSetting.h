#pragma once
// The stored form of a secret setting (a password in a settings file) and back: a marked cipher
// text under a key. A value without the mark is a secret stored in clear by an earlier
// installation or by hand and comes back unchanged.

#include <QString>

QString ProtectSetting(const QString& secret, const QString& key);
// Empty when the marked text is damaged or was made under another key.
QString RevealSetting(const QString& stored, const QString& key);
