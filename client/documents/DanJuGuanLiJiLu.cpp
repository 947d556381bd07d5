// The record actions of the document lists (view, add and modify through the kind's entry form;
// delete, approve and un-approve through the server; print through the template chooser and
// the print form) and the change notices that keep the loaded rows current.

#include "client/documents/DanJuGuanLiBase.h"

#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>

#include <exception>

namespace {

constexpr qint64 NoticePacketFailedCode = 201010052128;
constexpr qint64 RowAddFailedCode = 201103191620;
constexpr qint64 RowChangeFailedCode = 201103191625;

const QString LshField = QStringLiteral("lsh");

// A notice parameter as text; anything that is no plain value reads as empty.
QString textOf(const Variant& value)
{
    if (value.isArray() || value.isNull())
        return {};
    try {
        return value.toString();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

// ---- record actions ----

bool TFrmDanJuGuanLiBase::hasRows() const
{
    return ClientDataSetZb.recordCount() > 0;
}

QString TFrmDanJuGuanLiBase::currentValue(const QString& field)
{
    if (!hasRows() || ClientDataSetZb.fieldIndex(field) < 0)
        return {};
    return ds::plainText(ClientDataSetZb.value(field));
}

bool TFrmDanJuGuanLiBase::needRows()
{
    if (hasRows())
        return true;
    ShowInfoBox(QStringLiteral("当前没有可供操作的记录！"));
    return false;
}

bool TFrmDanJuGuanLiBase::needRight(uint8_t perm)
{
    return TestRight(perm, TRefusal::Button);
}

QString TFrmDanJuGuanLiBase::headerRowSql(const QString& lsh) const
{
    return DanJuDaYinSql(Zbzd, ZSt, lsh);
}

void TFrmDanJuGuanLiBase::openEntryForm(uint8_t mode, const QString& lsh)
{
    TDanJuXinXiOpen open;
    open.Class = DanJuXinXiClass;
    open.SName = DanJuXinXiSname;
    open.Mode = mode;
    open.Lsh = lsh;
    open.ForceModal = CSt.isEmpty();  // the kinds without lines always open as a dialog
    if (!OpenDanJuXinXi(this, Handle(), open))
        WriteErrorLog(QStringLiteral("单据管理：单据信息窗口 ") + DanJuXinXiClass.ClassName + QStringLiteral(" 未登记"),
                      AppInfo.LogFile, 201104121531);
}

void TFrmDanJuGuanLiBase::btn4Click()
{
    if (needRows())
        openEntryForm(DanJuXianShi::View, currentLsh());
}

void TFrmDanJuGuanLiBase::btn5Click()
{
    if (needRight(DjTjQx))
        openEntryForm(DanJuXianShi::Add, QString());
}

void TFrmDanJuGuanLiBase::btn6Click()
{
    if (!needRows() || !needRight(DjXgQx))
        return;
    if (currentValue(QStringLiteral("ysh")) == QStringLiteral("1")) {
        ShowInfoBox(QStringLiteral("单据已审核，如需修改请先反审本单！"));
        return;
    }
    openEntryForm(DanJuXianShi::Modify, currentLsh());
}

void TFrmDanJuGuanLiBase::btn7Click()
{
    if (!needRows() || !needRight(DjScQx))
        return;
    if (AskYesNo(QStringLiteral("此操作将彻底从数据库中删除本单据，不可恢复！！！")) == IDNO)
        return;
    // The row leaves the list when the notice comes back through the dispatcher.
    const QString lsh = currentLsh();
    TCommandInfo Cmd;
    Cmd.MessageID = CmdId::RecordDeleted;
    Cmd.Par1 = Variant::fromString(ZSt);
    Cmd.Par2 = Variant::fromString(lsh);
    Cmd.CtrlFormHandle = Handle();
    QString ReStr;
    if (Dm1 && Dm1->dmDjSc(DjScQx, ReStr, Cmd, ZTb, lsh))
        ShowInfoBox(QStringLiteral("单据删除成功！"));
    else
        ShowInfoBox(QStringLiteral("单据删除失败！") + ReStr);
}

void TFrmDanJuGuanLiBase::senHe(bool IsSenHe)
{
    const uint8_t perm = IsSenHe ? DjShQx : DjFsQx;
    if (!needRows() || !needRight(perm))
        return;
    // The changed row comes back in the notice's content and replaces the loaded one.
    const QString lsh = currentLsh();
    TCommandInfo Cmd;
    Cmd.MessageID = CmdId::RecordChanged;
    Cmd.Par1 = Variant::fromString(ZSt);
    Cmd.CtrlFormHandle = Handle();
    QString ReStr;
    const bool done =
        Dm1 && Dm1->dmDjsh(perm, ReStr, Variant::arrayOf({headerRowSql(lsh)}), IsSenHe, Cmd, ZTb, lsh);
    if (IsSenHe)
        ShowInfoBox(done ? QStringLiteral("单据审核成功！") : QStringLiteral("单据审核失败！") + ReStr);
    else
        ShowInfoBox(done ? QStringLiteral("单据反审成功！") : QStringLiteral("单据反审失败！") + ReStr);
}

void TFrmDanJuGuanLiBase::btn28Click()
{
    senHe(true);
}

void TFrmDanJuGuanLiBase::btn29Click()
{
    senHe(false);
}

void TFrmDanJuGuanLiBase::btn9Click()
{
    if (!needRows())
        return;
    const QString lsh = currentLsh();
    TDanJuDaYinJob job;
    job.Owner = this;
    job.MuBanLeiXin = DanJuMuBanName;
    job.DjDyQx = DjDyQx;
    job.ZbSql = headerRowSql(lsh);
    if (!CSt.isEmpty())
        job.CbSql = DanJuMingXiDaYinSql(Cbzd, CSt, lsh);
    job.DanJuDaYinClass = DanJuDaYinClass;
    DanJuDaYinByJob(job);
}

// ---- change notices ----

void TFrmDanJuGuanLiBase::ExecuteCmd(TCommandInfo Cmd)
{
    if (Cmd.MessageID == CmdId::SettingsChanged) {
        OnSettingsChanged();
        return;
    }
    const QString par1 = textOf(Cmd.Par1);
    if (par1.toLower() != ZSt.toLower())
        return;
    switch (Cmd.MessageID) {
    case CmdId::RecordAdded:
        OnRecordAdded(Cmd);
        break;
    case CmdId::RecordChanged:
        OnRecordModified(Cmd);
        break;
    case CmdId::RecordDeleted:
        if (par1 == ZSt)
            OnRecordDeleted(Cmd);
        break;
    case CmdId::ListRefill:
        OnListRefill();
        break;
    default:
        break;
    }
}

void TFrmDanJuGuanLiBase::returnTo(const QString& lsh)
{
    if (!lsh.isEmpty())
        ClientDataSetZb.locate(LshField, FieldValue(lsh));
}

void TFrmDanJuGuanLiBase::OnRecordAdded(const TCommandInfo& Cmd)
{
    // A search result shows what was asked for; the list has not been loaded yet.
    if (ShowsFindResults() || ClientDataSetZb.fieldCount() == 0)
        return;
    if (!LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty())
        return;
    const QString remembered = currentLsh();
    const TAddedRow taken = TakeAddedRow(ClientDataSetZb, ClientDataSetTemp, LshField, Cmd, fCountReadAfter, RowAddFailedCode);
    if (taken == TAddedRow::Ignored) {
        returnTo(remembered);
        return;
    }
    if (taken == TAddedRow::Appended)
        setRecordCount(fRecordCount + 1);
    // A document added through this list's entry form stays current; any other addition
    // leaves the cursor where it was.
    if (!isOwnNotice(Cmd))
        returnTo(remembered);
    DbGrdEhZb->showCurrentRecord();
    SetREdt1Text();
}

void TFrmDanJuGuanLiBase::OnRecordModified(const TCommandInfo& Cmd)
{
    if (!hasRows())
        return;
    if (!LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty() || ClientDataSetTemp.fieldIndex(LshField) < 0)
        return;
    const QString remembered = currentLsh();
    if (!ClientDataSetZb.locate(LshField, ClientDataSetTemp.value(LshField)))
        return;  // not among the loaded rows
    WriteNoticeRow(ClientDataSetZb, ClientDataSetTemp, TNoticeRowWrite::Replace, RowChangeFailedCode);
    if (!isOwnNotice(Cmd))
        returnTo(remembered);
    DbGrdEhZb->showCurrentRecord();
    SetREdt1Text();
}

void TFrmDanJuGuanLiBase::OnRecordDeleted(const TCommandInfo& Cmd)
{
    if (!hasRows())
        return;
    const QString remembered = currentLsh();
    const QString deleted = textOf(Cmd.Par2);
    if (deleted.isEmpty() || !ClientDataSetZb.locate(LshField, FieldValue(deleted)))
        return;
    ClientDataSetZb.remove();
    setRecordCount(fRecordCount - 1);
    // When the deleted row was the current one the cursor stays where the delete left it.
    if (!isOwnNotice(Cmd) && remembered != deleted)
        returnTo(remembered);
    DbGrdEhZb->showCurrentRecord();
    SetREdt1Text();
}

void TFrmDanJuGuanLiBase::OnListRefill()
{
    const QString remembered = currentLsh();
    if (!DbGrd1Fill())
        return;
    returnTo(remembered);
    DbGrdEhZb->showCurrentRecord();
}

void TFrmDanJuGuanLiBase::OnSettingsChanged()
{
    // The preset runs again with the new decimal places and puts the set's sort and show modes
    // back to the preset's; the grid keeps its columns until the columns are set up again.
    Zbzd.SetColSortandWidthFromDbGrd(DbGrdEhZb);
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    Zbzd.FormatCds(ClientDataSetZb);
}
