// The record buttons of the basic-data lists (view, add, copy-add, modify through the kind's
// entry form; delete directly) and the change notices that keep tree and page in step with
// every client's writes, this list's own included.

#include "client/basedata/JiBenZiLiaoGuanLiBase.h"

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/PagedList.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <exception>
#include <memory>

namespace {

// NoticePacketFailedCode goes to the helpers that load, add or replace a notice's row.
// TreeUpdateFailedCode marks an exception raised while a category node is added or renamed.
constexpr qint64 NoticePacketFailedCode = 201010052128;
constexpr qint64 TreeUpdateFailedCode = 201010060932;

const QString IdField = QStringLiteral("ID");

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

// Names in notices match without regard to case, so "spzl" and "SPZL" count as the same list.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// ---- record actions ----

QString TFrmJiBenZiLiaoGuanLiBase::currentId()
{
    // Gives an empty string both for a page without rows and for an ID that cannot be read. The
    // notice handlers call it before they move the cursor, to know which row to return to.
    if (!hasRows())
        return {};
    try {
        return ClientDataSetZb.fieldByName(IdField).asString();
    } catch (const std::exception&) {
        return {};
    }
}

// Shows the refusal itself, naming this list's prefix and the action, so a caller only has to
// return on false.
bool TFrmJiBenZiLiaoGuanLiBase::testListRight(uint8_t perm, const QString& action) const
{
    if (CurrentUser.GetQuanXian(perm))
        return true;
    ShowInfoBox(QStringLiteral("当前用户没有“") + QuanXianQianZui + action + QStringLiteral("”权限！"));
    return false;
}

void TFrmJiBenZiLiaoGuanLiBase::openEntryForm(uint8_t mode, const QString& id, bool withCategory)
{
    if (!XinXiFrmClass)
        return;  // a list without an entry form has nothing to open
    const std::unique_ptr<TFrmJiBenZiLiaoXinXiBase> form(XinXiFrmClass(this));
    // These fields must be set before ChuShiZhi and exec: the form picks its title, buttons,
    // reading and saving by the mode, and its SaveCmd passes CmdFormHwnd on as the sender of the
    // save's notice.
    form->DanJuXianShiFangShi = mode;
    form->IDValue = id;
    form->CmdFormHwnd = Handle();
    if (withCategory) {
        const QTreeWidgetItem* node = tv1->currentItem();
        // A node of depth 0 gives an empty key. ShowCurentLb puts the key into the form's hidden
        // edit, and LbbhSql writes an empty one as null, so the record gets no category.
        form->CurentLbbh = FenLeiDepth(node) != 0 ? FenLeiKey(node) : QString();
        form->CurentLbPath = node ? NodePath(node) : QString();
    }
    form->fIsShowModal = true;
    form->ChuShiZhi();
    // exec returns when the form is closed, and the unique_ptr then destroys it. Nothing is
    // refreshed here, because a saved row reaches the page through ExecuteCmd.
    form->exec();
}

void TFrmJiBenZiLiaoGuanLiBase::ViewRecord()
{
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("当前没有记录供操作！"));
        return;
    }
    openEntryForm(XianShiFangShi::View, currentId(), false);
}

void TFrmJiBenZiLiaoGuanLiBase::AddRecord()
{
    if (!testListRight(ZlTjQx, QStringLiteral("添加")))
        return;
    openEntryForm(XianShiFangShi::Add, QString(), true);
}

void TFrmJiBenZiLiaoGuanLiBase::CopyAddRecord()
{
    if (!testListRight(ZlTjQx, QStringLiteral("添加")))
        return;
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("当前没有记录供复制！"));
        return;
    }
    // The ID names the record to copy from. A kind that saves through SetRecordSaveSql gets a new
    // key there, so the source record is not overwritten.
    openEntryForm(XianShiFangShi::CopyAdd, currentId(), true);
}

void TFrmJiBenZiLiaoGuanLiBase::ModifyRecord()
{
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("当前没有记录供操作！"));
        return;
    }
    if (!testListRight(ZlXgQx, QStringLiteral("修改")))
        return;
    openEntryForm(XianShiFangShi::Modify, currentId(), false);
}

