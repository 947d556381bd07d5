/*
 * Prints one business document by feeding a report template with three data sets: header, lines
 * and blank filler rows. DaYinDanJu drives it: it creates the form by class name, hands over the
 * template keys and file, loads both packets, then previews or prints. The kind has to be set
 * before FormCreate runs, since its column presets and lines flag decide what the template is
 * offered. The minimum line count runs from the ini file through the spin box into the blank rows,
 * and back to the ini file on close.
 */
#include "client/documents/DanJuDaYinBase.h"

#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuMuBanXuanZe.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolBar>

#include <array>

namespace {

constexpr qint64 UnknownPrintClassCode = 202001101510;
constexpr qint64 BadPacketCode = 202001101511;

// Columns whose XSFS is lxsBiYin get no caption alias.
QList<report::FieldAlias> CaptionAliases(const TCols_qv& cols)
{
    QList<report::FieldAlias> aliases;
    for (const TColInfo_qv& col : cols.ColInfos)
        if (col.XSFS != lxsBiYin)
            aliases << report::FieldAlias{col.DbZdm, col.CxXsm};
    return aliases;
}

} // namespace

TFrmDanJuDaYinBase::TFrmDanJuDaYinBase(QWidget* owner) : TFrmDaYinBase(owner)
{
    setWindowTitle(QStringLiteral("单据打印"));

    pnl3 = new QWidget(Tbtlb1);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    auto* layout = new QHBoxLayout(pnl3);
    layout->setContentsMargins(8, 0, 8, 0);
    lbl3 = new QLabel(QStringLiteral("最少条目数"), pnl3);
    lbl3->setObjectName(QStringLiteral("lbl3"));
    SEdtedt1 = new QSpinBox(pnl3);
    SEdtedt1->setObjectName(QStringLiteral("SEdtedt1"));
    SEdtedt1->setRange(1, 50);
    SEdtedt1->setValue(DefaultMinNum);
    layout->addWidget(lbl3);
    layout->addWidget(SEdtedt1);
    // A tool bar shows or hides an embedded widget through the action addWidget returns, so the
    // action is kept for SetDanJuKind.
    m_pnl3Action = Tbtlb1->addWidget(pnl3);

    ds::Field xh;
    xh.name = QStringLiteral("xh");
    xh.type = ds::FieldType::Integer;
    xh.size = 4;
    CdsKongHang.setFields({xh});
}

TFrmDanJuDaYinBase::~TFrmDanJuDaYinBase() = default;

void TFrmDanJuDaYinBase::SetDanJuKind(TDanJuKind kind)
{
    const TDanJuKindInfo& info = DanJuKindInfo(kind);
    ZbzdSetPro = info.ZbzdSetPro;
    CbzdSetPro = info.CbzdSetPro;
    HasConBiao = info.HasLines();
    setWindowTitle(QString::fromUtf8(info.PrintCaption));
    // The section follows the print class name, so renaming a class leaves its stored minimums
    // behind under the old section.
    setObjectName(QString::fromLatin1(info.PrintClass).mid(1));  // "FrmXiaoSouDanDaYin": the ini section
    // Other income and assembly print without the panel; the assembly's stored minimum still
    // applies.
    m_pnl3Action->setVisible(kind != TDanJuKind::SouRuDan && kind != TDanJuKind::SangPinCaiZhuangDan);
}

bool TFrmDanJuDaYinBase::MinNumPanelShown() const
{
    return m_pnl3Action->isVisible();
}

// The presets fill Zbzd and Cbzd first because CaptionAliases reads them. The data sets are
// offered by address, so LoadDanJu and buKonhang must go on filling these same objects.
void TFrmDanJuDaYinBase::FormCreate()
{
    fIniFile = ZtInfo.IniFile;
    TFrmDaYinBase::FormCreate();
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    if (HasConBiao && CbzdSetPro)
        CbzdSetPro(Cbzd);
    OfferDataSet(QStringLiteral("主表"), &CdsZb, CaptionAliases(Zbzd));
    if (HasConBiao)
        OfferDataSet(QStringLiteral("从表"), &CdsCb, CaptionAliases(Cbzd));
    OfferDataSet(QStringLiteral("空行"), &CdsKongHang, {{QStringLiteral("xh"), QStringLiteral("序号")}});
}

