#pragma once
// The online upgrade dialog: checks the update server's version text, downloads the server and
// client packages, and puts the new server program in place of the running one, which takes
// effect at the next start. The new program is installed only when the server package matches
// the SHA-256 digest published beside it.

#include "common/WebFetch.h"

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

enum TUpdateState { UsNone, UsCheckIngNews, UsDownLoadServerFile, UsDownLoadClientFile, UsUpdateFile };

class TFrmUpdateForm : public QDialog {
    Q_OBJECT
public:
    // The build stamp of this server, compared with the version text.
    static constexpr qint64 CurrentAppVer = 201203120946;

    explicit TFrmUpdateForm(QWidget* parent = nullptr);

    // Set by the creator before the dialog is shown.
    QString UpdateConfig;      // address of the version text
    QString UpdateServerFile;  // address of the server package
    QString UpdateClientFile;  // address of the client package
    qint64 AppVer = CurrentAppVer;
    QString SetPath;           // the server's "set/" folder: downloads and the client parts
    QString ProgramFile;       // the program file to replace

    bool HasUpdate = false;    // a new program was installed
    TUpdateState CurrState = UsNone;

    bool CheckNews();
    bool DownLoadFile();
    bool ReplaceFile();

    void btn1Click();

private:
    bool download(const QString& url, const QString& fileName, int fileNo, const QString& busyText,
                  const QString& failText, TUpdateState state);
    void showProgress(int fileNo, qint64 received, qint64 total);

    QLabel* lbl1;
    QProgressBar* pb1;
    QPushButton* btn1;
    TWebFetch m_fetch;
    QString m_publishedDigest;
    bool m_running = false;
};
