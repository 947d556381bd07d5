/*
 * Lays two goods grids over one line table, 出库商品 above and 入库商品 below, and turns them into the
 * statements of one save. Loading fetches the header and all lines together, then filters the
 * lines twice by lx so that each grid takes its own. BeforeSaveCheck has to run before SetSaveSql,
 * which reads the goods ids that the check leaves in SpIds1 and SpIds2. Key presses set
 * CurrentStrGrd, and that decides which grid the goods hint serves. ChuShiUi reads the stored
 * layout and FormClose writes it back.
 */
#include "client/documents/SangPinCaiZhuangDanXinXi.h"

#include "client/core/ClientGlobals.h"
#include "client/core/DefaultColInfos.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString Grid1RowCountKey = QStringLiteral("StrGrd1RowCount");
const QString Grid2RowCountKey = QStringLiteral("StrGrd2RowCount");
const QString Grp2HeightKey = QStringLiteral("Grp2Height");

// The line kinds of spczdcb.
constexpr int LxRuKu = 1;
// Both numbers are written to lx on a save and compared on loading, so a new value here would
// leave the lines already stored in neither grid.
constexpr int LxCuKu = 2;

QGroupBox* gridGroup(const QString& title, const char* name, TCangKuSangPinBiaoGe* biaoGe, QWidget* parent)
{
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    // Applies to both groups: the splitter cannot squeeze either one below this height, even when
    // a smaller height was stored.
    group->setMinimumHeight(TFrmSangPinCaiZhuangDanXinXi::DefaultGrp2Height);
    biaoGe->Panel->setParent(group);
    biaoGe->StrGrd->setParent(group);
    // The buttons stand at the grid's right, as on the trading forms, so that the group's height
    // goes to the grid's rows.
    if (auto* buttons = qobject_cast<QBoxLayout*>(biaoGe->Panel->layout()))
        buttons->setDirection(QBoxLayout::TopToBottom);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(biaoGe->StrGrd, 1);
    layout->addWidget(biaoGe->Panel);
    return group;
}

// Qt reports the main key as Key_Return and the one on the number pad as Key_Enter, so both are
// tested.
bool isEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

TFrmSangPinCaiZhuangDanXinXi::TFrmSangPinCaiZhuangDanXinXi(QWidget* owner)
    : TFrmDanJuXinXiBase(owner), TCangKuDanJuTou(pnl3)
{
    setObjectName(QStringLiteral("FrmSangPinCaiZhuangDanXinXi"));
    setWindowTitle(QStringLiteral("商品拆装单据信息"));

    pnl5 = new QWidget(pnl3);
    pnl5->setObjectName(QStringLiteral("pnl5"));
    // The out grid works on the inherited columns Cbzd and the in grid on Cbzd2, so the two can be
    // arranged independently.
    CkBiaoGe = new TCangKuSangPinBiaoGe(*this, Cbzd, {"StrGrd1", "btn10", "btn9", "btn8", "pm1", "N1", "N2"}, pnl5);
    RkBiaoGe = new TCangKuSangPinBiaoGe(*this, Cbzd2,
                                        {"StrGrd2", "btn11", "btn7", "btn6", "pm2", "MenuItem1", "MenuItem2"}, pnl5);
    for (TCangKuSangPinBiaoGe* biaoGe : {CkBiaoGe, RkBiaoGe})
        biaoGe->TellsInView = false;
    StrGrd1 = CkBiaoGe->StrGrd;
    StrGrd2 = RkBiaoGe->StrGrd;
    // The choice outlives the key press: it stays with this grid until the other one reports a
    // key, wherever the focus goes meanwhile.
    connect(CkBiaoGe, &TCangKuSangPinBiaoGe::KeyReceived, this, [this] { CurrentStrGrd = 1; });
    connect(RkBiaoGe, &TCangKuSangPinBiaoGe::KeyReceived, this, [this] { CurrentStrGrd = 2; });

    spl1 = new QSplitter(Qt::Vertical, pnl5);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setHandleWidth(8);
    spl1->setChildrenCollapsible(false);
    grp2 = gridGroup(QStringLiteral("出库商品"), "grp2", CkBiaoGe, spl1);
    grp3 = gridGroup(QStringLiteral("入库商品"), "grp3", RkBiaoGe, spl1);
    spl1->addWidget(grp2);
    spl1->addWidget(grp3);
    // Only the lower group stretches, so a taller window gives its extra height to the in grid
    // while the out grid keeps the height that was set.
    spl1->setStretchFactor(1, 1);
    auto* pnl5Layout = new QVBoxLayout(pnl5);
    pnl5Layout->setContentsMargins(0, 0, 0, 0);
    pnl5Layout->addWidget(spl1);

    AddRow(lbl14, EdtBeiZu);

    auto* layout = new QVBoxLayout(pnl3);
    layout->setContentsMargins(12, 10, 12, 6);
    layout->addLayout(TouLayout);
    layout->addSpacing(6);
    layout->addWidget(pnl5, 1);
    resize(820, 640);

    connect(btn5, &QToolButton::clicked, this, &TFrmSangPinCaiZhuangDanXinXi::btn5Click);
}

