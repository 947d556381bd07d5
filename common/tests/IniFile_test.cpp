/*
 * Checks the INI reader and writer, both through the IniFile object and through the one-call
 * helpers that take a path. The fixture writes the same Settings bytes before each test; reads are
 * then compared with a table of cases, and writes are compared byte for byte with the file, so
 * that line ends, order, spelling and encoding count too. An IniFile collects changes in memory
 * until save(), while a helper's write is on disk when it returns. Refused input raises
 * IniWriteError and must leave the file as it was.
 */
#include "common/IniFile.h"
#include "common/IniHelpers.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, which then fails the comparison with any
    // non-empty expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The lines double as test cases: Host has blanks around its value, several values are no valid
// integers, one line has no equals sign, and OnlyHere sits in a second section. User is the last
// key of Conn, which fixes where a new key must go.
const QByteArray Settings =
    "; connection settings\r\n"
    "[Conn]\r\n"
    "Host = 192.168.1.5 \r\n"
    "Port=211\r\n"
    "Empty=\r\n"
    "Two=2\r\n"
    "Letter=x\r\n"
    "Zero=0\r\n"
    "Negative=-7\r\n"
    "TooBig=99999999999\r\n"
    "Half=1.5\r\n"
    "User=\xe7\xae\xa1\xe7\x90\x86\xe5\x91\x98\r\n" // 管理员 in UTF-8
    "no equals sign here\r\n"
    "\r\n"
    "[Other]\r\n"
    "OnlyHere=1\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { writeBytes(ini, Settings); }

    // Declared before the two paths because their initialisers call dir.filePath.
    QTemporaryDir dir;
    QString ini = dir.filePath(QStringLiteral("Set.Ini"));
    // Is not created by SetUp, so it stands for a file that does not exist yet.
    QString missing = dir.filePath(QStringLiteral("none.ini"));
};

