/*
 * Gives tests of the start forms a connected data module whose files all lie under a temporary
 * folder. SetUp runs the base set-up first, then points the AppInfo paths into that folder, makes
 * the data and set folders and connects. The static builders turn plain names into the XML packets
 * a server would send, and the serve methods register those packets as scripted answers. A test
 * therefore calls a serve method before the form asks for its list, and afterwards reads the
 * messages shown through boxTexts.
 */
#pragma once
// The data module on a scripted server, connected, with the program's folders in a temporary
// home: for the forms of the start (account-set choice, login, main window).

#include "client/core/tests/Dm1Fixture.h"
#include "platform/dataset/XmlPacket.h"

#include <QDir>

class StartFormsFixture : public Dm1Fixture {
protected:
    void SetUp() override
    {
        Dm1Fixture::SetUp();
        // The closing slash matters, because the paths below are made by plain concatenation.
        home = dir.path() + QStringLiteral("/");
        AppInfo.AppPath = home;
        AppInfo.DataPath = home + QStringLiteral("data/");
        AppInfo.SetPath = home + QStringLiteral("set/");
        AppInfo.IniFile = AppInfo.SetPath + QStringLiteral("Set.Ini");
        AppInfo.LogFile = AppInfo.SetPath + QStringLiteral("Log.txt");
        AppInfo.Version = QStringLiteral("2017.03.16");
        QDir().mkpath(AppInfo.DataPath);
        QDir().mkpath(AppInfo.SetPath);
        connect();
    }

    // Makes the parent folder first: for "/a/b/c.txt" the section call drops the last part and
    // leaves "/a/b". A failed open ends only this helper, and the calling test runs on with the
    // failure recorded.
    void writeFile(const QString& path, const QByteArray& bytes = "x")
    {
        QDir().mkpath(path.section(u'/', 0, -2));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static ds::Field field(const char* name, ds::FieldType type, int size = 0)
    {
        ds::Field f;
        f.name = QString::fromLatin1(name);
        f.type = type;
        f.size = size;
        return f;
    }

    // The account-set list as the server sends it: name and folder per set.
    static QString accountSets(const std::vector<std::pair<const char*, const char*>>& sets)
    {
        using ds::FieldType;
        // The rows below give their values in this order: name, folder, remark, date.
        const QList<ds::Field> fields = {field("ZTM", FieldType::String, 50), field("ZTDIR", FieldType::String, 50),
                                         field("BZ", FieldType::String, 100), field("JLRQ", FieldType::DateTime)};
        std::vector<ds::Row> rows;
        // Successive sets get successive January days, the first 2024-01-01 and the second
        // 2024-01-02, so their dates differ. More than 31 sets would run past the month and give
        // invalid dates.
        int day = 1;
        for (const auto& [name, folder] : sets)
            rows.push_back({QString::fromUtf8(name), QString::fromUtf8(folder), QStringLiteral("备注"),
                            QDateTime(QDate(2024, 1, day++), QTime(8, 30, 5))});
        return ds::writeXmlPacket(fields, rows);
    }

    // The operator names as the server sends them.
    static QString operatorNames(const QStringList& names)
    {
        std::vector<ds::Row> rows;
        for (const QString& name : names)
            rows.push_back({name});
        return ds::writeXmlPacket({field("YGXM", ds::FieldType::String, 50)}, rows);
    }

    void serveAccountSets(const std::vector<std::pair<const char*, const char*>>& sets)
    {
        server.on(QStringLiteral("smGetZtLst"), answerWith(true, TsmGetZtLst_OutToOle({accountSets(sets)})));
    }

    void serveOperators(const QStringList& names)
    {
        // The names travel as a bare string value, whereas the account-set list is wrapped by
        // TsmGetZtLst_OutToOle.
        server.on(QStringLiteral("smGetYhLb"), answerWith(true, Variant::fromString(operatorNames(names))));
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }

    QString home;
};