// The names registered here must match those compared in FrxRpt1UserFunction; a new function needs
// an entry in both.
void TFrmDanJuDaYinBase::FrxAddFunction()
{
    TFrmDaYinBase::FrxAddFunction();
    if (!HasConBiao)
        return;
    AddFunction(QStringLiteral("f细项记录数"), QStringLiteral("function f细项记录数(): Integer;"),
                QStringLiteral("当前单据明细记录数"));
    AddFunction(QStringLiteral("f最少打印行"), QStringLiteral("function f最少打印行(): Integer;"),
                QStringLiteral("欲打印最少行数(不足则用空行补上)"));
}

FieldValue TFrmDanJuDaYinBase::FrxRpt1UserFunction(const QString& MethodName, const QList<FieldValue>& Params)
{
    FieldValue result = TFrmDaYinBase::FrxRpt1UserFunction(MethodName, Params);
    if (MethodName.compare(QStringLiteral("f细项记录数"), Qt::CaseInsensitive) == 0)
        result = int64_t(CdsCb.recordCount());
    else if (MethodName.compare(QStringLiteral("f最少打印行"), Qt::CaseInsensitive) == 0)
        result = int64_t(SEdtedt1->value());
    fFunResult = result;
    return result;
}

// A kind without lines never looks at CbXml, so it may be empty. If the line packet fails, the
// header is already loaded; DaYinDanJu then drops the whole form.
bool TFrmDanJuDaYinBase::LoadDanJu(const QString& ZbXml, const QString& CbXml, QString* error)
{
    if (!ds::loadXmlPacket(CdsZb, ZbXml, error))
        return false;
    if (!HasConBiao)
        return true;
    if (!ds::loadXmlPacket(CdsCb, CbXml, error))
        return false;
    // The lines in their own order; an assembly's two kinds of lines one after the other.
    QList<ds::SortKey> order;
    // Only fields the packet has become sort keys: without lx the lines sort by xh alone.
    for (const char* field : {"lx", "xh"})
        if (CdsCb.fieldIndex(QString::fromLatin1(field)) >= 0)
            order << ds::SortKey{QString::fromLatin1(field), false};
    CdsCb.setIndex(order);
    return true;
}

// Kind "A" with template key "7" gives "A7MinNum", so both members must be set before the form is
// shown or closed.
QString TFrmDanJuDaYinBase::MinNumKey() const
{
    return MuBanLeiXin + MuBanMin + QStringLiteral("MinNum");
}

void TFrmDanJuDaYinBase::ReadMinNum()
{
    // The spin box brings a stored value outside 1 to 50 into range.
    SEdtedt1->setValue(IniReadInteger(MinNumKey(), objectName(), fIniFile, DefaultMinNum));
}

// With 3 lines and a minimum of 5 this adds rows 4 and 5; with 5 or more lines the loop adds none.
bool TFrmDanJuDaYinBase::buKonhang()
{
    if (!HasConBiao)
        return true;
    // The loop below only appends, so rows of an earlier call have to be gone by this point.
    CdsKongHang.setFields(CdsKongHang.fields());
    for (int i = CdsCb.recordCount() + 1; i <= SEdtedt1->value(); ++i) {
        CdsKongHang.append();
        CdsKongHang.setValue("xh", int64_t(i));
        CdsKongHang.post();
    }
    return true;
}

// The stored minimum must reach the spin box before buKonhang reads it.
bool TFrmDanJuDaYinBase::SetZhi()
{
    ReadMinNum();
    buKonhang();
    return true;
}

