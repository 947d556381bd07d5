// Another operator's workstation, for the tests that need a second client process on the same
// stockserver: it connects and logs in to account set zt01 through the client's own data module,
// does what its arguments say, logs out and ends.
//
//   e2e_other_client PORT prepare          as 默认员工: a partner and a goods item to sell, and
//                                          the operator 李四 (no password) for the commands below
//                                          (a second login of one operator ends the first one's)
//   e2e_other_client PORT save N [MS]      N sales-out documents, MS ms apart; prints each serial
//   e2e_other_client PORT approve LSH [K]  approves the sales-out document LSH, as sent from the
//                                          K-th window of this process (default 1)
//
// Each document goes through dmDjbcA with the statements and the notice an entry form sends, so
// the other clients' lists receive it as they receive a clerk's document. Exit code 0 when every
// step succeeded.

#include "client/core/ClientGlobals.h"
#include "client/core/CmdReceivers.h"
#include "client/core/Dm1.h"
#include "client/core/LoginSchemaAdditions.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "client/documents/DanJuKinds.h"
#include "common/CmdIds.h"
#include "common/Digest.h"
#include "common/TextHelpers.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/ui/RecordingMessagePresenter.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

class FixedWindows : public IDm1Windows {
public:
    explicit FixedWindows(int port) : m_port(port) {}
    bool ShowConnectionDialog(TLianJieInfo& LjInfo) override
    {
        LjInfo.LianJieLeiXin = ConIp;
        LjInfo.HostName = QStringLiteral("127.0.0.1");
        LjInfo.SuJuFuWuDuanKou = m_port;
        return true;
    }
    bool ShowLoginDialog() override { return false; }
    void CloseMainWindow() override {}

private:
    int m_port;
};

constexpr uint8_t NoRightNeeded = 2;

bool fail(const QString& what)
{
    std::fprintf(stderr, "e2e_other_client: %s\n", qPrintable(what));
    return false;
}

bool prepare(TDm1& dm)
{
    QString reStr;
    const Variant sql = Variant::arrayOf(
        {QStringLiteral("update or insert into wldwzl (id, dwmc, iskh) values ('P1', '甲公司', 1) matching (id)"),
         QStringLiteral("update or insert into spzl (id, spmc, dw) values ('G1', '扳手', '把') matching (id)"),
         QStringLiteral("update or insert into ygzl (id, ygxm, kdl, mm, qx) values ('E9', '李四', 1, %1, %2) matching (id)")
             .arg(QuotedStr(Md5HexOfText(QString())), QuotedStr(QString(115, u'1')))});
    TCommandInfo nothing;
    return dm.dmExcSql(sql, Variant::array(0), reStr, nothing, NoRightNeeded) || fail(reStr);
}

QString handlerId(TDm1& dm)
{
    Variant data;
    ds::DataSet set;
    if (!dm.dmGetSj2(Variant::arrayOf({QStringLiteral("select id from ygzl where ygxm = '默认员工'")}), data, NoRightNeeded)
        || !ds::loadXmlPacket(set, data.at(0).toString(), nullptr) || set.isEmpty())
        return {};
    set.first();
    return set.fieldByName(QStringLiteral("id")).asString();
}

// The window the notices come from: the k-th window this process would open.
uint32_t senderWindow(int k = 1)
{
    uint32_t handle = 0;
    for (int i = 0; i < k; ++i)
        handle = NewWindowHandle();
    return handle;
}

TCols_qv headerColumns(const TDanJuKindInfo& kind)
{
    TCols_qv cols;
    kind.ZbzdSetPro(cols);
    return cols;
}