void TFrmJiBenZiLiaoGuanLiBase::DeleteRecord()
{
    if (!hasRows()) {
        ShowInfoBox(QStringLiteral("当前没有记录供操作！"));
        return;
    }
    if (!testListRight(ZlScQx, QStringLiteral("删除")))
        return;
    if (AskYesNo(QStringLiteral("此操作将彻底删除本记录！")) != IDYES)
        return;

    // The row leaves the page when the notice comes back.
    const QString id = currentId();
    TCommandInfo Cmd;
    Cmd.MessageID = CmdId::RecordDeleted;
    // The notice names the list by ZlSt, which ExecuteCmd compares, while the statement below
    // deletes from ZlTb. Par2 is all that OnRecordDeleted needs, so the follow-up select list
    // stays empty.
    Cmd.Par1 = ZlSt;
    Cmd.Par2 = id;
    Cmd.CtrlFormHandle = Handle();
    QString ReStr;
    // The delete right goes along with the command as well as being tested above. Without Dm1 the
    // call is skipped and ReStr stays empty, so no refusal text applies and the plain failure
    // message is shown.
    if (Dm1 && Dm1->dmExcSql(Variant::arrayOf({RecordDeleteSql(ZlTb, id)}), Variant::array(0), ReStr, Cmd, ZlScQx)) {
        ShowInfoBox(QStringLiteral("删除成功！"));
    } else if (const QString held = DeleteRefusalText(ReStr, false); !held.isEmpty()) {
        ShowInfoBox(held);
    } else {
        ShowInfoBox(QStringLiteral("删除失败！") + ReStr);
    }
}

// ---- change notices ----

void TFrmJiBenZiLiaoGuanLiBase::ExecuteCmd(TCommandInfo Cmd)
{
    // Category notices carry their list name in Par2 and a category key in Par1; record notices
    // carry the list name in Par1. A notice whose name is not this list's is dropped.
    const QString par1 = textOf(Cmd.Par1);
    const QString par2 = textOf(Cmd.Par2);
    switch (Cmd.MessageID) {
    case CmdId::CategoryAdded:
        if (sameName(par2, FlSt))
            OnCategoryAdded(Cmd);
        break;
    case CmdId::CategoryRenamed:
        if (sameName(par2, FlSt))
            OnCategoryRenamed(Cmd);
        break;
    case CmdId::CategoryDeleted:
        if (sameName(par2, FlSt))
            OnCategoryDeleted(Cmd);
        break;
    case CmdId::RecordAdded:
        if (sameName(par1, ZlSt))
            OnRecordAdded(Cmd);
        break;
    case CmdId::RecordChanged:
        if (sameName(par1, ZlSt))
            OnRecordModified(Cmd);
        break;
    case CmdId::RecordDeleted:
        if (sameName(par1, ZlSt))
            OnRecordDeleted(Cmd);
        break;
    // Carries no list name to compare, so it is handled whatever its parameters hold.
    case CmdId::SettingsChanged:
        OnSettingsChanged();
        break;
    default:
        break;
    }
}

void TFrmJiBenZiLiaoGuanLiBase::OnCategoryAdded(const TCommandInfo& Cmd)
{
    // ClientDataSetTemp is shared by the notice handlers and holds only the latest notice's row,
    // so its values must be used before the next notice is loaded.
    if (!Cmd.NeiRon.isArray() || !LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty())
        return;
    try {
        const QString parentKey = textOf(Cmd.Par1);
        // An empty parent key means a category directly under the top node, matching
        // CategoryInsertSql, which stores such a parent as null.
        QTreeWidgetItem* parent = parentKey.isEmpty() ? tv1->topLevelItem(0) : FindNodeById(tv1, parentKey);
        if (!parent)
            return;  // a parent this tree does not hold: shown when the list opens again
        const QString lbbh = ClientDataSetTemp.fieldByName(QStringLiteral("lbbh")).asString();
        const QString lbmc = ClientDataSetTemp.fieldByName(QStringLiteral("lbmc")).asString();
        // The constructor appends the node as the parent's last child and hands it to the tree, so
        // it must not be deleted here.
        auto* node = new QTreeWidgetItem(parent, {lbmc});
        SetTvData(node, {.ID = lbbh});
        // Only the sender's tree opens to show the new node; on other clients the branch stays
        // open or closed as the user left it.
        if (isOwnNotice(Cmd))
            parent->setExpanded(true);
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("有新分类加入，但在更新分类树时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile,
                     TreeUpdateFailedCode);
    }
}

void TFrmJiBenZiLiaoGuanLiBase::OnCategoryRenamed(const TCommandInfo& Cmd)
{
    if (!Cmd.NeiRon.isArray() || !LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty())
        return;
    try {
        const QString key = textOf(Cmd.Par1);
        if (key.isEmpty())
            return;
        // Only the caption changes, so the node keeps its key, children and place. A key this tree
        // does not hold is ignored.
        if (QTreeWidgetItem* node = FindNodeById(tv1, key))
            node->setText(0, ClientDataSetTemp.fieldByName(QStringLiteral("lbmc")).asString());
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("有分类被修改，但在更新分类树时出错！"), QString::fromUtf8(e.what()), AppInfo.LogFile,
                     TreeUpdateFailedCode);
    }
}