void TFrmDanJuDaYinBase::FormShow()
{
    TFrmBase::FormShow();
    SetZhi();
    ShowReport();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Applies an edited minimum. It does not call SetZhi, because reading the ini file again would
// overwrite the user's number.
void TFrmDanJuDaYinBase::btn1Click()
{
    buKonhang();
    ShowReport();
}

void TFrmDanJuDaYinBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    try {
        IniWriteInteger(MinNumKey(), objectName(), SEdtedt1->value(), fIniFile);
    } catch (const std::exception&) {
        // The count is a convenience; a settings file that cannot be written keeps the old one.
    }
}

// ---- the twelve classes and the print hooks ----------------------------------------------------

namespace {

using Factory = std::unique_ptr<TFrmDanJuDaYinBase> (*)(QWidget*);

// Wraps each kind's class in a function of one common type, so that a single array can hold them.
template <TDanJuKind Kind>
std::unique_ptr<TFrmDanJuDaYinBase> create(QWidget* owner)
{
    return CreateDaYinForm<TFrmDanJuDaYin<Kind>>(owner);
}

// By TDanJuKind.
constexpr std::array<Factory, DanJuKindCount> Factories = {
    &create<TDanJuKind::XiaoSouDan>,     &create<TDanJuKind::XiaoSouTuiHuoDan>, &create<TDanJuKind::CaiGouRuKuDan>,
    &create<TDanJuKind::CaiGouTuiHuoDan>, &create<TDanJuKind::SouRuDan>,         &create<TDanJuKind::ZhiChuDan>,
    &create<TDanJuKind::SouKuanDan>,     &create<TDanJuKind::FuKuanDan>,        &create<TDanJuKind::SangPinCuKuDan>,
    &create<TDanJuKind::SangPinRuKuDan>, &create<TDanJuKind::CangKuPanDianDan>, &create<TDanJuKind::SangPinCaiZhuangDan>,
};

} // namespace

// The matching row's enum value indexes Factories, so that array must keep the order of TDanJuKind
// or a name would open another kind's form.
std::unique_ptr<TFrmDanJuDaYinBase> CreateDanJuDaYinForm(const QString& className, QWidget* owner)
{
    for (const TDanJuKindInfo& info : DanJuKinds())
        if (className.compare(QString::fromLatin1(info.PrintClass), Qt::CaseInsensitive) == 0)
            return Factories[size_t(info.Kind)](owner);
    return nullptr;
}

// The unique_ptr destroys the form on every return path, without waiting for its Qt owner. exec
// blocks until the preview closes, so the form outlives its use.
void DaYinDanJu(QWidget* owner, const TDanJuDaYinData& data)
{
    std::unique_ptr<TFrmDanJuDaYinBase> form = CreateDanJuDaYinForm(data.DanJuDaYinClass, owner);
    if (!form) {
        WriteErrorLog(QStringLiteral("单据打印：没有打印窗口 ") + data.DanJuDaYinClass, AppInfo.LogFile, UnknownPrintClassCode);
        return;
    }
    form->MuBanLeiXin = data.MuBanLeiXin;
    form->MuBanMin = data.MuBan.MuBanMin;
    form->MuBanFile = data.MuBan.MubanFileName;
    QString error;
    if (!form->LoadDanJu(data.ZbXml, data.CbXml, &error)) {
        ShowErrorBox(QStringLiteral("读取单据数据失败！"), error, AppInfo.LogFile, BadPacketCode);
        return;
    }
    // Any other answer, such as MbXzQx, matches neither branch and prints nothing.
    if (data.MuBan.XuanZeJieGuo == MbXzYl)
        form->exec();
    else if (data.MuBan.XuanZeJieGuo == MbXzDy)
        form->ZhiJieDaYin();
}

void RegisterDanJuDaYinForms()
{
    DanJuDaYinHooks().XuanZeMuBan = &XuanZeDanJuMuBan;
    DanJuDaYinHooks().DaYin = &DaYinDanJu;
}
