/*
 * Builds and runs the entry form of a money document: one partner, one amount, a handler, a date
 * and a remark. The constructor makes the controls, and SetSouZhiKind must then supply the kind,
 * because SetSaveSql takes djlx from it. FillCtrls carries a stored row into the controls;
 * BeforeSaveCheck and SetSaveSql go the other way and end in a single insert or update. Partner
 * and handler are each a visible name beside a hidden ID, and only the IDs are written to the
 * table.
 */
#include "client/documents/SouZhiDanXinXiBase.h"

#include "client/basedata/ColInfoSet.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// A null name leaves the label without an object name; the number row's captions use this because
// no member points at them.
QLabel* caption(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

}  // namespace

TFrmSouZhiDanXinXiBase::TFrmSouZhiDanXinXiBase(QWidget* owner) : TFrmDanJuXinXiBase(owner)
{
    // A leaf's constructor runs after this one, so a leaf that sets its own object name replaces
    // this one.
    setObjectName(QStringLiteral("FrmSouZhiDanXinXiBase"));
    setWindowTitle(QStringLiteral("收支单信息基础窗口"));
    SetBorderStyle(TBorderStyle::Dialog);
    grp1->hide();  // these forms always open as dialogs of their creator

    lbl5 = new QLabel(QStringLiteral("单据影响"), pnl1);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setStyleSheet(QStringLiteral("color: #b00000;"));
    pnl1->layout()->addWidget(lbl5);

    // The partner group comes first in the tab order, the number row after it.
    auto* partner = new QGroupBox(pnl3);
    partner->setObjectName(QStringLiteral("grp2"));
    EdtWangLaiDanWei = NewDanJuEdit("EdtWangLaiDanWei", partner, 50);
    SetTag(EdtWangLaiDanWei, OwnEnterTag);
    btn6 = NewPickerButton("btn6", partner);
    // The picker and FillCtrls fill this hidden edit together with the name, and SetSaveSql reads
    // it for wldwid.
    EdtWangLaiDanWeiID = NewDanJuEdit("EdtWangLaiDanWeiID", partner);
    EdtWangLaiDanWeiID->hide();
    EdtDanJuJinE = NewAmountEdit("EdtDanJuJinE", partner);
    EdtBeiZu = NewDanJuEdit("EdtBeiZu", partner);
    lbl2 = caption("lbl2", QStringLiteral("往来单位"), partner);
    lbl13 = caption("lbl13", QStringLiteral("单据金额"), partner);
    lbl14 = caption("lbl14", QStringLiteral("备注"), partner);

    auto* numberRow = new QFrame(pnl3);
    numberRow->setObjectName(QStringLiteral("pnl4"));
    EdtDjbh = NewDanJuEdit("EdtDjbh", numberRow, 21);
    DtpYeWuRiQi = new QDateEdit(QDate::currentDate(), numberRow);
    DtpYeWuRiQi->setObjectName(QStringLiteral("DtpYeWuRiQi"));
    DtpYeWuRiQi->setCalendarPopup(true);
    DtpYeWuRiQi->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdtJinSouRen = NewDanJuEdit("EdtJinSouRen", numberRow, 20);
    SetTag(EdtJinSouRen, OwnEnterTag);
    btn5 = NewPickerButton("btn5", numberRow);
    EdtJinSouRenID = NewDanJuEdit("EdtJinSouRenID", numberRow);
    EdtJinSouRenID->hide();

    auto* numbers = new QGridLayout(numberRow);
    numbers->setContentsMargins(0, 0, 0, 0);
    numbers->addWidget(caption(nullptr, QStringLiteral("单据编号"), numberRow), 0, 0);
    numbers->addWidget(EdtDjbh, 0, 1);
    numbers->addWidget(caption(nullptr, QStringLiteral("业务日期"), numberRow), 0, 2);
    numbers->addWidget(DtpYeWuRiQi, 0, 3);
    auto* handler = new QHBoxLayout;
    handler->setSpacing(0);
    handler->addWidget(EdtJinSouRen);
    handler->addWidget(btn5);
    numbers->addWidget(caption(nullptr, QStringLiteral("经手人"), numberRow), 1, 0);
    numbers->addLayout(handler, 1, 1);
    numbers->setColumnStretch(1, 1);
    numbers->setColumnStretch(3, 1);

    auto* fields = new QGridLayout(partner);
    fields->setContentsMargins(8, 6, 8, 6);
    auto* partnerBox = new QHBoxLayout;
    partnerBox->setSpacing(0);
    partnerBox->addWidget(EdtWangLaiDanWei);
    partnerBox->addWidget(btn6);
    fields->addWidget(lbl2, 0, 0);
    fields->addLayout(partnerBox, 0, 1, 1, 3);
    fields->addWidget(lbl13, 1, 0);
    fields->addWidget(EdtDanJuJinE, 1, 1);
    fields->addWidget(lbl14, 2, 0);
    fields->addWidget(EdtBeiZu, 2, 1, 1, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* client = new QVBoxLayout(pnl3);
    client->setContentsMargins(12, 8, 12, 8);
    // The number row sits above the partner group although it was created later. Qt chains focus
    // by creation order, not by layout, so swapping these two calls moves the rows without
    // changing the tab order.
    client->addWidget(numberRow);
    client->addWidget(partner);
    client->addStretch();
    resize(620, 300);

    connect(btn5, &QToolButton::clicked, this, &TFrmSouZhiDanXinXiBase::btn5Click);
    connect(btn6, &QToolButton::clicked, this, &TFrmSouZhiDanXinXiBase::btn6Click);
    // textEdited fires for typing but not for setText, so loading a document or taking a partner
    // from the picker does not ask for the hint.
    connect(EdtWangLaiDanWei, &QLineEdit::textEdited, this, [this] { PostHintMessage(wmPartnerHint); });
    // The signal is application-wide, so the connection is kept for the destructor to cut.
    fFocusWatch = connect(qApp, &QApplication::focusChanged, this, &TFrmSouZhiDanXinXiBase::focusMoved);
}

TFrmSouZhiDanXinXiBase::~TFrmSouZhiDanXinXiBase()
{
    // QObject would drop the connection only in its own destructor. Focus changes while the child
    // widgets are torn down would then still reach focusMoved after this class's part of the
    // object is gone.
    disconnect(fFocusWatch);
}

// Needs the constructor's controls, as it registers EdtDjbh and writes to lbl5. The struct is
// copied but its two texts stay pointers, so they must outlive the form, as a leaf's string
// literals do.
void TFrmSouZhiDanXinXiBase::SetSouZhiKind(const TSouZhiKind& kind)
{
    fKind = kind;
    SetDanJuKind(kind.Kind);
    fDjBhEdt = EdtDjbh;
    setWindowTitle(QString::fromUtf8(kind.Caption));
    lbl5->setText(QString::fromUtf8(kind.ZuoYong));
}

bool TFrmSouZhiDanXinXiBase::ChuShiUi()
{
    TFrmDanJuXinXiBase::ChuShiUi();
    DtpYeWuRiQi->setDate(QDate::currentDate());
    EdtWangLaiDanWei->setFocus();
    // The handler's name and ID are always set as a pair, here to the current user.
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
    return true;
}

void TFrmSouZhiDanXinXiBase::DelSelfText()
{
    TFrmDanJuXinXiBase::DelSelfText();
    // Set after the base call, so that the form ends up with the current user as handler whatever
    // that call does to the edits.
    EdtJinSouRen->setText(CurrentUser.Name);
    EdtJinSouRenID->setText(CurrentUser.ID);
}

// ---- editing ----

void TFrmSouZhiDanXinXiBase::EdtDanJuJinEExit()
{
    // FillCtrls formats with the same decimals setting, so a typed amount looks like a loaded one
    // once the edit is left.
    EdtDanJuJinE->setText(FormatDecimals(XtszInfo.JinEXiaoSu, QString(), AmountOf(EdtDanJuJinE->text())));
}

void TFrmSouZhiDanXinXiBase::focusMoved(QWidget* old, QWidget*)
{
    // old is null when no widget of the application had the focus before, and it may belong to
    // another window; neither case concerns this form.
    if (!old || old->window() != this)
        return;
    if (old == EdtDanJuJinE && !IsViewMode())
        EdtDanJuJinEExit();
    // A hint that has taken the focus itself stays open, otherwise it would vanish as the user
    // moves into it.
    if (old == EdtWangLaiDanWei && !WldwSsTs->IsFocused())
        WldwSsTs->hide();
}

void TFrmSouZhiDanXinXiBase::btn5Click()
{
    if (XuanZeJinSouRen(EdtJinSouRen, EdtJinSouRenID))
        EdtWangLaiDanWei->setFocus();
}

void TFrmSouZhiDanXinXiBase::btn6Click()
{
    TWldwInfo partner;
    // A picker left without a choice keeps the name, the ID and the focus as they were.
    if (!XuanZeWangLaiDanWei(partner))
        return;
    EdtWangLaiDanWei->setText(partner.dwmc);
    EdtWangLaiDanWeiID->setText(partner.id);
    EdtDanJuJinE->setFocus();
}

void TFrmSouZhiDanXinXiBase::EdtWangLaiDanWeiEnter()
{
    // The base decides what Enter does with the typed text; the picker is passed along as a
    // callback for it to use.
    WangLaiDanWeiEnter(EdtWangLaiDanWei, [this] { btn6Click(); });
}

void TFrmSouZhiDanXinXiBase::ShiShiTiShiSelected(TFraShiShiTiShiBase* frame)
{
    // A choice in the partner hint takes the same path as Enter in the partner edit; other hints
    // are ignored.
    if (frame == WldwSsTs)
        EdtWangLaiDanWeiEnter();
}

bool TFrmSouZhiDanXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    // The base sees every event first, and what it consumes never reaches the two edits below.
    if (TFrmDanJuXinXiBase::eventFilter(watched, event))
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only because the event type was checked above. Key_Return is the main key,
    // Key_Enter the one on the keypad.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == EdtWangLaiDanWei) {
        EdtWangLaiDanWeiEnter();
        return true;
    }
    if (watched == EdtJinSouRen) {
        JinSouRenEnter(EdtJinSouRen, [this] { btn5Click(); });
        return true;
    }
    return false;
}

