#include "platform/fb/Engine.h"

#include <ibase.h>

#include <QDir>
#include <QFileInfo>
#include <mutex>
#include <unistd.h>

namespace fb::detail {

namespace {

// Where the embedded engine keeps its lock files unless FIREBIRD_LOCK says otherwise.
constexpr const char* DefaultLockDirectory = "/tmp/firebird";

// The engine creates a missing lock directory itself, so its parent must be writable then.
bool lockDirectoryUsable(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir() && ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
    return ::access(QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK) == 0;
}

// A process that may not write the default directory (another user made it) gets a directory
// of its own user instead; the engine reads the variable once, at its first call.
void prepareLockDirectory()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK") || lockDirectoryUsable(DefaultLockDirectory))
        return;
    // The directory must be our own: lock files that another user can change could let two
    // engines open one database file at once.
    const QString suffix = QStringLiteral("firebird-%1").arg(::getuid());
    for (const QString& base : {QDir::tempPath(), QDir::homePath() + QStringLiteral("/.cache")}) {
        const QString dir = base + QLatin1Char('/') + suffix;
        if (!QFileInfo::exists(dir) && QDir().mkpath(dir))
            QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QFileInfo(dir).ownerId() == ::getuid() && lockDirectoryUsable(dir)) {
            qputenv("FIREBIRD_LOCK", QFile::encodeName(dir));
            return;
        }
    }
}

} // namespace

Firebird::IMaster* master()
{
    static Firebird::IMaster* const instance = [] {
        prepareLockDirectory();
        return Firebird::fb_get_master_interface();
    }();
    return instance;
}

Firebird::IUtil* util()
{
    return master()->getUtilInterface();
}

Firebird::IProvider* provider()
{
    // One dispatcher for the whole process; it is thread-safe and lives until the process ends.
    static Firebird::IProvider* const instance = master()->getDispatcher();
    return instance;
}

Error errorFromStatus(const Firebird::IStatus* status, const QString& context)
{
    auto* mutableStatus = const_cast<Firebird::IStatus*>(status);
    // formatStatus separates the status vector's messages with "\n".
    std::string text(16 * 1024, '\0');
    const unsigned length = util()->formatStatus(text.data(), unsigned(text.size()), mutableStatus);
    text.resize(std::min<size_t>(length, text.size()));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\0'))
        text.pop_back();

    const intptr_t* vector = mutableStatus->getErrors();
    const int sqlCode = int(isc_sqlcode(vector));
    const intptr_t gdsCode = vector[0] == isc_arg_gds ? vector[1] : 0;
    text += "\nSQLCODE: " + std::to_string(sqlCode) + ", GDS code: " + std::to_string(gdsCode);
    if (!context.isEmpty()) {
        // Two appends: g++ 12 at -O3 warns falsely (-Wrestrict) about "\n" + std::string&&.
        text += '\n';
        text += context.toStdString();
    }
    return Error(text, sqlCode, gdsCode);
}

namespace {

unsigned maxBytesPerCharacter(unsigned charset)
{
    // UNICODE_FSS and UTF8; the other character sets we meet have one byte per character.
    switch (charset) {
    case 3: return 3;
    case 4: return 4;
    default: return 1;
    }
}

ValueType valueTypeOf(const Column& c)
{
    switch (c.type) {
    case SqlType::Boolean: return ValueType::Boolean;
    case SqlType::Short:
    case SqlType::Long:
    case SqlType::Int64: return c.scale < 0 ? ValueType::Fixed : ValueType::Integer;
    case SqlType::Float:
    case SqlType::Double: return ValueType::Double;
    case SqlType::Date: return ValueType::Date;
    case SqlType::Time: return ValueType::Time;
    case SqlType::Timestamp: return ValueType::Timestamp;
    case SqlType::Text:
    case SqlType::Varying: return c.charset == CharsetOctets ? ValueType::Binary : ValueType::Text;
    case SqlType::Blob: return c.subType == 1 ? ValueType::Text : ValueType::Binary;
    case SqlType::Array: return ValueType::Binary;
    case SqlType::Null: return ValueType::Text;
    }
    return ValueType::Text;
}

} // namespace

std::vector<Column> describe(Firebird::IMessageMetadata* metadata)
{
    return engineCall([&](Firebird::ThrowStatusWrapper* st) {
        std::vector<Column> columns(metadata->getCount(st));
        for (unsigned i = 0; i < columns.size(); ++i) {
            Column& c = columns[i];
            c.name = QString::fromUtf8(metadata->getField(st, i));
            c.alias = QString::fromUtf8(metadata->getAlias(st, i));
            c.relation = QString::fromUtf8(metadata->getRelation(st, i));
            c.type = SqlType(metadata->getType(st, i) & ~1u);
            c.subType = metadata->getSubType(st, i);
            c.length = metadata->getLength(st, i);
            c.scale = metadata->getScale(st, i);
            c.nullable = metadata->isNullable(st, i);
            c.charset = metadata->getCharSet(st, i) & 0xFF;
            if (c.type == SqlType::Text || c.type == SqlType::Varying)
                c.charLength = c.length / maxBytesPerCharacter(c.charset);
            c.valueType = valueTypeOf(c);
        }
        return columns;
    });
}

} // namespace fb::detail