bool save(TDm1& dm, int count, int pauseMs)
{
    const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
    const QString view = QString::fromLatin1(kind.ZSt);
    const QString jsr = handlerId(dm);
    if (jsr.isEmpty())
        return fail(QStringLiteral("no handler 默认员工"));
    const Variant openSql = Variant::arrayOf({DanJuDaYinSql(headerColumns(kind), view, QStringLiteral("||L|S|H||"))});
    const uint32_t sender = senderWindow();
    for (int i = 0; i < count; ++i) {
        const Variant sql = Variant::arrayOf(
            {QStringLiteral("insert into xsdzb (lsh, djbh, djlx, wldwid, jsrid, djje, ywrq, lrsj, lryid, yx) values "
                            "('||L|S|H||', '||D|J|B|H||', 4, 'P1', %1, 10, current_date, current_timestamp, %1, 1)")
                 .arg(QuotedStr(jsr)),
             QStringLiteral("insert into xsdcb (lsh, xh, spid, dj, sl, je) values ('||L|S|H||', 1, 'G1', 2, 5, 10)")});
        TCommandInfo cmd;
        cmd.MessageID = CmdId::RecordAdded;
        cmd.Par1 = view;
        cmd.CtrlFormHandle = sender;
        QString lsh, reStr;
        if (!dm.dmDjbcA(sql, openSql, lsh, reStr, view, cmd, NoRightNeeded))
            return fail(reStr);
        std::printf("%s\n", qPrintable(lsh));
        std::fflush(stdout);
        if (pauseMs > 0)
            QThread::msleep(pauseMs);
    }
    return true;
}

bool approve(TDm1& dm, const QString& lsh, int window)
{
    const TDanJuKindInfo& kind = DanJuKindInfo(TDanJuKind::XiaoSouDan);
    const QString view = QString::fromLatin1(kind.ZSt);
    TCommandInfo cmd;
    cmd.MessageID = CmdId::RecordChanged;
    cmd.Par1 = view;
    cmd.CtrlFormHandle = senderWindow(window);
    QString reStr;
    const Variant openSql = Variant::arrayOf({DanJuDaYinSql(headerColumns(kind), view, lsh)});
    return dm.dmDjsh(NoRightNeeded, reStr, openSql, true, cmd, QString::fromLatin1(kind.ZTb), lsh) || fail(reStr);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        fail(QStringLiteral("usage: e2e_other_client PORT prepare | save N [MS] | approve LSH"));
        return 2;
    }
    // Nobody sits at this workstation: a box is written to the error output (and a question
    // answered No).
    RecordingMessagePresenter boxes;
    boxes.onShow = [](const RecordedMessage& m) {
        std::fprintf(stderr, "e2e_other_client box: %s %s\n", qPrintable(m.caption), qPrintable(m.text));
    };
    const ScopedMessagePresenter useBoxes(boxes);
    QTemporaryDir home;
    AppInfo.LogFile = home.filePath(QStringLiteral("Log.txt"));
    ZtInfo.DirName = QStringLiteral("zt01");

    FixedWindows windows(args[1].toInt());
    TRpcServerConnector connector;
    TDm1 dm(connector, windows, TDm1Settings{});
    dm.DispatchTimer().stop();  // nothing here shows the notices
    QString reStr;
    // The steps of the client's start: the server's check of the set, the login, the schema
    // additions of the login.
    const QString command = args[2];
    const QString clerk = command == QLatin1String("prepare") ? QStringLiteral("默认员工") : QStringLiteral("李四");
    if (!dm.dmConToServer() || !dm.dmDbCheck() || !dm.dmDenLuYanZen(clerk, Md5HexOfText(QString()), reStr)
        || !UpgradeDbStruct(dm, ProgramSession)) {
        fail(QStringLiteral("login failed: ") + reStr);
        return 1;
    }
    bool ok = false;
    if (command == QLatin1String("prepare"))
        ok = prepare(dm);
    else if (command == QLatin1String("save") && args.size() >= 4)
        ok = save(dm, args[3].toInt(), args.size() >= 5 ? args[4].toInt() : 0);
    else if (command == QLatin1String("approve") && args.size() >= 4)
        ok = approve(dm, args[3], args.size() >= 5 ? args[4].toInt() : 1);
    else
        fail(QStringLiteral("unknown command ") + command);
    dm.CloseDm();
    return ok ? 0 : 1;
}