bool TFrmSouZhiDanXinXiBase::GetGrpWangLaiDanWeiNeedTiShi(QString& Str1, int& vLeft, int& vTop, int& vWidth)
{
    return PartnerHintUnder(EdtWangLaiDanWei, EdtWangLaiDanWei->width(), Str1, vLeft, vTop, vWidth);
}

// No goods on these documents.
bool TFrmSouZhiDanXinXiBase::GetGrpSangPinNeedTiShi(QString&, int&, int&, int&)
{
    return false;
}

// ---- load, check, save ----

bool TFrmSouZhiDanXinXiBase::FillCtrls()
{
    // A failed read returns before any control is touched.
    if (!DuRuDanJu(ClientDataSet1, nullptr))
        return false;
    ds::DataSet& row = ClientDataSet1;
    const auto text = [&row](const char* field) { return FieldText(row, QString::fromLatin1(field)); };
    EdtDjbh->setText(text("djbh"));
    // A null date leaves the date edit at its present value.
    if (!row.fieldByName(QStringLiteral("ywrq")).isNull())
        DtpYeWuRiQi->setDate(row.fieldByName(QStringLiteral("ywrq")).asDate());
    EdtJinSouRen->setText(text("jsr"));
    EdtJinSouRenID->setText(text("jsrID"));
    EdtWangLaiDanWei->setText(text("wldw"));
    EdtWangLaiDanWeiID->setText(text("wldwID"));
    EdtBeiZu->setText(text("bz"));
    EdtDanJuJinE->setText(
        FormatDecimals(XtszInfo.JinEXiaoSu, QString(), row.fieldByName(QStringLiteral("djje")).asCurrency()));
    return true;
}

