#include "client/documents/CanKaoDanJia.h"

#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr qint64 ChoiceWriteFailedCode = 201104011420;

const QString Section = QStringLiteral("LastSelectDanJia");
const QString None = QStringLiteral("无");

// Codes of the stock movement log.
constexpr int PurchaseIn = 1;
constexpr int SalesOut = 4;

QLineEdit* readOnlyEdit(const char* name, bool centred)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    if (centred)
        edit->setAlignment(Qt::AlignCenter);
    return edit;
}

}  // namespace

TFrmCanKaoDanJia::TFrmCanKaoDanJia(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmCanKaoDanJia"));
    setWindowTitle(QStringLiteral("参考价格"));

    pnlTitle = new QFrame(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameShape(QFrame::StyledPanel);
    pnlTitle->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* title = new QLabel(QStringLiteral("商品参考价格"), pnlTitle);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(18);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    auto* titleLayout = new QHBoxLayout(pnlTitle);
    titleLayout->addWidget(title);

    EdtSangPin = readOnlyEdit("EdtSangPin", false);
    EdtDanWei = readOnlyEdit("EdtDanWei", false);
    EdtYuSeJinJia = readOnlyEdit("EdtYuSeJinJia", true);
    EdtYuSeSouJia = readOnlyEdit("EdtYuSeSouJia", true);
    EdtMoCiJinJia = readOnlyEdit("EdtMoCiJinJia", true);
    EdtMoCiSouJia = readOnlyEdit("EdtMoCiSouJia", true);
    EdtDangQianMoCiJinJia = readOnlyEdit("EdtDangQianMoCiJinJia", true);
    EdtDangQianMoCiSouJia = readOnlyEdit("EdtDangQianMoCiSouJia", true);

    const auto radio = [](const char* name) {
        auto* button = new QRadioButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoExclusive(false);  // each stands on a panel of its own; the click handler clears the others
        return button;
    };
    RBtnYuSeJinJia = radio("RBtnYuSeJinJia");
    RBtnYuSeSouJia = radio("RBtnYuSeSouJia");
    RBtnMoCiJinJia = radio("RBtnMoCiJinJia");
    RBtnMociSouJia = radio("RBtnMociSouJia");
    RBtnDangQianMoCiJinJia = radio("RBtnDangQianMoCiJinJia");
    RBtnDangQianMoCiSouJia = radio("RBtnDangQianMoCiSouJia");

    // FormCreate: the six pairs, by price kind.
    DanJiaS = {{EdtYuSeJinJia, RBtnYuSeJinJia},
               {EdtYuSeSouJia, RBtnYuSeSouJia},
               {EdtMoCiJinJia, RBtnMoCiJinJia},
               {EdtMoCiSouJia, RBtnMociSouJia},
               {EdtDangQianMoCiJinJia, RBtnDangQianMoCiJinJia},
               {EdtDangQianMoCiSouJia, RBtnDangQianMoCiSouJia}};
    const QString labels[KindCount] = {QStringLiteral("预设进价"),
                                       QStringLiteral("预设售价"),
                                       QStringLiteral("末次进价"),
                                       QStringLiteral("末次售价"),
                                       QStringLiteral("当前单位\n末次进价"),
                                       QStringLiteral("当前单位\n末次售价")};

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("当前商品")), 0, 0);
    grid->addWidget(EdtSangPin, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("当前单位")), 1, 0);
    grid->addWidget(EdtDanWei, 1, 1, 1, 2);
    for (int i = 0; i < KindCount; ++i) {
        auto* label = new QLabel(labels[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(label, 2 + i, 0);
        grid->addWidget(DanJiaS[size_t(i)].DanJiaEdt, 2 + i, 1);
        auto* panel = new QFrame;
        auto* panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(0, 0, 0, 0);
        panelLayout->addWidget(DanJiaS[size_t(i)].DanJiaRBtn);
        grid->addWidget(panel, 2 + i, 2);
        QRadioButton* button = DanJiaS[size_t(i)].DanJiaRBtn;
        connect(button, &QRadioButton::clicked, this, [this, button] { RBtnYuSeJinJiaClick(button); });
    }
    grid->setColumnStretch(1, 1);

    btn1 = new QPushButton(QStringLiteral("确定"));
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setDefault(true);
    btn2 = new QPushButton(QStringLiteral("取消"));
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);

    pnl14 = new QFrame(this);
    pnl14->setObjectName(QStringLiteral("pnl14"));
    pnl14->setFrameShape(QFrame::Box);
    pnl14->setAutoFillBackground(true);
    auto* busy = new QLabel(QStringLiteral("正在取得相关信息。。。"), pnl14);
    auto* busyLayout = new QHBoxLayout(pnl14);
    busyLayout->addWidget(busy);
    pnl14->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlTitle);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    resize(360, 400);

    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmCanKaoDanJia::tmr1Timer);
    connect(btn1, &QPushButton::clicked, this, &TFrmCanKaoDanJia::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmCanKaoDanJia::btn2Click);
}

QStringList TFrmCanKaoDanJia::FirstSql(const TSpInfo& sp, const QString& wldw)
{
    QStringList sql{QStringLiteral("select id, jj, sj, dw from spzl where spmc = ") + QuotedStr(sp.Spmc)
                    + QStringLiteral(" and xhgg = ") + QuotedStr(sp.Xhgg)};
    if (!wldw.isEmpty())
        sql << QStringLiteral("select id from wldwzl where dwmc = ") + QuotedStr(wldw);
    return sql;
}