void TFrmJiBenZiLiaoGuanLiBase::OnCategoryDeleted(const TCommandInfo& Cmd)
{
    // An empty key would find the top node, which no category delete removes.
    const QString key = textOf(Cmd.Par1);
    if (key.isEmpty())
        return;
    QTreeWidgetItem* gone = FindNodeById(tv1, key);
    if (!gone)
        return;
    // Walks from the chosen node up to the root, so it is true when the deleted node is the chosen
    // one or lies above it. With C chosen under B under A, deleting B matches at the second step.
    bool heldCurrent = false;
    for (const QTreeWidgetItem* n = tv1->currentItem(); n && !heldCurrent; n = n->parent())
        heldCurrent = n == gone;
    // Has to be read before the delete, after which the node is no longer valid.
    QTreeWidgetItem* parent = gone->parent();
    {
        // Deleting the current item makes the tree pick another and signal it. With signals
        // blocked the page does not reload for that passing choice; the inner scope ends the block
        // before tv1Change is called once.
        const QSignalBlocker quiet(tv1);
        delete gone;
        if (heldCurrent)
            tv1->setCurrentItem(parent);
    }
    // The chosen category went: its parent is chosen instead and the page reloads.
    if (heldCurrent)
        tv1Change();
}

void TFrmJiBenZiLiaoGuanLiBase::OnRecordAdded(const TCommandInfo& Cmd)
{
    // Find results are no category page, so a new record is not mixed into them. A data set
    // without columns has nowhere to put the row.
    if (ShowsFindResults() || ClientDataSetZb.fieldCount() == 0)
        return;
    if (!LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty())
        return;
    const QString remembered = currentId();
    const TAddedRow taken = TakeAddedRow(ClientDataSetZb, ClientDataSetTemp, IdField, Cmd, fCountReadAfter, NoticePacketFailedCode);
    // Only an appended row raises the total, for example from 41 to 42; other outcomes leave it
    // alone.
    if (taken == TAddedRow::Appended)
        setRecordCount(fRecordCount + 1);
    // The sender follows its new record; everybody else keeps the row they were on.
    if ((taken == TAddedRow::Ignored || !isOwnNotice(Cmd)) && !remembered.isEmpty())
        ClientDataSetZb.locate(IdField, remembered, ds::LocateOption::CaseInsensitive);
    DbGrdEh1->showCurrentRecord();
    SetREdt1Text();
}

void TFrmJiBenZiLiaoGuanLiBase::OnRecordModified(const TCommandInfo& Cmd)
{
    if (!hasRows())
        return;
    if (!LoadNoticeRow(Cmd, ClientDataSetTemp, NoticePacketFailedCode) || ClientDataSetTemp.isEmpty() || ClientDataSetTemp.fieldIndex(IdField) < 0)
        return;
    // Read before locate moves the cursor to the changed row, or the user's own row would be lost.
    const QString remembered = currentId();
    const QString changed = ClientDataSetTemp.fieldByName(IdField).asString();
    if (!ClientDataSetZb.locate(IdField, changed, ds::LocateOption::CaseInsensitive))
        return;  // not on this page
    // Writes to the row the locate above has just made current, so nothing may move the cursor in
    // between.
    WriteNoticeRow(ClientDataSetZb, ClientDataSetTemp, TNoticeRowWrite::Replace, NoticePacketFailedCode);
    if (!isOwnNotice(Cmd))
        ClientDataSetZb.locate(IdField, remembered, ds::LocateOption::CaseInsensitive);
    DbGrdEh1->showCurrentRecord();
    SetREdt1Text();
}

void TFrmJiBenZiLiaoGuanLiBase::OnRecordDeleted(const TCommandInfo& Cmd)
{
    if (!hasRows())
        return;
    const QString remembered = currentId();
    const QString deleted = textOf(Cmd.Par2);
    if (!ClientDataSetZb.locate(IdField, deleted))
        return;
    // Removes the row that locate made current; the remembered ID was taken before that move.
    ClientDataSetZb.remove();
    setRecordCount(fRecordCount - 1);
    // When the deleted row was the current one the cursor stays where the delete left it.
    if (!isOwnNotice(Cmd) && remembered != deleted)
        ClientDataSetZb.locate(IdField, remembered, ds::LocateOption::CaseInsensitive);
    DbGrdEh1->showCurrentRecord();
    SetREdt1Text();
}

void TFrmJiBenZiLiaoGuanLiBase::OnSettingsChanged()
{
    // Only the decimals follow the new settings: the preset run on a copy gives them, so the
    // user's order, widths, show modes and sort stay as they are.
    Lbzd.SetColSortandWidthFromDbGrd(DbGrdEh1);
    if (LbzdSetPro) {
        TCols_qv fresh;
        LbzdSetPro(fresh);
        for (TColInfo_qv& col : Lbzd.ColInfos) {
            // Matched by DbZdm and not by position, since the user may have moved columns. A
            // column the preset does not hold keeps its XSWS.
            const int index = fresh.IndexOfDbZdm(col.DbZdm);
            if (index >= 0)
                col.XSWS = fresh.ColInfos[size_t(index)].XSWS;
        }
    }
    Lbzd.FormatCds(ClientDataSetZb);
}