bool TFrmSouZhiDanXinXiBase::BeforeSaveCheck()
{
    // Trimming comes first so that the checks below and the later SetSaveSql work on the same
    // trimmed texts.
    TrimAllTexts(this);
    if (!JianCaBianHao())
        return false;
    // Only zero is refused; a negative amount passes.
    if (AmountOf(EdtDanJuJinE->text()).isZero()) {
        ShowInfoBox(QStringLiteral("单据金额应该为非0的数字！"));
        return false;
    }
    // The partner is not checked until the handler has passed.
    return JianCaJinSouRenBuKong(EdtJinSouRen, EdtJinSouRenID)
           && JianCaWangLaiDanWeiBuKong(EdtWangLaiDanWei, EdtWangLaiDanWeiID);
}

Variant TFrmSouZhiDanXinXiBase::SetSaveSql()
{
    // An empty array means there is nothing to execute in the present mode; otherwise the array
    // holds exactly one statement.
    if (!SaveSqlModeOk())
        return Variant::array(0);
    const QString amount = SqlNumber(AmountOf(EdtDanJuJinE->text()), XtszInfo.JinEXiaoSu);
    const QString date = DanJuDateSql(DtpYeWuRiQi->date());
    const QString djlx = QString::number(DanJuKindInfo(fKind.Kind).Djlx);
    if (DanJuXianShiFangShi == DanJuXianShi::Modify) {
        // The row is found by fLSH, so the document number itself can be changed. lrsj and lryid
        // are rewritten too, which makes the user who modifies the document its recorded entry
        // user.
        return Variant::arrayOf(
            {QStringLiteral("update ") + zTbName + QStringLiteral(" set") + QStringLiteral("  djbh = ")
             + QuotedStr(EdtDjbh->text()) + QStringLiteral(", wldwid = ") + QuotedStr(EdtWangLaiDanWeiID->text())
             + QStringLiteral(", jsrid = ") + QuotedStr(EdtJinSouRenID->text()) + QStringLiteral(", djje = ") + amount
             + QStringLiteral(", ywrq = ") + date + QStringLiteral(", lrsj = current_timestamp")
             + QStringLiteral(", lryid = ") + QuotedStr(CurrentUser.ID) + QStringLiteral(", djlx = ") + djlx
             + QStringLiteral(", bz = ") + QuotedStr(EdtBeiZu->text()) + QStringLiteral(" where lsh = ")
             + QuotedStr(fLSH)});
    }
    // The values must follow the column list in order, with BZ, djlx and YX last. LSH and DJBH go
    // out as placeholders, so the number shown in EdtDjbh is not sent here, unlike in the update.
    return Variant::arrayOf(
        {QStringLiteral("insert into ") + zTbName
         + QStringLiteral("(LSH,DJBH,WLDWID,JSRID,DJJE,YWRQ,LRSJ,LRYID,BZ,djlx,YX) values (")
         + QuotedStr(PlaceholderLsh) + QLatin1Char(',') + QuotedStr(PlaceholderDjbh)
         + QLatin1Char(',') + QuotedStr(EdtWangLaiDanWeiID->text()) + QLatin1Char(',')
         + QuotedStr(EdtJinSouRenID->text()) + QLatin1Char(',') + amount + QLatin1Char(',') + date
         + QLatin1Char(',') + QStringLiteral("current_timestamp,") + QuotedStr(CurrentUser.ID) + QLatin1Char(',')
         + QuotedStr(EdtBeiZu->text()) + QLatin1Char(',') + djlx + QLatin1Char(',') + QStringLiteral("1)")});
}