TEST_F(IniFileTest, ReadStringMatchesNamesWithoutCaseAndKeepsEmptyValues)
{
    struct Case { const char* key; const char* section; QString expected; };
    // The default "def" occurs nowhere in Settings, so getting it back proves that no value was
    // found. That is how "Empty", which gives an empty string, is told apart from "Missing".
    const Case cases[] = {
        { "Host", "Conn", QStringLiteral("192.168.1.5") },
        { "HOST", "conn", QStringLiteral("192.168.1.5") },
        { " host ", " CONN ", QStringLiteral("192.168.1.5") },
        { "Empty", "Conn", QString() },               // an empty value is a value
        { "User", "Conn", QStringLiteral("管理员") },
        { "Missing", "Conn", QStringLiteral("def") },
        { "Host", "Missing", QStringLiteral("def") },
        { "OnlyHere", "Conn", QStringLiteral("def") }, // keys belong to their own section
        { "no equals sign here", "Conn", QStringLiteral("def") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniReadString(c.key, c.section, ini, QStringLiteral("def")), c.expected)
            << c.key << " in " << c.section;
    EXPECT_EQ(IniReadString("Host", "Conn", missing, QStringLiteral("def")), QStringLiteral("def"));
}

TEST_F(IniFileTest, ReadIntegerAndBoolFallBackToTheDefaultForNonNumbers)
{
    // Reading the boolean with both defaults shows where the answer came from: a stored integer
    // gives the same result twice, while anything else follows the default.
    struct Case { const char* key; int integer; bool boolDefaultFalse; bool boolDefaultTrue; };
    // 99 is stored under none of these keys, so it marks a fallback. TooBig is all digits but
    // exceeds the int maximum of 2147483647, and Half is a number but no integer; both count as
    // unreadable and are not cut down.
    const Case cases[] = {
        { "Port", 211, true, true },
        { "Negative", -7, true, true },
        { "Two", 2, true, true }, // any non-zero integer is true
        { "Zero", 0, false, false },
        { "Letter", 99, false, true },
        { "Empty", 99, false, true },
        { "TooBig", 99, false, true },
        { "Half", 99, false, true },
        { "Missing", 99, false, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniReadInteger(c.key, "Conn", ini, 99), c.integer) << c.key;
        EXPECT_EQ(IniReadBool(c.key, "Conn", ini, false), c.boolDefaultFalse) << c.key;
        EXPECT_EQ(IniReadBool(c.key, "Conn", ini, true), c.boolDefaultTrue) << c.key;
    }
    EXPECT_EQ(IniReadInteger("Port", "Conn", missing, 5), 5);
    EXPECT_TRUE(IniReadBool("Port", "Conn", missing, true));
}

TEST_F(IniFileTest, ReadStrArrSplitsAtCommasUnlessTheTextIsTheDefault)
{
    struct Case { const char* stored; QStringList defaultValue; QStringList expected; };
    // If the stored text equals the default list joined with commas, the default comes back
    // unsplit: "a,b" with default {"a,b"} stays one item. Otherwise the text is split, and a comma
    // at the end adds no empty item, though one at the start or in the middle does. An empty
    // stored value gives an empty list and not the default, because the key exists.
    const Case cases[] = {
        { " a,b ", { "a", "b" }, { "a", "b" } },
        { "a,b", { "a,b" }, { "a,b" } }, // equal to the joined default: the default itself
        { "a,b,", { "x" }, { "a", "b" } },
        { ",a", { "x" }, { "", "a" } },
        { "a,,b", { "x" }, { "a", "", "b" } },
        { "abc", { "x" }, { "abc" } },
        { "", { "x" }, {} },
        { "", {}, {} },
    };
    for (const Case& c : cases) {
        // The first round creates section S and its key; later rounds overwrite the value.
        IniWriteString("List", "S", c.stored, ini);
        EXPECT_EQ(IniReadStrArr("List", "S", ini, c.defaultValue), c.expected) << '"' << c.stored << '"';
    }
    EXPECT_EQ(IniReadStrArr("Missing", "S", ini, { "x", "y" }), (QStringList{ "x", "y" }));
    EXPECT_EQ(IniReadStrArr("List", "S", missing, { "x" }), QStringList{ "x" });
}

TEST_F(IniFileTest, WritesChangeOnlyTheirKeysAndKeepEverythingElse)
{
    IniFile file(ini);
    file.writeString("port", "CONN", "3050");  // existing key: keeps its spelling and place
    file.writeInteger("Timeout", "conn", 30);  // new key: after the section's last key
    file.writeBool("Flag", "New", true);       // new section: at the end
    file.writeBool("Off", "New", false);
    // The object holds four changes by now, yet the file still has its first bytes.
    EXPECT_EQ(readBytes(ini), Settings) << "nothing is written before save()";
    file.save();

    QByteArray expected = Settings;
    expected.replace("Port=211\r\n", "Port=3050\r\n");
    // The new key goes directly after User, ahead of the line without an equals sign and the blank
    // line that still belong to the section.
    expected.replace("User=\xe7\xae\xa1\xe7\x90\x86\xe5\x91\x98\r\n",
                     "User=\xe7\xae\xa1\xe7\x90\x86\xe5\x91\x98\r\nTimeout=30\r\n");
    // Settings ends with a line break, so the new section follows at once, with no blank line put
    // in between.
    expected += "[New]\r\nFlag=1\r\nOff=0\r\n";
    EXPECT_EQ(readBytes(ini), expected);
}

TEST_F(IniFileTest, HelpersCreateTheFileAndReadBackWhatTheyWrote)
{
    IniWriteString("Name", "Main", QStringLiteral("账套一"), missing);
    IniWriteInteger("Count", "Main", -12, missing);
    IniWriteBool("Enabled", "Main", true, missing);
    // The second write to Name replaces the value in place, so Name stays ahead of Count below.
    IniWriteString("Name", "Main", QStringLiteral("账套二"), missing);

    // A new file gets no byte order mark, uses UTF-8 with CRLF line ends, and stores true as 1.
    EXPECT_EQ(readBytes(missing),
              QStringLiteral("[Main]\r\nName=账套二\r\nCount=-12\r\nEnabled=1\r\n").toUtf8());
    EXPECT_EQ(IniReadString("name", "main", missing, {}), QStringLiteral("账套二"));
    EXPECT_EQ(IniReadInteger("Count", "Main", missing, 0), -12);
    EXPECT_TRUE(IniReadBool("Enabled", "Main", missing, false));
}

TEST_F(IniFileTest, RefusedWriteRaisesAnErrorNamingTheFileAndChangesNothing)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString paths[] = {
        ini + QStringLiteral("/x.ini"),                  // parent is a regular file
        dir.filePath(QStringLiteral("missing/x.ini")),   // folder does not exist
        dir.filePath(QStringLiteral("folder")),          // the path is a folder
    };
    for (const QString& path : paths) {
        try {
            IniWriteString("Key", "Section", "v", path);
            // Records the failure without leaving the loop, so the remaining paths are still
            // tried.
            ADD_FAILURE() << "no error for " << path.toStdString();
        } catch (const IniWriteError& e) {
            EXPECT_EQ(e.fileName(), path);
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
        // Reading from the same unusable path raises nothing and yields the default.
        EXPECT_EQ(IniReadString("Key", "Section", path, "def"), QStringLiteral("def"));
    }
    EXPECT_EQ(readBytes(ini), Settings);
}

TEST_F(IniFileTest, NamesAndValuesThatWouldBreakTheFileAreRefused)
{
    struct Case { QString key; QString section; QString value; };
    // Written as they are, these would read back as something else. A line break in a value starts
    // a new line, "a=b" moves the end of the key, "[Other]" looks like a section header and
    // ";comment" like a comment. A name of blanks is empty once trimmed.
    const Case cases[] = {
        { "Key", "Conn", "two\nlines" },
        { "Key", "Conn", "two\rlines" },
        { "Ke\ny", "Conn", "v" },
        { "a=b", "Conn", "v" },
        { "[Other]", "Conn", "v" },
        { ";comment", "Conn", "v" },
        { " ", "Conn", "v" },
        { "Key", "Co]nn", "v" },
        { "Key", "Co\r\nnn", "v" },
        { "Key", "", "v" },
    };
    for (const Case& c : cases) {
        IniFile file(ini);
        EXPECT_THROW(file.writeString(c.key, c.section, c.value), IniWriteError)
            << c.key.toStdString() << " / " << c.section.toStdString() << " / " << c.value.toStdString();
        // Saving after the refusal shows that the object kept no part of the rejected entry.
        file.save();
        EXPECT_EQ(readBytes(ini), Settings);
    }
}

TEST_F(IniFileTest, AFileWithAByteOrderMarkKeepsItsEncoding)
{
    struct Case { QStringConverter::Encoding encoding; QByteArray bom; };
    const Case cases[] = {
        { QStringConverter::Utf8, QByteArray("\xef\xbb\xbf") },
        { QStringConverter::Utf16LE, QByteArray("\xff\xfe") },
        { QStringConverter::Utf16BE, QByteArray("\xfe\xff") },
    };
    for (const Case& c : cases) {
        // The encoder puts the byte order mark in front of its first output only. For that reason
        // the expected bytes below come from a second encoder; reusing this one would leave the
        // mark out.
        QStringEncoder encoder(c.encoding, QStringConverter::Flag::WriteBom);
        writeBytes(ini, encoder.encode(QStringLiteral("[A]\r\nUser=管理员\r\n")));
        EXPECT_EQ(IniReadString("User", "A", ini, {}), QStringLiteral("管理员"));

        IniWriteString("Name", "A", QStringLiteral("账套"), ini);

        QStringEncoder expected(c.encoding, QStringConverter::Flag::WriteBom);
        // The key added by the helper must be in the file's own encoding, with a single mark at
        // the start. The bom field serves just to label a failure.
        EXPECT_EQ(readBytes(ini), QByteArray(expected.encode(QStringLiteral("[A]\r\nUser=管理员\r\nName=账套\r\n"))))
            << c.bom.toHex().toStdString();
    }
}

} // namespace