QString TFrmCanKaoDanJia::MoCiSql(const QString& spid, int djlx, bool withPartner, const QString& wldwid)
{
    QString sql = QStringLiteral("select dj from spcrkjl where spid = ") + QuotedStr(spid) + QStringLiteral(" and djlx = ")
                  + QString::number(djlx);
    if (withPartner)
        sql += QStringLiteral(" and wldwid = ") + QuotedStr(wldwid);
    return sql + QStringLiteral(" order by ywrq desc rows 1 to 1");
}

void TFrmCanKaoDanJia::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmCanKaoDanJia::FormShow()
{
    EdtDanWei->setText(Wldw);
    EdtSangPin->setText(Spzl.Spmc + QLatin1Char('\\') + Spzl.Xhgg + QLatin1Char('\\') + Spzl.Dw);
    int kind = IniReadInteger(sName, Section, ZtInfo.IniFile, DefaultKind);
    if (kind < 0 || kind >= KindCount)
        kind = DefaultKind;
    DanJiaS[size_t(kind)].DanJiaRBtn->setChecked(true);
    RBtnYuSeJinJiaClick(DanJiaS[size_t(kind)].DanJiaRBtn);
    tmr1.start(1);
}

void TFrmCanKaoDanJia::tmr1Timer()
{
    tmr1.stop();
    pnl14->setGeometry((width() - 240) / 2, (height() - 50) / 2, 240, 50);
    pnl14->show();
    pnl14->raise();
    setEnabled(false);
    const bool loaded = loadPrices();
    pnl14->hide();
    setEnabled(true);
    if (!loaded)
        closeLater();
}

QString TFrmCanKaoDanJia::priceText(const ds::DataSet& rows, const char* field) const
{
    auto& set = const_cast<ds::DataSet&>(rows);
    if (set.recordCount() != 1)
        return None;
    set.first();
    return FormatDecimals(XtszInfo.DanJiaXiaoSu, QString(), set.fieldByName(QString::fromLatin1(field)).asCurrency());
}

bool TFrmCanKaoDanJia::loadPrices()
{
    const bool withPartner = !Wldw.isEmpty();
    ds::DataSet goods;
    ds::DataSet partner;
    std::vector<ds::DataSet*> first{&goods};
    if (withPartner)
        first.push_back(&partner);
    if (!GetSjInto(FirstSql(Spzl, Wldw), first))
        return false;
    if (goods.recordCount() != 1) {
        ShowInfoBox(QStringLiteral("商品资料中不存在该商品！"));
        return false;
    }
    goods.first();
    Spzl.Dw = goods.fieldByName(QStringLiteral("dw")).asString();
    EdtSangPin->setText(Spzl.Spmc + QLatin1Char('\\') + Spzl.Xhgg + QLatin1Char('\\') + Spzl.Dw);
    const QString spid = goods.fieldByName(QStringLiteral("id")).asString();
    EdtYuSeJinJia->setText(priceText(goods, "jj"));
    EdtYuSeSouJia->setText(priceText(goods, "sj"));

    QString wldwid;
    if (!withPartner) {
        EdtDanWei->setText(QStringLiteral("(无)"));
    } else {
        if (partner.recordCount() == 1) {
            partner.first();
            wldwid = partner.fieldByName(QStringLiteral("id")).asString();
        } else {
            ShowInfoBox(QStringLiteral("往来单位资料中不存该单位名称！"));
            EdtDanWei->setText(Wldw + QStringLiteral("(不存在)"));
        }
    }
    EdtDangQianMoCiJinJia->setText(None);
    EdtDangQianMoCiSouJia->setText(None);

    QStringList last{MoCiSql(spid, PurchaseIn, false, {}), MoCiSql(spid, SalesOut, false, {})};
    if (withPartner)
        last << MoCiSql(spid, PurchaseIn, true, wldwid) << MoCiSql(spid, SalesOut, true, wldwid);
    std::array<ds::DataSet, 4> prices;
    std::vector<ds::DataSet*> into;
    for (qsizetype i = 0; i < last.size(); ++i)
        into.push_back(&prices[size_t(i)]);
    if (!GetSjInto(last, into))
        return false;
    for (size_t i = 0; i < into.size(); ++i)
        DanJiaS[MoCiJinJia + i].DanJiaEdt->setText(priceText(prices[i], "dj"));
    return true;
}

void TFrmCanKaoDanJia::btn1Click()
{
    int kind = DefaultKind;
    for (int i = 0; i < KindCount; ++i) {
        if (DanJiaS[size_t(i)].DanJiaRBtn->isChecked()) {
            kind = i;
            break;
        }
    }
    const QString text = DanJiaS[size_t(kind)].DanJiaEdt->text();
    if (text == None) {
        ShowInfoBox(QStringLiteral("所选择的单价无效！"));
        return;
    }
    SelDanJia = Currency::parse(text).value_or(Currency());
    try {
        IniWriteInteger(sName, Section, kind, ZtInfo.IniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, ChoiceWriteFailedCode);
    }
    HadSelect = true;
    accept();
}

void TFrmCanKaoDanJia::btn2Click()
{
    reject();
}

void TFrmCanKaoDanJia::RBtnYuSeJinJiaClick(QRadioButton* clicked)
{
    for (const DanJiaInfo& info : DanJiaS) {
        if (info.DanJiaRBtn->objectName() != clicked->objectName())
            info.DanJiaRBtn->setChecked(false);
    }
    clicked->setChecked(true);
}

void TFrmCanKaoDanJia::closeLater()
{
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}