void TFrmSangPinCaiZhuangDanXinXi::ChuShiZhi()
{
    SetDanJuKind(TDanJuKind::SangPinCaiZhuangDan);
    fDjBhEdt = EdtDjbh;
}

// With a panel of 500, a stored 143 or 450 is kept, while 40 or 460 gives 250. In a panel lower
// than 100 no stored value can pass both tests, so the result is half the panel.
int TFrmSangPinCaiZhuangDanXinXi::Grp2HeightFor(int stored, int pnl5Height)
{
    if (stored < 50 || stored > pnl5Height - 50)
        return pnl5Height / 2;
    return stored;
}

void TFrmSangPinCaiZhuangDanXinXi::setGrp2Height(int height)
{
    // The handle takes part of the splitter's height and is left out of the shares: 500 high with
    // a handle of 8 leaves 492, so a height of 143 gives the lower group 349. A height above the
    // total gives it 0, not a negative size.
    const int total = spl1->height() - spl1->handleWidth();
    spl1->setSizes({height, std::max(total - height, 0)});
}

// The folder and the name are joined without a separator, so fConfigPath has to end in one.
QString TFrmSangPinCaiZhuangDanXinXi::Cbzd2LayoutFile() const
{
    return fConfigPath + QStringLiteral("strgrd2zd.db");
}

void TFrmSangPinCaiZhuangDanXinXi::setHandlerToCurrentUser()
{
    SetJinSouRen(CurrentUser.Name, CurrentUser.ID);
}

TCangKuSangPinBiaoGe& TFrmSangPinCaiZhuangDanXinXi::currentBiaoGe() const
{
    return CurrentStrGrd == 1 ? *CkBiaoGe : *RkBiaoGe;
}

// ---- preparing, loading ----

bool TFrmSangPinCaiZhuangDanXinXi::ChuShiUi()
{
    TFrmDanJuXinXiBase::ChuShiUi();
    const auto rows = [this](const QString& key) {
        return TCangKuSangPinBiaoGe::RowCountSetting(
            IniReadInteger(key, sName, fIniFile, TCangKuSangPinBiaoGe::DefaultRowCount));
    };
    setGrp2Height(Grp2HeightFor(IniReadInteger(Grp2HeightKey, sName, fIniFile, DefaultGrp2Height), pnl5->height()));
    // The preset comes first and the layout file goes over it; both are done before ChuShiHua sets
    // up the grids. Only Cbzd2 is prepared here, as Cbzd belongs to the base.
    DefColsSpCzdCb(Cbzd2);
    Cbzd2.SetFromFile(Cbzd2LayoutFile());
    CkBiaoGe->ChuShiHua(rows(Grid1RowCountKey));
    RkBiaoGe->ChuShiHua(rows(Grid2RowCountKey));
    DtpYeWuRiQi->setDate(QDate::currentDate());
    EdtBeiZu->setFocus();
    setHandlerToCurrentUser();
    return true;
}

