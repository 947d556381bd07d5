#include "common/IniFile.h"

namespace {

const QString LineBreak = QStringLiteral("\r\n");

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

} // namespace

IniWriteError::IniWriteError(const QString& fileName, const QString& reason)
    : std::runtime_error(QStringLiteral("无法写入配置文件 %1：%2").arg(fileName, reason).toStdString())
    , m_fileName(fileName)
{
}

IniFile::IniFile(const QString& fileName)
    : m_fileName(fileName)
{
    std::optional<LocalTextFile> content = ReadLocalTextFile(fileName, &m_loadError);
    if (!content)
        return;
    m_encoding = content->encoding;
    m_byteOrderMark = content->byteOrderMark;
    const QStringList lines = SplitTextLines(content->text);
    m_lines.reserve(size_t(lines.size()));
    for (const QString& text : lines)
        m_lines.push_back(parseLine(text));
}

IniFile::Line IniFile::parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals > 0) {
        const QString name = trimmed.left(equals).trimmed();
        if (!name.isEmpty()) {
            line.kind = Line::Kind::Key;
            line.name = name;
            line.value = trimmed.mid(equals + 1).trimmed();
        }
    }
    return line;
}

IniFile::Line IniFile::keyLine(const QString& key, const QString& value)
{
    Line line;
    line.kind = Line::Kind::Key;
    line.name = key;
    line.value = value.trimmed();
    line.text = key + u'=' + value;
    return line;
}

qsizetype IniFile::findSection(const QString& section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Line::Kind::Section && sameName(m_lines[i].name, section))
            return qsizetype(i);
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const
{
    size_t i = size_t(header) + 1;
    while (i < m_lines.size() && m_lines[i].kind != Line::Kind::Section)
        ++i;
    return qsizetype(i);
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Kind::Key && sameName(m_lines[size_t(i)].name, key))
            return i;
    return -1;
}

const QString* IniFile::storedValue(const QString& key, const QString& section) const
{
    const qsizetype header = findSection(section.trimmed());
    if (header < 0)
        return nullptr;
    const qsizetype at = findKey(header, key.trimmed());
    return at < 0 ? nullptr : &m_lines[size_t(at)].value;
}

QString IniFile::readString(const QString& key, const QString& section, const QString& defaultValue) const
{
    const QString* value = storedValue(key, section);
    return value ? *value : defaultValue;
}

int IniFile::readInteger(const QString& key, const QString& section, int defaultValue) const
{
    const QString* value = storedValue(key, section);
    if (!value)
        return defaultValue;
    bool ok = false;
    const int number = value->toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool IniFile::readBool(const QString& key, const QString& section, bool defaultValue) const
{
    return readInteger(key, section, defaultValue ? 1 : 0) != 0;
}

TStrArr_qv IniFile::readStrArr(const QString& key, const QString& section, const TStrArr_qv& defaultValue) const
{
    const QString joinedDefault = defaultValue.join(u',');
    const QString text = readString(key, section, joinedDefault).trimmed();
    if (text == joinedDefault)
        return defaultValue;
    return SplitStr(text, QStringLiteral(","));
}

void IniFile::writeString(const QString& key, const QString& section, const QString& value)
{
    const QString sectionName = section.trimmed();
    const QString keyName = key.trimmed();
    if (sectionName.isEmpty() || sectionName.contains(u']') || hasLineBreak(sectionName))
        throw IniWriteError(m_fileName, QStringLiteral("节名“%1”不能写入").arg(section));
    if (keyName.isEmpty() || keyName.contains(u'=') || keyName.startsWith(u'[')
        || keyName.startsWith(u';') || hasLineBreak(keyName))
        throw IniWriteError(m_fileName, QStringLiteral("键名“%1”不能写入").arg(key));
    if (hasLineBreak(value))
        throw IniWriteError(m_fileName, QStringLiteral("键“%1”的值含有换行").arg(keyName));

    qsizetype header = findSection(sectionName);
    if (header < 0) {
        Line line;
        line.kind = Line::Kind::Section;
        line.name = sectionName;
        line.text = u'[' + sectionName + u']';
        m_lines.push_back(line);
        m_lines.push_back(keyLine(keyName, value));
        return;
    }
    const qsizetype at = findKey(header, keyName);
    if (at >= 0) {
        // Keep the spelling the file already uses for the key.
        m_lines[size_t(at)] = keyLine(m_lines[size_t(at)].name, value);
        return;
    }
    // After the section's last key, so that blank lines and comments before the next
    // section stay where they are.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (m_lines[size_t(i)].kind == Line::Kind::Key)
            insertAt = i + 1;
    m_lines.insert(m_lines.begin() + insertAt, keyLine(keyName, value));
}

void IniFile::writeInteger(const QString& key, const QString& section, int value)
{
    writeString(key, section, QString::number(value));
}

void IniFile::writeBool(const QString& key, const QString& section, bool value)
{
    writeString(key, section, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save() const
{
    if (!m_loadError.isEmpty())
        throw IniWriteError(m_fileName, m_loadError);
    LocalTextFile content;
    content.encoding = m_encoding;
    content.byteOrderMark = m_byteOrderMark;
    for (const Line& line : m_lines)
        content.text += line.text + LineBreak;
    QString reason;
    if (!WriteLocalTextFile(m_fileName, content, &reason))
        throw IniWriteError(m_fileName, reason);
}
