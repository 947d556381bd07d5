/*
 * Runs an upgrade from one button: check the version, download both packages, then swap the
 * program file. Each step returns false after a failure or a refusal, which ends the chain, and
 * tells the user about failures itself. CurrState names the transfer in progress, so that a second
 * click on the button knows whether there is something to cancel. The published digest passes from
 * DownLoadFile() to ReplaceFile() in m_publishedDigest, so the steps must run in that order.
 */
#include "server/app/UpdateForm.h"

#include "common/DlgBox.h"
#include "common/Folders.h"
#include "server/app/UpdatePackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFrmUpdateForm::TFrmUpdateForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUpdateForm"));
    setWindowTitle(QStringLiteral("软件在线升级"));
    auto* heading = new QLabel(QStringLiteral("软件在线升级"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setWordWrap(true);
    lbl1->setVisible(false);
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setValue(0);
    btn1 = new QPushButton(QStringLiteral("检测更新"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    connect(btn1, &QPushButton::clicked, this, &TFrmUpdateForm::btn1Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(10);
    layout->addWidget(lbl1);
    layout->addWidget(pb1);
    layout->addWidget(btn1, 0, Qt::AlignHCenter);
    resize(460, 200);
}

void TFrmUpdateForm::btn1Click()
{
    // A click during an upgrade arrives while the first call is still inside the chain below. It
    // may only offer to cancel, and must not start a second chain on the same files and the same
    // m_fetch. Outside the listed states, for example while the program is being replaced, it does
    // nothing.
    if (m_running) {
        const bool downloading = CurrState == UsCheckIngNews || CurrState == UsDownLoadServerFile
                                 || CurrState == UsDownLoadClientFile;
        if (downloading && AskYesNo(QStringLiteral("您真的要取消本操作吗？")) == IDYES)
            m_fetch.abort();
        return;
    }
    m_running = true;
    lbl1->setVisible(true);
    btn1->setText(QStringLiteral("停止更新"));
    // The && chain stops at the first step that gives false, so nothing is replaced unless both
    // packages have been fetched.
    const bool done = CheckNews() && DownLoadFile() && ReplaceFile();
    btn1->setText(QStringLiteral("检测更新"));
    lbl1->setVisible(false);
    m_running = false;
    // HasUpdate is set before accept() closes the dialog, so it is already valid when the creator
    // gets control back.
    if (done) {
        ShowInfoBox(QStringLiteral("软件升级成功，软件将自动关闭！"));
        HasUpdate = true;
        accept();
    }
}

// True only when a newer version exists and the user agrees to it. Being up to date gives false as
// well, so false does not always mean an error.
bool TFrmUpdateForm::CheckNews()
{
    CurrState = UsCheckIngNews;
    lbl1->setText(QStringLiteral("正在检测是否有新版本。。。"));
    const TWebReply reply = m_fetch.fetch(QUrl(UpdateConfig));
    CurrState = UsNone;
    if (!reply.ok) {
        ShowInfoBox(QStringLiteral("检测新版本时失败！请确认您的电脑可以正常访问互联网"));
        return false;
    }
    const QString text = QString::fromUtf8(reply.body).trimmed();
    bool isNumber = false;
    const qint64 version = text.toLongLong(&isNumber);
    // An empty reply ends here too, since an empty text does not convert to a number.
    if (!isNumber) {
        ShowInfoBox(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return false;
    }
    // A reply of 0 is the server's way to say that it is busy, so it must be tested before the
    // comparison, which would report the program as up to date.
    if (version == 0) {
        ShowInfoBox(QStringLiteral("服务器忙，请稍候再试！"));
        return false;
    }
    // Stamps compare as plain numbers: 201203120947 is newer than 201203120946, while an equal or
    // lower one offers no upgrade.
    if (version > AppVer)
        return AskYesNo(QStringLiteral("检测到新版本，是否升级？")) == IDYES;
    ShowInfoBox(QStringLiteral("当前已是最新版本！"));
    return false;
}

// The bar counts in int, so larger sizes are capped: a total of 3000000000 becomes a maximum of
// 2147483647. A total of 0 or less leaves the range as it is.
void TFrmUpdateForm::showProgress(int fileNo, qint64 received, qint64 total)
{
    if (total > 0 && pb1->maximum() != int(qMin<qint64>(total, INT_MAX)))
        pb1->setMaximum(int(qMin<qint64>(total, INT_MAX)));
    // Capped at the maximum because QProgressBar ignores a value outside its range, and the bar
    // would stop moving.
    pb1->setValue(int(qMin<qint64>(received, pb1->maximum())));
    const QString which = fileNo == 1 ? QStringLiteral("共要下载２个文件，正在下载第１个，")
                                      : QStringLiteral("共要下载２个文件，正在下载第2个，");
    lbl1->setText(which + QStringLiteral("已下载") + QString::number(received) + QStringLiteral("bytes   / ")
                  + QString::number(pb1->maximum()) + QStringLiteral("bytes。 "));
}

// Fetches one file into fileName. busyText is shown when an old copy cannot be removed; failText,
// with the system's or the transfer's error added, covers the rest. CurrState holds `state` only
// during the fetch.
bool TFrmUpdateForm::download(const QString& url, const QString& fileName, int fileNo,
                              const QString& busyText, const QString& failText, TUpdateState state)
{
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
        ShowInfoBox(busyText);
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ShowInfoBox(failText + file.errorString());
        return false;
    }
    CurrState = state;
    // The second download would otherwise start with the range left by the first.
    pb1->setMaximum(100);
    pb1->setValue(0);
    const TWebReply reply = m_fetch.fetch(QUrl(url), &file, [this, fileNo](qint64 received, qint64 total) {
        showProgress(fileNo, received, total);
    });
    // Closing writes out buffered bytes; the callers then open the file again by its name.
    file.close();
    CurrState = UsNone;
    if (!reply.ok) {
        ShowInfoBox(failText + reply.errorText);
        return false;
    }
    return true;
}

bool TFrmUpdateForm::DownLoadFile()
{
    const QString serverPackage = SetPath + QStringLiteral("app.tmp");
    if (!download(UpdateServerFile, serverPackage, 1, QStringLiteral("文件被其他进程打开，无法使用！"),
                  QStringLiteral("出现意外错误，升级停止！"), UsDownLoadServerFile))
        return false;
    // The digest that the package must match before it may replace the program.
    CurrState = UsDownLoadServerFile;
    // Marked as part of the server download, so the button can cancel this short fetch as well.
    const TWebReply digest = m_fetch.fetch(QUrl(UpdateServerFile + QStringLiteral(".sha256")));
    CurrState = UsNone;
    if (!digest.ok) {
        ShowInfoBox(QStringLiteral("出现意外错误，升级停止！") + digest.errorText);
        return false;
    }
    // Empty when the text holds no valid digest. That does not stop the download here;
    // ReplaceFile() then refuses the package.
    m_publishedDigest = PublishedDigest(QString::fromUtf8(digest.body));

    const QString clientPackage = SetPath + QStringLiteral("app2.tmp");
    if (!download(UpdateClientFile, clientPackage, 2, QStringLiteral("文件被其他进程打开，无法使用2！"),
                  QStringLiteral("出现意外错误，升级停止！2"), UsDownLoadClientFile))
        return false;
    bool split = false;
    try {
        split = SplitIntoParts(clientPackage, SetPath + QStringLiteral("clientUp/"));
    } catch (const FolderDeleteError&) {
        split = false;
    }
    if (!split) {
        ShowInfoBox(QStringLiteral("下载客户端系统时出错！4"));
        return false;
    }
    // Only the parts are kept from the client package. The server package stays, because
    // ReplaceFile() reads it next.
    QFile::remove(clientPackage);
    return true;
}

bool TFrmUpdateForm::ReplaceFile()
{
    CurrState = UsUpdateFile;
    const QString package = SetPath + QStringLiteral("app.tmp");
    // Unpacked beside the program, so that the later swap is a rename within one folder and not a
    // copy between file systems.
    const QString unpacked = QFileInfo(ProgramFile).dir().filePath(QStringLiteral("app.tmp"));
    // The test for an empty digest is essential: Sha256HexOfFile() returns an empty text for an
    // unreadable file, and two empty texts would compare equal. The package is unpacked only after
    // the digest matches.
    const bool verified = !m_publishedDigest.isEmpty() && Sha256HexOfFile(package) == m_publishedDigest;
    if (!verified || !UnpackUpgradePackage(package, unpacked)) {
        CurrState = UsNone;
        ShowInfoBox(QStringLiteral("文件较验失败！"));
        return false;
    }
    const QString failure = ReplaceProgramFile(ProgramFile, unpacked);
    CurrState = UsNone;
    if (!failure.isEmpty()) {
        QFile::remove(unpacked);
        ShowInfoBox(failure);
        return false;
    }
    return true;
}