bool TFrmSangPinCaiZhuangDanXinXi::FillCtrls()
{
    ds::DataSet header;
    if (!DuRuDanJu(header, &ClientDataSet1))
        return false;
    TianChong(header);

    // Counted before any filter is set, so it covers both kinds and is enough for either grid: 3
    // out lines and 2 in lines grow both grids for 5.
    const int lineCount = ClientDataSet1.recordCount();
    CkBiaoGe->GrowFor(lineCount);
    RkBiaoGe->GrowFor(lineCount);
    // Compares lx as plain text, so the test does not depend on the type in which the field
    // arrives.
    const auto ofKind = [](int lx) {
        return [lx](const ds::RowView& row) { return ds::plainText(row.value(QStringLiteral("lx"))) == QString::number(lx); };
    };
    ClientDataSet1.setFilter(ofKind(LxCuKu));
    CkBiaoGe->FillLines(ClientDataSet1);
    ClientDataSet1.setFilter(ofKind(LxRuKu));
    RkBiaoGe->FillLines(ClientDataSet1);
    // The dataset is a shared member; with the filter left on, later readers would see the in
    // lines only.
    ClientDataSet1.clearFilter();
    return true;
}

// ---- saving ----

bool TFrmSangPinCaiZhuangDanXinXi::BeforeSaveCheck()
{
    // Trimming comes before the checks so that they judge the same text that SetSaveSql later
    // writes. The checks stop at the first failure, so SpIds2 is not renewed when the out grid is
    // refused; the ids count only after a result of true.
    TrimAllTexts(this);
    for (TCangKuSangPinBiaoGe* biaoGe : {CkBiaoGe, RkBiaoGe})
        biaoGe->StrGrd->TrimContent();
    return JianCaBianHao() && JianCaJinSouRenBuKong(EdtJinSouRen, EdtJinSouRenID) && JianCaSangPin(StrGrd1, SpIds1)
           && JianCaSangPin(StrGrd2, SpIds2);
}

// Returns the statements in the order in which they have to run, or an empty list when
// SaveSqlModeOk refuses. A document with 2 out lines and 1 in line takes 4 statements when added
// and 5 when edited.
Variant TFrmSangPinCaiZhuangDanXinXi::SetSaveSql()
{
    Variant sql = Variant::array(0);
    if (!SaveSqlModeOk())
        return sql;
    const QString lsh = QuotedStr(SaveSerial());
    const QString jsrid = QuotedStr(EdtJinSouRenID->text());
    const QString ywrq = DanJuDateSql(DtpYeWuRiQi->date());
    const QString bz = QuotedStr(EdtBeiZu->text());
    if (IsAddMode()) {
        // A new header gets PlaceholderDjbh as its number, whatever EdtDjbh shows; only the update
        // below writes the text of that box.
        sql.append(QStringLiteral("insert into ") + zTbName + QStringLiteral("(LSH,DJBH,JSRID,YWRQ,LRSJ,LRYID,BZ,YX) values (")
                   + lsh + QLatin1Char(',') + QuotedStr(PlaceholderDjbh) + QLatin1Char(',') + jsrid + QLatin1Char(',')
                   + ywrq + QStringLiteral(",current_timestamp,") + QuotedStr(CurrentUser.ID) + QLatin1Char(',') + bz
                   + QStringLiteral(",1)"));
    } else {
        // An edit also renews lrsj and lryid, so the header shows the time and user of the last
        // save, not of the first.
        sql.append(QStringLiteral("update ") + zTbName + QStringLiteral(" set  djbh = ") + QuotedStr(EdtDjbh->text())
                   + QStringLiteral(", jsrid = ") + jsrid + QStringLiteral(", ywrq = ") + ywrq
                   + QStringLiteral(", lrsj = current_timestamp, lryid = ") + QuotedStr(CurrentUser.ID)
                   + QStringLiteral(", bz = ") + bz + QStringLiteral(" where lsh = ") + lsh);
        // Lines are not compared with the stored ones: all of them, of both kinds, are deleted and
        // inserted again. The delete must therefore stay ahead of the inserts appended below.
        sql.append(QStringLiteral("delete from ") + cTbName + QStringLiteral(" where lsh = ") + lsh);
    }
    // Each grid numbers its lines from 1; lx tells them apart.
    const auto appendLines = [&](const TCangKuSangPinBiaoGe& biaoGe, const TStrArr_qv& spIds, int lx) {
        int xh = 0;
        for (const int row : biaoGe.GoodsRows()) {
            sql.append(QStringLiteral("insert into ") + cTbName + QStringLiteral("(lsh, xh, spid, lx, sl, bz) values (")
                       + lsh + QLatin1Char(',') + QString::number(xh + 1) + QLatin1Char(',') + QuotedStr(spIds.value(xh))
                       + QStringLiteral(", ") + QString::number(lx) + QLatin1Char(',') + biaoGe.SlSql(row)
                       + QLatin1Char(',') + QuotedStr(biaoGe.StrGrd->GetCellValue(TCangKuSangPinBiaoGe::BzCaption, row))
                       + QLatin1Char(')'));
            ++xh;
        }
    };
    appendLines(*CkBiaoGe, SpIds1, LxCuKu);
    appendLines(*RkBiaoGe, SpIds2, LxRuKu);
    return sql;
}

