#include "common/IniHelpers.h"

#include "common/IniFile.h"

QString IniReadString(const QString& Key, const QString& Section, const QString& FileName,
                      const QString& Default)
{
    return IniFile(FileName).readString(Key, Section, Default);
}

int IniReadInteger(const QString& Key, const QString& Section, const QString& FileName, int Default)
{
    return IniFile(FileName).readInteger(Key, Section, Default);
}

bool IniReadBool(const QString& Key, const QString& Section, const QString& FileName, bool Default)
{
    return IniFile(FileName).readBool(Key, Section, Default);
}

TStrArr_qv IniReadStrArr(const QString& Key, const QString& Section, const QString& FileName,
                          const TStrArr_qv& Default)
{
    return IniFile(FileName).readStrArr(Key, Section, Default);
}

void IniWriteString(const QString& Key, const QString& Section, const QString& Value,
                    const QString& FileName)
{
    IniFile ini(FileName);
    ini.writeString(Key, Section, Value);
    ini.save();
}

void IniWriteInteger(const QString& Key, const QString& Section, int Value, const QString& FileName)
{
    IniFile ini(FileName);
    ini.writeInteger(Key, Section, Value);
    ini.save();
}

void IniWriteBool(const QString& Key, const QString& Section, bool Value, const QString& FileName)
{
    IniFile ini(FileName);
    ini.writeBool(Key, Section, Value);
    ini.save();
}