// ---- modes ----

void TFrmSangPinCaiZhuangDanXinXi::SetSelfReadOnly()
{
    TFrmDanJuXinXiBase::SetSelfReadOnly();
    CkBiaoGe->Lock();
    RkBiaoGe->Lock();
}

void TFrmSangPinCaiZhuangDanXinXi::DelSelfText()
{
    TFrmDanJuXinXiBase::DelSelfText();
    StrGrd1->DelContent();
    StrGrd2->DelContent();
    // Set after the clearing, which could otherwise wipe it; the emptied form then starts with the
    // current user, as in ChuShiUi.
    setHandlerToCurrentUser();
}

// ---- the grids, the hint and the handler ----

void TFrmSangPinCaiZhuangDanXinXi::JiSuanJinE(TMyStringGrid2* StrGrdTemp)
{
    (StrGrdTemp == StrGrd1 ? CkBiaoGe : RkBiaoGe)->JiSuanJinE();
}

bool TFrmSangPinCaiZhuangDanXinXi::SangPinZiDonSangPin()
{
    return currentBiaoGe().SangPinZiDonSangPin();
}

bool TFrmSangPinCaiZhuangDanXinXi::GetGrpSangPinNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    return currentBiaoGe().HintWanted(Str1, vLeft, vTop, vWidth);
}

bool TFrmSangPinCaiZhuangDanXinXi::GetGrpWangLaiDanWeiNeedTiShi(QString&, int&, int&, int&)
{
    return false;  // the document has no partner
}

void TFrmSangPinCaiZhuangDanXinXi::ShiShiTiShiSelected(TFraShiShiTiShiBase* frame)
{
    // Only a choice in the goods hint fills a row; one from any other hint frame is ignored.
    if (frame == SpSsTs)
        SangPinZiDonSangPin();
}

void TFrmSangPinCaiZhuangDanXinXi::btn5Click()
{
    if (XuanZeJinSouRen(EdtJinSouRen, EdtJinSouRenID))
        EdtBeiZu->setFocus();
}

bool TFrmSangPinCaiZhuangDanXinXi::eventFilter(QObject* watched, QEvent* event)
{
    // The grids are asked first, and a key they do not use goes on to the handler box and then to
    // the base. A disabled form skips its own handling altogether.
    if (event->type() == QEvent::KeyPress && isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        for (TCangKuSangPinBiaoGe* biaoGe : {CkBiaoGe, RkBiaoGe}) {
            if (biaoGe->Owns(watched) && biaoGe->KeyPress(watched, key))
                return true;
        }
        // While a hint list is open, Enter is left to the base and does not start the employee
        // lookup.
        if (watched == EdtJinSouRen && isEnter(key) && !SpSsTs->isVisible() && !WldwSsTs->isVisible()) {
            JinSouRenEnter(EdtJinSouRen, [this] { btn5Click(); });
            return true;
        }
    }
    return TFrmDanJuXinXiBase::eventFilter(watched, event);
}

// ---- closing ----

void TFrmSangPinCaiZhuangDanXinXi::FormClose(TCloseAction& Action)
{
    CkBiaoGe->KeepLayout();
    RkBiaoGe->KeepLayout();
    TFrmDanJuXinXiBase::FormClose(Action);
    // The in grid's row count is not stored: "StrGrd2RowCount" keeps what was set by hand.
    WriteDanJuSetting([this] { IniWriteInteger(Grid1RowCountKey, sName, StrGrd1->RowCount(), fIniFile); });
    WriteDanJuSetting([this] { Cbzd2.SaveToFile(Cbzd2LayoutFile()); });
    // Stores the height as the user left the splitter. The next opening passes it through
    // Grp2HeightFor, so a height that no longer fits a smaller window becomes half the panel.
    WriteDanJuSetting([this] { IniWriteInteger(Grp2HeightKey, sName, grp2->height(), fIniFile); });
}
