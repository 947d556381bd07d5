/*
 * Builds the frame shared by the document entry forms (title, body panel, button bar, two hint
 * lists) and runs a document from opening to saving, approval and printing. OpenDanJuXinXi creates
 * the form and sets mode, serial and creator handle before showing it; FormShow then prepares
 * columns, hints and the key filter, and a one-shot timer loads the document or fetches its
 * number. The save buttons meet in saveButton, where check, save, approval and print follow one
 * another, tied together by the serial in fLSH. The rest helps the kinds check or add master data
 * and place the hints.
 */
#include "client/documents/DanJuXinXiBase.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/WangLaiDanWeiGuanLi.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "client/core/ZuCuangKou.h"
#include "client/documents/DanJuDaYinHooks.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "client/documents/SangPinShiShiTiShi.h"
#include "client/documents/WangLaiDanWeiShiShiTiShi.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/MyStringGrid2.h"
#include "common/TextHelpers.h"
#include "common/TimeKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

// Both settings are read and written together with the kind's sName, so the kinds keep separate
// choices.
const QString AfterSaveAddKey = QStringLiteral("chkAfterSaveAdd");
const QString ShowModalKey = QStringLiteral("IsShowModal");
// SetTag and Tag share this dynamic property name; with it a plain Qt widget can carry a number
// without being subclassed.
const char* const TagProperty = "stockTag";

const QString NewNumberFailed = QStringLiteral("取得新单据编号失败！");

// Enables the form again on every way out of a button handler.
class DisabledWhileWorking {
public:
    // Disabling the form also silences its key handling, because eventFilter tests isEnabled(): an
    // Enter pressed during a save moves nothing.
    explicit DisabledWhileWorking(QWidget* form) : m_form(form) { m_form->setEnabled(false); }
    ~DisabledWhileWorking()
    {
        // A message box or print dialog runs its own event loop, in which the form may be
        // destroyed; the QPointer is then null and nothing is touched.
        if (m_form)
            m_form->setEnabled(true);
    }
    // A copy would enable the form again as soon as it went out of scope, while the handler is
    // still at work.
    DisabledWhileWorking(const DisabledWhileWorking&) = delete;
    DisabledWhileWorking& operator=(const DisabledWhileWorking&) = delete;

private:
    QPointer<QWidget> m_form;
};

// Builds the notification that accompanies a write. Par1 carries the table or view name. The
// handle is CmdFormHwnd for documents and 0 for master data added on the fly.
TCommandInfo notice(int32_t id, const QString& par1, uint32_t handle)
{
    TCommandInfo cmd;
    cmd.MessageID = id;
    cmd.Par1 = par1;
    cmd.Par2 = QString();
    cmd.NeiRon = QString();
    cmd.CtrlFormHandle = handle;
    return cmd;
}

}  // namespace

void SetTag(QWidget* control, int tag)
{
    control->setProperty(TagProperty, tag);
}

// A control that was never tagged gives an invalid QVariant, which reads as 0, so 0 cannot be told
// apart from "no tag".
int Tag(const QWidget* control)
{
    return control->property(TagProperty).toInt();
}

// Turns the server's error text into a message for the operator. The foreign key case is tested
// first and split by the table named in the text: one holding "FOREIGN KEY" and "YGZL" gives
// "经手人不存在！". Text that fits no case is appended in lower case; an empty ReStr leaves just the
// general sentence.
QString DanJuSaveRefusalText(const QString& ReStr)
{
    const QString text = ReStr.toLower();
    if (text.contains(QLatin1String("foreign key"), Qt::CaseInsensitive)) {
        if (text.contains(QLatin1String("ygzl"), Qt::CaseInsensitive))
            return QStringLiteral("经手人不存在！");
        if (text.contains(QLatin1String("wldw"), Qt::CaseInsensitive))
            return QStringLiteral("往来单位不存在！请检查客户名称或者承运单位是否在往来单位资料中存在！");
        return QStringLiteral("保存到数据库失败！") + text;
    }
    if (text.contains(QLatin1String("primary or unique key"), Qt::CaseInsensitive))
        return QStringLiteral("单据编号重复！");
    return QStringLiteral("保存到数据库失败！") + text;
}

// The pattern admits ids of 1 to 18 digits and nothing else. Ids with letters would make the cast
// fail, and 18 digits fit a bigint, whose largest value has 19.
const QString MaxNumericSpIdSql =
    QStringLiteral("select max(cast(id as bigint)) from spzl where id similar to '[0-9]{1,18}'");

// Gives the id after the largest numeric one: "41" becomes "42". An empty or non-numeric MaxId, or
// one already at the largest qlonglong, falls back to a time key, so the addition cannot overflow.
QString NextSpId(const QString& MaxId)
{
    bool ok = false;
    const qlonglong max = MaxId.toLongLong(&ok);
    if (ok && max < std::numeric_limits<qlonglong>::max())
        return QString::number(max + 1);
    return NewTimeKey17();
}

// The unique_ptr holds the new dialog until the cast has proved it to be a document form. A dialog
// of another class is destroyed here and the caller gets null, as it does when the registry
// creates nothing.
TFrmDanJuXinXiBase* TDanJuXinClass::New(QWidget* owner) const
{
    std::unique_ptr<QDialog> created(TFormRegistry::Current().Create(ClassName, owner));
    auto* form = qobject_cast<TFrmDanJuXinXiBase*>(created.get());
    if (form)
        created.release();
    return form;
}

// ---- creation ----

TFrmDanJuXinXiBase::TFrmDanJuXinXiBase(QWidget* owner) : TFrmBase(owner)
{
    setObjectName(QStringLiteral("FrmDanJuXinXiBase"));
    setWindowTitle(QStringLiteral("单据信息基础窗口"));
    fIniFile = ZtInfo.IniFile;
    fConfigPath = ZtInfo.Path;

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFrameShape(QFrame::StyledPanel);
    lbl1 = new QLabel(windowTitle(), pnl1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setAlignment(Qt::AlignCenter);
    QFont titleFont = lbl1->font();
    titleFont.setBold(true);
    titleFont.setPixelSize(20);
    lbl1->setFont(titleFont);
    auto* titleLayout = new QHBoxLayout(pnl1);
    titleLayout->setContentsMargins(12, 8, 12, 8);
    titleLayout->addWidget(lbl1);

    pnl3 = new QFrame(this);
    pnl3->setObjectName(QStringLiteral("pnl3"));

    pnl2 = new QFrame(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFrameShape(QFrame::StyledPanel);
    chkAfterSaveAdd = new QCheckBox(QStringLiteral("保存后不关闭继续添加新记录"), pnl2);
    chkAfterSaveAdd->setObjectName(QStringLiteral("chkAfterSaveAdd"));
    grp1 = new QGroupBox(QStringLiteral("下次启动方式"), pnl2);
    grp1->setObjectName(QStringLiteral("grp1"));
    RBtnBqck = new QRadioButton(QStringLiteral("标签窗口"), grp1);
    RBtnBqck->setObjectName(QStringLiteral("RBtnBqck"));
    RBtnDhkck = new QRadioButton(QStringLiteral("对话窗口"), grp1);
    RBtnDhkck->setObjectName(QStringLiteral("RBtnDhkck"));
    auto* grpLayout = new QHBoxLayout(grp1);
    grpLayout->setContentsMargins(8, 2, 8, 2);
    grpLayout->addWidget(RBtnBqck);
    grpLayout->addWidget(RBtnDhkck);
    btn1 = new QPushButton(QStringLiteral("保存"), pnl2);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn3 = new QPushButton(QStringLiteral("保存/审核"), pnl2);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn4 = new QPushButton(QStringLiteral("保存/审核/打印"), pnl2);
    btn4->setObjectName(QStringLiteral("btn4"));
    btn2 = new QPushButton(QStringLiteral("取消"), pnl2);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* bottomLayout = new QHBoxLayout(pnl2);
    bottomLayout->setContentsMargins(12, 4, 12, 4);
    bottomLayout->addWidget(grp1);
    bottomLayout->addWidget(chkAfterSaveAdd);
    bottomLayout->addStretch();
    for (QPushButton* b : {btn1, btn3, btn4, btn2}) {
        b->setAutoDefault(false);  // Enter moves between the inputs; it never presses a button
        b->setMinimumWidth(90);
        bottomLayout->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnl1);
    // Only the middle panel stretches, so the title and the button bar keep their height when the
    // form grows.
    layout->addWidget(pnl3, 1);
    layout->addWidget(pnl2);
    resize(820, 560);

    // The hints are children of the form and belong to no layout: they float over the panels and
    // are placed in form coordinates by PartnerHintUnder and SpTiShiWeiZhi.
    WldwSsTs = new TFrmWangLaiDanWeiShiShiTiShi(this);
    SpSsTs = new TFrmSangPinShiShiTiShi(this);
    // The choice is handled before the frame hides, while its current row still stands. handleKey
    // keeps the same order for Enter.
    for (TFraShiShiTiShiBase* frame : {static_cast<TFraShiShiTiShiBase*>(WldwSsTs), static_cast<TFraShiShiTiShiBase*>(SpSsTs)})
        connect(frame, &TFraShiShiTiShiBase::Chosen, this, [this, frame] {
            ShiShiTiShiSelected(frame);
            frame->hide();
        });

    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFrmDanJuXinXiBase::Timer1Timer);
    connect(btn1, &QPushButton::clicked, this, &TFrmDanJuXinXiBase::btn1Click);
    connect(btn3, &QPushButton::clicked, this, &TFrmDanJuXinXiBase::btn3Click);
    connect(btn4, &QPushButton::clicked, this, &TFrmDanJuXinXiBase::btn4Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmDanJuXinXiBase::btn2Click);
    connect(RBtnBqck, &QRadioButton::clicked, this, &TFrmDanJuXinXiBase::RBtnBqckClick);
    connect(RBtnDhkck, &QRadioButton::clicked, this, &TFrmDanJuXinXiBase::RBtnDhkckClick);
}

// The focus leaves the form and the form is hidden while both hints are still there: whatever
// answers the focus moving (a grid hiding the goods hint) may touch them. Then the hints go;
// their destructors save their layouts.
TFrmDanJuXinXiBase::~TFrmDanJuXinXiBase()
{
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    hide();
    // Deleting the frames here, not leaving them to QObject's child cleanup, means they go while
    // this class's members still exist. A deleted child leaves its parent's list, so it is not
    // deleted twice.
    delete WldwSsTs;
    delete SpSsTs;
}

// Must run before FormShow, which uses sName for the ini settings and the line layout file, passes
// the hint names on and calls the two column functions. A kind may leave either function null;
// FormShow then skips it.
void TFrmDanJuXinXiBase::SetDanJuKind(TDanJuKind kind)
{
    const TDanJuKindInfo& k = DanJuKindInfo(kind);
    sName = QString::fromUtf8(k.EntrySName);
    ZbzdSetPro = k.ZbzdSetPro;
    CbzdSetPro = k.CbzdSetPro;
    zTbName = QString::fromUtf8(k.ZTb);
    zStName = QString::fromUtf8(k.ZSt);
    cTbName = QString::fromUtf8(k.CTb);
    cStName = QString::fromUtf8(k.CSt);
    DanJuMuBanName = QString::fromUtf8(k.MuBanLeiXin);
    WldwSsTsSName = QString::fromUtf8(k.WldwSsTsSName);
    SpSsTsSname = QString::fromUtf8(k.SpSsTsSname);
    DjTjQx = k.Qx.TianJia;
    DjXgQx = k.Qx.XiuGai;
    DjShQx = k.Qx.SenHe;
    DjDyQx = k.Qx.DaYin;
    DanJuDaYinClass = QString::fromUtf8(k.PrintClass);
}

// CopyAdd counts as adding: the form is filled from an existing document but saved as a new one
// under a new number.
bool TFrmDanJuXinXiBase::IsAddMode() const
{
    return DanJuXianShiFangShi == DanJuXianShi::Add || DanJuXianShiFangShi == DanJuXianShi::CopyAdd;
}

// While adding, the real serial is unknown until the server returns it from the save, so the SQL
// carries the placeholder. In CopyAdd fLSH still names the source document and must not get into
// that SQL.
QString TFrmDanJuXinXiBase::SaveSerial() const
{
    return IsAddMode() ? PlaceholderLsh : fLSH;
}

// Lets the two adding modes and Modify pass; View or an unset mode gets the message and false.
bool TFrmDanJuXinXiBase::SaveSqlModeOk() const
{
    if (IsAddMode() || DanJuXianShiFangShi == DanJuXianShi::Modify)
        return true;
    ShowInfoBox(QStringLiteral("传入参数错误，无法获得sql！"));
    return false;
}

// No separator is put in, so fConfigPath has to end with one: "D:/zt/" and "CkPddXxSname" give
// "D:/zt/CkPddXxSnamedb2.db". FormShow reads this file and FormClose writes it.
QString TFrmDanJuXinXiBase::LineLayoutFile() const
{
    return fConfigPath + sName + QStringLiteral("db2.db");
}

// ---- showing ----

void TFrmDanJuXinXiBase::FormShow()
{
    TFrmBase::FormShow();
    (IsMdiChild() ? RBtnBqck : RBtnDhkck)->setChecked(true);
    // The kind's own columns come first, then the layout that FormClose saved for them. ChuShiUi
    // runs after both, so it finds the columns ready.
    if (CbzdSetPro)
        CbzdSetPro(Cbzd);
    Cbzd.SetFromFile(LineLayoutFile());
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    ChuShiUi();
    // Without a stored value the box starts checked. In View and Modify it is hidden but may still
    // be checked; afterSave therefore tests the mode as well.
    chkAfterSaveAdd->setChecked(IniReadBool(AfterSaveAddKey, sName, fIniFile, true));

    // The suffix is appended to whatever the title is now, so "X" becomes "X @ 修改"; running this
    // twice on one form would append it twice.
    switch (DanJuXianShiFangShi) {
    case DanJuXianShi::Add:
    case DanJuXianShi::CopyAdd:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 添加"));
        break;
    case DanJuXianShi::View:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 查看"));
        btn1->hide();
        btn3->hide();
        chkAfterSaveAdd->hide();
        // With btn1 and btn3 hidden this button is left for printing: in View mode saveButton
        // skips checks and saving and goes straight to DanJuDaYin.
        btn4->setText(QStringLiteral("打印"));
        SetSelfReadOnly();
        break;
    case DanJuXianShi::Modify:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 修改"));
        chkAfterSaveAdd->hide();
        break;
    default:
        // Returns before the key filter and the timer are started, so nothing is loaded into a
        // form that is about to close.
        ShowInfoBox(QStringLiteral("载入参数选项错误！"));
        closeLater();
        return;
    }
    // Copied after the switch, so the banner shows the mode suffix too.
    lbl1->setText(windowTitle());

    // A hint the kind never shows is left unset: it reads and writes no layout.
    for (TFraShiShiTiShiBase* frame : {static_cast<TFraShiShiTiShiBase*>(WldwSsTs), static_cast<TFraShiShiTiShiBase*>(SpSsTs)}) {
        if (!frame->sName.isEmpty() && frame->ChuShiHua())
            frame->SetUi();
    }
    watchKeys();
    // Loading waits for the event loop, so the form can appear first, and the message boxes of a
    // failed load do not hold up FormShow.
    Timer1.start(1);
}

// Hands over the hint names set by SetDanJuKind. It must run before FormShow's loop over the
// frames, which skips a frame whose name is empty.
bool TFrmDanJuXinXiBase::ChuShiUi()
{
    WldwSsTs->sName = WldwSsTsSName;
    SpSsTs->sName = SpSsTsSname;
    return true;
}

// Add fetches just a number; View and Modify just fill the controls; CopyAdd does both. The number
// comes after the filling, so that it replaces the one copied from the source document.
void TFrmDanJuXinXiBase::Timer1Timer()
{
    Timer1.stop();
    if (DanJuXianShiFangShi != DanJuXianShi::Add && !FillCtrls()) {
        closeLater();
        return;
    }
    if (IsAddMode() && !fetchNewNumber())
        return;
    if (fDjBhEdt)
        fDjBhEdt->setReadOnly(true);
}

// Asks the server for the next number of zStName. An empty answer, or no data module, ends in the
// message and a closing form. Besides the first load, afterSave calls this for the next document.
// The number box is optional.
bool TFrmDanJuXinXiBase::fetchNewNumber()
{
    const QString number = Dm1 ? Dm1->dmGetNewBianHao(zStName) : QString();
    if (number.isEmpty()) {
        ShowInfoBox(NewNumberFailed);
        closeLater();
        return false;
    }
    if (fDjBhEdt)
        fDjBhEdt->setText(number);
    return true;
}

// Queued, so the close happens back in the event loop: the running handler and its
// DisabledWhileWorking finish while the form still exists.
void TFrmDanJuXinXiBase::closeLater()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFrmDanJuXinXiBase::SetSelfReadOnly()
{
    SetAllReadOnly(this);
}

void TFrmDanJuXinXiBase::DelSelfText()
{
    ClearAllTexts(this);
}

// By default a choice is dropped. It is called before the frame hides, so an implementation can
// still read the chosen row from the frame's Cds1.
void TFrmDanJuXinXiBase::ShiShiTiShiSelected(TFraShiShiTiShiBase*) {}

// ---- buttons ----

void TFrmDanJuXinXiBase::btn1Click()
{
    saveButton(TSaveSteps::Save);
}

void TFrmDanJuXinXiBase::btn3Click()
{
    saveButton(TSaveSteps::SaveApprove);
}

void TFrmDanJuXinXiBase::btn4Click()
{
    saveButton(TSaveSteps::SaveApprovePrint);
}

void TFrmDanJuXinXiBase::btn2Click()
{
    reject();
}

// The steps build on each other: SaveApprove saves first, and SaveApprovePrint also approves
// before it prints. A failed check or save leaves the form open with its input. A failed approval
// does not undo the save: the operator is told, printing is skipped and afterSave runs as usual.
// The result of printing has no influence on afterSave.
void TFrmDanJuXinXiBase::saveButton(TSaveSteps steps)
{
    const DisabledWhileWorking disabled(this);
    if (IsViewMode()) {
        // A View form closes after a print that returned true; otherwise it stays open.
        if (steps == TSaveSteps::SaveApprovePrint && DanJuDaYin())
            closeLater();
        return;
    }
    if (!BeforeSaveCheck() || !SaveToDb())
        return;
    if (steps != TSaveSteps::Save) {
        QString ErStr;
        // Approval goes by fLSH, which SaveToDb has just set for a new document.
        if (!DanJuSenHe(ErStr))
            ShowInfoBox(QStringLiteral("单据已保存成功，但审核时失败！如需审核请到单据管理窗口找到本单据进行审核。错误：")
                        + ErStr);
        else if (steps == TSaveSteps::SaveApprovePrint)
            DanJuDaYin();
    }
    afterSave();
}

void TFrmDanJuXinXiBase::afterSave()
{
    // Staying open is for the adding modes. After a CopyAdd the next document starts from cleared
    // controls, not from another copy.
    if (chkAfterSaveAdd->isChecked() && IsAddMode()) {
        // Clearing comes first, since the number box is one of the form's texts; the other way
        // round the new number would be wiped.
        DelSelfText();
        fetchNewNumber();
        return;
    }
    closeLater();
}

// ---- save, approval, printing ----

TCommandInfo TFrmDanJuXinXiBase::SaveCmd() const
{
    // Whatever is not Modify is reported as an addition, and SaveNeedQx picks the right in the
    // same way. Both rely on SaveToDb having turned the other modes away.
    return notice(DanJuXianShiFangShi == DanJuXianShi::Modify ? CmdId::RecordChanged : CmdId::RecordAdded, zStName,
                  CmdFormHwnd);
}

uint8_t TFrmDanJuXinXiBase::SaveNeedQx() const
{
    return DanJuXianShiFangShi == DanJuXianShi::Modify ? DjXgQx : DjTjQx;
}

// Sends the kind's write statements together with the select for the header row. An add goes
// through dmDjbcA, which returns the new serial; a change goes through dmDjBcU with the serial
// already known. On refusal the reason is shown and false keeps the form open for another try.
bool TFrmDanJuXinXiBase::SaveToDb()
{
    if (!IsAddMode() && DanJuXianShiFangShi != DanJuXianShi::Modify)
        return false;
    const Variant ExeSql = SetSaveSql();
    const Variant OpenSql = SetCmdSql();
    QString ReStr;
    bool saved = false;
    if (Dm1 && IsAddMode()) {
        // The serial read in mode 3 stays until the server has given the new one.
        QString lsh;
        saved = Dm1->dmDjbcA(ExeSql, OpenSql, lsh, ReStr, zStName, SaveCmd(), SaveNeedQx());
        if (saved)
            fLSH = lsh;
    } else if (Dm1) {
        saved = Dm1->dmDjBcU(ExeSql, OpenSql, ReStr, fLSH, zStName, SaveCmd(), SaveNeedQx());
    }
    // Without a data module neither branch ran: saved is still false and ReStr empty, so the
    // general failure text appears.
    if (!saved) {
        ShowInfoBox(DanJuSaveRefusalText(ReStr));
        return false;
    }
    ShowInfoBox(QStringLiteral("保存成功！"));
    return true;
}

// Approves the document named by fLSH, so it must have been saved or loaded before. ErStr is
// filled when the approval call fails; with the right missing it stays as the caller passed it.
bool TFrmDanJuXinXiBase::DanJuSenHe(QString& ErStr)
{
    if (!TestRight(DjShQx, TRefusal::Button))
        return false;
    const Variant OpenSql = Variant::arrayOf({DanJuDaYinSql(Zbzd, zStName, fLSH)});
    QString ReStr;
    if (!Dm1 || !Dm1->dmDjsh(DjShQx, ReStr, OpenSql, true, notice(CmdId::RecordChanged, zStName, CmdFormHwnd), zTbName,
                             fLSH)) {
        ErStr = ReStr;
        return false;
    }
    return true;
}

// Prints what the database holds, not what the controls show: the selects go by fLSH, so unsaved
// input does not appear. The line select is added just for kinds that have a line view. The string
// argument is not used here.
bool TFrmDanJuXinXiBase::DanJuDaYin(const QString&)
{
    TDanJuDaYinJob job;
    job.Owner = this;
    job.MuBanLeiXin = DanJuMuBanName;
    job.DjDyQx = DjDyQx;
    job.ZbSql = DanJuDaYinSql(Zbzd, zStName, fLSH);
    if (!cStName.isEmpty())
        job.CbSql = DanJuMingXiDaYinSql(Cbzd, cStName, fLSH);
    job.DanJuDaYinClass = DanJuDaYinClass;
    return DanJuDaYinByJob(job);
}

// The header select also used for printing, but by SaveSerial: in an add it holds the placeholder,
// in a change the real serial.
Variant TFrmDanJuXinXiBase::SetCmdSql()
{
    return Variant::arrayOf({DanJuDaYinSql(Zbzd, zStName, SaveSerial())});
}

// Replaces the content of the shared ClientDataSet1, so a caller has to read its result before the
// next OpenSql.
bool TFrmDanJuXinXiBase::OpenSql(const QString& sql)
{
    return GetSjInto({sql}, {&ClientDataSet1});
}

// Reads the header, and the lines if asked for, of the document named by fLSH or, with that empty,
// by its number fDjbh. False means that a message was shown or the query failed. On success the
// header stands on its row and fLSH is taken from it if it was empty.
bool TFrmDanJuXinXiBase::DuRuDanJu(ds::DataSet& header, ds::DataSet* lines)
{
    QStringList selects{DanJuHeaderSql(Zbzd, zStName, fLSH, fDjbh)};
    // With fLSH empty, the lines are found through a subselect that looks up the serial belonging
    // to fDjbh.
    if (lines) {
        // In their line order: a modify writes a document's lines anew, so the table's own
        // order need not be theirs.
        selects << Cbzd.GetSql() + QStringLiteral(" from ") + cStName
                       + (fLSH.isEmpty() ? QStringLiteral(" where lsh = (select lsh from ") + zStName
                                               + QStringLiteral(" where djbh = ") + QuotedStr(fDjbh) + QLatin1Char(')')
                                         : QStringLiteral(" where lsh = ") + QuotedStr(fLSH))
                       + QStringLiteral(" order by xh");
    }
    // The data sets pair with the selects by position: header first, lines second.
    std::vector<ds::DataSet*> rows{&header};
    if (lines)
        rows.push_back(lines);
    if (!GetSjInto(selects, rows))
        return false;
    // Exactly one header is accepted, so a number that matches two documents is refused just like
    // one that matches none.
    if (header.recordCount() != 1) {
        ShowInfoBox(QStringLiteral("此记录在数据库中不存在！"));
        return false;
    }
    header.first();
    if (fLSH.isEmpty())
        fLSH = FieldText(header, QStringLiteral("lsh"));  // named by number: approval and printing go by the serial
    return true;
}

// ---- what the kinds' headers share ----

bool TFrmDanJuXinXiBase::IsViewMode() const
{
    return DanJuXianShiFangShi == DanJuXianShi::View;
}

// Takes out the blanks inside the number as well as around it and writes the result back: " A 01 "
// becomes "A01", and a number of blanks alone counts as empty. A kind without a number box passes.
bool TFrmDanJuXinXiBase::JianCaBianHao()
{
    if (!fDjBhEdt)
        return true;
    fDjBhEdt->setText(fDjBhEdt->text().remove(QLatin1Char(' ')));
    if (fDjBhEdt->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("单据编号不能为空！"));
        return false;
    }
    return true;
}

bool TFrmDanJuXinXiBase::JianCaJinSouRenBuKong(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId)
{
    if (EdtJinSouRen->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("经手人不能为空！"));
        return false;
    }
    return JianCaJinSouRen(EdtJinSouRen, EdtJinSouRenId);
}

// Wldw comes by value, so the caller's record does not change; the result goes into the id box.
// The typed name decides: a stale id is replaced by the one found for the name. iskh is set so
// that a partner added from here is stored as a customer.
bool TFrmDanJuXinXiBase::JianCaWangLaiDanWeiBuKong(QLineEdit* EdtWangLaiDanWei, QLineEdit* EdtWangLaiDanWeiId,
                                                   TWldwInfo Wldw)
{
    if (EdtWangLaiDanWei->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("往来单位不能为空！"));
        return false;
    }
    Wldw.id = EdtWangLaiDanWeiId->text();
    Wldw.dwmc = EdtWangLaiDanWei->text();
    Wldw.iskh = true;
    if (!JianCaWangLaiDanWei(Wldw, QStringLiteral("往来单位")))
        return false;
    EdtWangLaiDanWeiId->setText(Wldw.id);
    return true;
}

// Name and id are written together from the picked row, so they belong to the same employee. View
// mode or a picker closed without a choice leaves both boxes as they were. The picker has to live
// until its row has been read.
bool TFrmDanJuXinXiBase::XuanZeJinSouRen(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId)
{
    if (IsViewMode())
        return false;
    const auto picker = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(this);
    if (!picker)
        return false;
    EdtJinSouRen->setText(FieldText(picker->ClientDataSetZb, QStringLiteral("ygxm")));
    EdtJinSouRenId->setText(FieldText(picker->ClientDataSetZb, QStringLiteral("ID")));
    return true;
}

// Wldw is overwritten only after a pick; on false it keeps its old content.
bool TFrmDanJuXinXiBase::XuanZeWangLaiDanWei(TWldwInfo& Wldw)
{
    if (IsViewMode())
        return false;
    const auto picker = PickBaseData<TFrmWangLaiDanWeiGuanLi>(this);
    if (!picker)
        return false;
    Wldw = WldwFromRow(picker->ClientDataSetZb);
    return true;
}

// Enter on an empty box opens the picker; with a name in it the focus moves on, and the name is
// checked later by JianCaJinSouRen.
void TFrmDanJuXinXiBase::JinSouRenEnter(QLineEdit* EdtJinSouRen, const std::function<void()>& pick)
{
    if (EdtJinSouRen->text().isEmpty())
        pick();
    else
        focusNextChild();
}

// Enter in the partner box has three outcomes. An empty box opens the picker. With the hint
// showing rows, the current one is taken, whole through `take` or by name alone without it, and
// the focus moves on. Otherwise the typed text stays and the focus moves on.
void TFrmDanJuXinXiBase::WangLaiDanWeiEnter(QLineEdit* EdtWangLaiDanWei, const std::function<void()>& pick,
                                            const std::function<void(const TWldwInfo&)>& take)
{
    if (EdtWangLaiDanWei->text().isEmpty()) {
        WldwSsTs->hide();
        pick();
        return;
    }
    if (WldwSsTs->isVisible() && !WldwSsTs->Cds1.isEmpty()) {
        const TWldwInfo hint = WldwFromRow(WldwSsTs->Cds1);
        if (take)
            take(hint);
        else
            EdtWangLaiDanWei->setText(hint.dwmc);
    }
    WldwSsTs->hide();
    // focusNextChild counts from the focused widget, so the focus is first put back on the box in
    // case taking or hiding moved it.
    EdtWangLaiDanWei->setFocus();
    focusNextChild();
}

void TFrmDanJuXinXiBase::GridColumnSetup(TMyStringGrid2* grid, TCols_qv& cols, bool& selectCellAttached,
                                         const std::function<void()>& emptied)
{
    if (AskYesNo(QStringLiteral("注意，执行此操作，将会清空表格内的数据！！！")) == IDNO)
        return;
    // The widths and order the operator has set in the grid are read back first, so the dialog
    // starts from what is on screen.
    cols.SetColSortAndWidthFromStrGrd(grid);
    // The flag stays false while the dialog is open and the grid is rebuilt. Reattach sets it to
    // true on each return below and, being declared before the dialog, after that is destroyed.
    selectCellAttached = false;
    struct Reattach {
        bool& attached;
        ~Reattach() { attached = true; }
    } reattach{selectCellAttached};
    TFrmColInfoSet dialog(this);
    dialog.Lbzd = &cols;
    dialog.ShowType = Tx;
    dialog.exec();
    // Closed without saving, the grid keeps its rows despite the warning given before.
    if (!dialog.HasSave)
        return;
    grid->DelContent();
    if (emptied)
        emptied();
    cols.FillStrGrdCol(grid);
}

// ---- master data added on the fly ----

bool TFrmDanJuXinXiBase::JianCaJinSouRen(QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenId)
{
    // Looks the employee up by exact name. A single row supplies the id; otherwise the operator
    // may have the name added. Answering no returns false, which stops a save that depends on this
    // check.
    const QString name = EdtJinSouRen->text();
    const QString select = QStringLiteral("select id, ygxm from ygzl where ygxm = ") + QuotedStr(name);
    if (!OpenSql(select)) {
        ShowInfoBox(QStringLiteral("检查经手人资料情况失败！"));
        return false;
    }
    if (ClientDataSet1.recordCount() == 1) {
        ClientDataSet1.first();
        EdtJinSouRenId->setText(ClientDataSet1.fieldByName(QStringLiteral("id")).asString());
        return true;
    }
    if (AskYesNo(QStringLiteral("经手人在员工资料中并不存在，需要加入吗？")) == IDNO)
        return false;
    // The id is made on the client, so after the insert it goes into the box without another
    // query.
    const QString id = NewTimeKey15();
    const QString insert =
        QStringLiteral("insert into ygzl(id, ygxm) values (") + QuotedStr(id) + QLatin1Char(',') + QuotedStr(name) + QLatin1Char(')');
    QString ReStr;
    if (!Dm1 || !Dm1->dmExcSql(Variant::arrayOf({insert}), Variant::arrayOf({select}), ReStr,
                               notice(CmdId::RecordAdded, QStringLiteral("ygzl"), 0), 96)) {
        ShowInfoBox(QStringLiteral("添加员工资料失败！") + ReStr);
        return false;
    }
    EdtJinSouRenId->setText(id);
    return true;
}

// LeiXin is used just for wording the messages: "承运单位" gives "检查承运单位资料情况失败！". The lookup goes by
// dwmc alone. Wldw.id is set from the row found or from the record added; on false it is
// unchanged.
bool TFrmDanJuXinXiBase::JianCaWangLaiDanWei(TWldwInfo& Wldw, const QString& LeiXin)
{
    const QString select = QStringLiteral("select id, dwmc from wldwzl where dwmc = ") + QuotedStr(Wldw.dwmc);
    if (!OpenSql(select)) {
        ShowInfoBox(QStringLiteral("检查") + LeiXin + QStringLiteral("资料情况失败！"));
        return false;
    }
    if (ClientDataSet1.recordCount() == 1) {
        ClientDataSet1.first();
        Wldw.id = ClientDataSet1.fieldByName(QStringLiteral("ID")).asString();
        return true;
    }
    if (AskYesNo(QStringLiteral("当前") + LeiXin + QStringLiteral("在资料中并不存在，需要加入吗？")) == IDNO)
        return false;
    const QString id = NewTimeKey15();
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const QString insert = QStringLiteral("insert into wldwzl(id, dwmc, lxr, lxdh, lxdz, iskh, isgys, iswlgs) values (")
                           + QuotedStr(id) + QLatin1Char(',') + QuotedStr(Wldw.dwmc) + QLatin1Char(',')
                           + QuotedStr(Wldw.lxr) + QLatin1Char(',') + QuotedStr(Wldw.lxdh) + QLatin1Char(',')
                           + QuotedStr(Wldw.lxdz) + QLatin1Char(',') + flag(Wldw.iskh) + QLatin1Char(',')
                           + flag(Wldw.isgys) + QLatin1Char(',') + flag(Wldw.iswlgs) + QLatin1Char(')');
    QString ReStr;
    if (!Dm1 || !Dm1->dmExcSql(Variant::arrayOf({insert}), Variant::arrayOf({select}), ReStr,
                               notice(CmdId::RecordAdded, QStringLiteral("wldwzl"), 0), 90)) {
        ShowInfoBox(QStringLiteral("添加") + LeiXin + QStringLiteral("资料失败！") + ReStr);
        return false;
    }
    Wldw.id = id;
    return true;
}

// Checks the filled rows in turn and collects one goods id for each. Rows with a blank name are
// skipped and add nothing, so an index is not a row number: with rows 1 and 3 filled, SpIds[1]
// belongs to row 3. The first refusal ends the check with SpIds partly filled, and goods added for
// earlier rows stay in the database.
bool TFrmDanJuXinXiBase::JianCaSangPin(TMyStringGrid2* Grid, TStrArr_qv& SpIds)
{
    SpIds.clear();
    const QString NameCol = QStringLiteral("商品名称");
    const QString ModelCol = QStringLiteral("型号规格");
    const QString UnitCol = QStringLiteral("单位");
    // A stock count is judged by its difference column 损溢数量, the other kinds by 数量. Just zero is
    // refused; negative values pass.
    const bool stockCount = sName == QLatin1String("CkPddXxSname");
    bool anyFilled = false;
    // Row 0 holds the column captions.
    for (int row = 1; row < Grid->RowCount(); ++row) {
        const QString name = Grid->GetCellValue(NameCol, row);
        if (name.trimmed().isEmpty())
            continue;
        anyFilled = true;
        const QString model = Grid->GetCellValue(ModelCol, row);
        const QString unit = Grid->GetCellValue(UnitCol, row);
        const QString rowText = QString::number(row);

        if (!stockCount && Grid->GetCellValue(QStringLiteral("数量"), row, Currency()) == Currency()) {
            ShowInfoBox(QStringLiteral("第") + rowText + QStringLiteral("行商品数量不能为0!"));
            return false;
        }
        if (stockCount && Grid->GetCellValue(QStringLiteral("损溢数量"), row, Currency()) == Currency()) {
            ShowInfoBox(QStringLiteral("第") + rowText + QStringLiteral("行商品损溢数量为0，不需要加入盘点!"));
            return false;
        }

        const QString select = QStringLiteral("select id, spmc, xhgg, dw from spzl where spmc = ") + QuotedStr(name)
                               + QStringLiteral(" and xhgg = ") + QuotedStr(model);
        // The largest id is read again for each row because the row before may have added goods:
        // with 41 as the largest, one new row gets 42 and the next new one sees 42 and gets 43.
        ds::DataSet goods;
        ds::DataSet maxId;
        if (!GetSjInto({select, MaxNumericSpIdSql}, {&goods, &maxId})) {
            ShowInfoBox(QStringLiteral("检查商品资料情况时失败！"));
            return false;
        }
        const QString goodsText = QStringLiteral("商品：\n") + name + QLatin1Char('/') + model + QLatin1Char('\n');
        // Goods are matched by name and model. A different unit brings up a note, but the row
        // still takes the id found.
        if (goods.recordCount() == 1) {
            goods.first();
            if (goods.fieldByName(QStringLiteral("dw")).asString() != unit)
                ShowInfoBox(goodsText + QStringLiteral("计量单位错误，将自动使用正确的计量单位！"));
            SpIds << goods.fieldByName(QStringLiteral("id")).asString();
            continue;
        }
        if (AskYesNo(goodsText + QStringLiteral("在商品资料中不存在，要增加该商品吗？")) == IDNO)
            return false;
        QString largest;
        if (maxId.recordCount() == 1 && maxId.fieldCount() == 1) {
            maxId.first();
            // max() over no matching rows still returns one row, holding NULL. `largest` then
            // stays empty and NextSpId turns to a time key.
            if (!isNull(maxId.value(0)))
                largest = maxId.fieldByName(maxId.field(0).name).asString();
        }
        const QString id = NextSpId(largest);
        const QString insert = QStringLiteral("insert into spzl(id, spmc, xhgg, dw) values (") + QuotedStr(id)
                               + QLatin1Char(',') + QuotedStr(name) + QLatin1Char(',') + QuotedStr(model)
                               + QLatin1Char(',') + QuotedStr(unit) + QLatin1Char(')');
        QString ReStr;
        if (!Dm1->dmExcSql(Variant::arrayOf({insert}),
                           Variant::arrayOf({QStringLiteral("select * from spzl where id = ") + QuotedStr(id)}), ReStr,
                           notice(CmdId::RecordAdded, QStringLiteral("spzl"), 0), 84)) {
            ShowInfoBox(QStringLiteral("添加商品资料失败！") + ReStr);
            return false;
        }
        SpIds << id;
    }
    // Reached when no row was refused, so a grid with nothing but blank names is caught here.
    if (!anyFilled) {
        ShowInfoBox(QStringLiteral("至少有一个商品条目！"));
        return false;
    }
    return true;
}

// ---- hints ----

void TFrmDanJuXinXiBase::PostHintMessage(int message)
{
    // Queued, so the hint looks at text and focus after the current event has been dealt with.
    // Other message values are ignored.
    if (message == wmGoodsHint)
        QMetaObject::invokeMethod(this, &TFrmDanJuXinXiBase::CuLiStrGrdSangPinShiShiTiShi, Qt::QueuedConnection);
    else if (message == wmPartnerHint)
        QMetaObject::invokeMethod(this, &TFrmDanJuXinXiBase::CuLiStrGrdWangLaiDanWeiShiShiTiShi, Qt::QueuedConnection);
}

void TFrmDanJuXinXiBase::CuLiStrGrdSangPinShiShiTiShi()
{
    // No hint is worked out when the setting is off or the document is just being viewed.
    if (!XtszInfo.QiYonShiShiTiShi || IsViewMode())
        return;
    QString text;
    int left = 0, top = 0, width = 0;
    const bool wanted = GetGrpSangPinNeedTiShi(text, left, top, width);
    hintCycle(SpSsTs, wanted, text, left, top, width);
}

void TFrmDanJuXinXiBase::CuLiStrGrdWangLaiDanWeiShiShiTiShi()
{
    if (!XtszInfo.QiYonShiShiTiShi || IsViewMode())
        return;
    QString text;
    int left = 0, top = 0, width = 0;
    const bool wanted = GetGrpWangLaiDanWeiNeedTiShi(text, left, top, width);
    hintCycle(WldwSsTs, wanted, text, left, top, width);
}

// Wants a hint while the box has the focus and holds more than blanks, and puts it at the box's
// lower left corner in form coordinates: a box at (100, 60) with a height of 24 gives left 100 and
// top 84. On false the output values are left alone.
bool TFrmDanJuXinXiBase::PartnerHintUnder(QLineEdit* edit, int width, QString& Str1, int& vLeft, int& vTop,
                                          int& vWidth)
{
    const QString text = edit->text().trimmed();
    if (!edit->hasFocus() || text.isEmpty())
        return false;
    Str1 = text;
    const QPoint corner = edit->mapTo(this, QPoint(0, edit->height()));
    vLeft = corner.x();
    vTop = corner.y();
    vWidth = width;
    WldwSsTs->setOwnered(edit);
    return true;
}

// Shows the frame in its place before asking it for rows matching the text, and hides it when
// there is nothing to look for. The frame keeps its own height.
void TFrmDanJuXinXiBase::hintCycle(TFraShiShiTiShiBase* frame, bool wanted, const QString& text, int left, int top,
                                   int width)
{
    if (!wanted || text.trimmed().isEmpty()) {
        frame->hide();
        return;
    }
    frame->setGeometry(left, top, width, frame->height());
    SetVisibleTrue(frame);
    frame->ShiShiTiShi(text);
}

void TFrmDanJuXinXiBase::SetVisibleTrue(TFraShiShiTiShiBase* Grpt)
{
    // At most one hint may be visible: handleKey sends keys to the partner hint first, so with
    // both showing, the goods hint would get none.
    TFraShiShiTiShiBase* other = Grpt == SpSsTs ? static_cast<TFraShiShiTiShiBase*>(WldwSsTs) : SpSsTs;
    other->hide();
    Grpt->show();
    Grpt->raise();
}

// Puts the goods hint below the current row, right of the fixed first column. Say the grid starts
// at y 100, the row's top is at 100, the row height is 25 and hint and form are 200 and 400 high:
// below would be 225, ending at 425, past the form. So top becomes 225 - 200 - 25 = 0, and the
// hint ends at 200, where the row begins.
void TFrmDanJuXinXiBase::SpTiShiWeiZhi(TMyStringGrid2* grid, int& vLeft, int& vTop, int& vWidth)
{
    const QPoint origin = grid->mapTo(this, QPoint(0, 0));
    vLeft = origin.x() + grid->ColWidths(0);
    vWidth = grid->width() - vLeft;
    vTop = origin.y() + grid->CellRect(1, grid->Row()).top() + TMyStringGrid2::DefaultRowHeight;
    if (height() < vTop + SpSsTs->height())
        vTop = vTop - SpSsTs->height() - TMyStringGrid2::DefaultRowHeight;
    SpSsTs->setOwnered(grid);
}

// Copies the hint's current row into a grid row. A grid column's caption is looked up among the
// hint's columns, and that column's database field gives the value. Columns without a match keep
// their content, and column 0 is left out.
void TFrmDanJuXinXiBase::FillRowFromSpTiShi(TMyStringGrid2* Grid, int row)
{
    ds::DataSet& hint = SpSsTs->Cds1;
    if (hint.isEmpty())
        return;
    for (int col = 1; col < Grid->ColCount(); ++col) {
        const int c = SpSsTs->Lbzd.IndexOfCxXsm(Grid->Cells(col, 0));
        if (c < 0)
            continue;
        const int field = hint.fieldIndex(SpSsTs->Lbzd.ColInfos[size_t(c)].DbZdm);
        if (field >= 0)
            Grid->setCells(col, row, hint.fieldByName(hint.field(field).name).displayText());
    }
}

// ---- keys ----

void TFrmDanJuXinXiBase::watchKeys()
{
    // The form previews every key of its own window, grid editors made later included.
    qApp->removeEventFilter(this);
    // On the application object the filter sees events of other windows too; eventFilter sorts
    // those out, and FormClose removes it.
    qApp->installEventFilter(this);
}

// Passes on key presses whose widget lies in this form's window, as long as the form is enabled. A
// true result swallows the key before the widget sees it.
bool TFrmDanJuXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this && isEnabled())
            return handleKey(widget, static_cast<QKeyEvent*>(event)->key());
    }
    return TFrmBase::eventFilter(watched, event);
}

bool TFrmDanJuXinXiBase::handleKey(QWidget* widget, int key)
{
    TFraShiShiTiShiBase* visible = WldwSsTs->isVisible() ? static_cast<TFraShiShiTiShiBase*>(WldwSsTs)
                                   : SpSsTs->isVisible() ? static_cast<TFraShiShiTiShiBase*>(SpSsTs)
                                                         : nullptr;
    // Up and Down move the row in a visible hint and are swallowed even when there is none.
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (visible)
            key == Qt::Key_Up ? visible->prior() : visible->Next();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (visible) {
        ShiShiTiShiSelected(visible);
        visible->hide();
        return true;
    }
    // An Enter that the control it was meant for passed on to its parents: it stops at the form,
    // so that it presses no default button, and moves nothing.
    const QWidget* focus = QApplication::focusWidget();
    // Example: an editor inside a grid ignores Enter, and Qt offers it to the grid next. The grid
    // is an ancestor of the focus, so false lets the key travel on; at the form itself, true ends
    // it.
    if (widget == this || (focus && widget != focus && widget->isAncestorOf(focus)))
        return widget == this;
    // The tag may sit on the widget or on a parent below the form, so tagging a grid also covers
    // the editors it creates.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (Tag(w) == OwnEnterTag)
            return false;
    }
    if (qobject_cast<QAbstractButton*>(widget))
        return false;  // a focused button keeps Enter for its click
    // For the remaining controls Enter acts like Tab.
    focusNextChild();
    return true;
}

// ---- next start and closing ----

void TFrmDanJuXinXiBase::writeShowModal()
{
    // OpenDanJuXinXi reads this value for the next start under open.SName, so that name has to
    // equal the kind's sName.
    WriteDanJuSetting([this] { IniWriteBool(ShowModalKey, sName, RBtnDhkck->isChecked(), fIniFile); });
}

void TFrmDanJuXinXiBase::RBtnBqckClick()
{
    writeShowModal();
}

void TFrmDanJuXinXiBase::RBtnDhkckClick()
{
    writeShowModal();
}

void TFrmDanJuXinXiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    qApp->removeEventFilter(this);
    // Where the box was hidden, it still holds the value FormShow read, so the stored choice is
    // written back unchanged.
    WriteDanJuSetting([this] { IniWriteBool(AfterSaveAddKey, sName, chkAfterSaveAdd->isChecked(), fIniFile); });
    // FormShow set the radio buttons from the way the form was really opened, so without a click
    // that way is what gets stored.
    writeShowModal();
    // A form whose columns were never set up must not overwrite the saved layout with an empty
    // one.
    if (Cbzd.ColCount() > 0)
        WriteDanJuSetting([this] { Cbzd.SaveToFile(LineLayoutFile()); });
}

// ---- creators ----

bool OpenDanJuXinXi(QWidget* creator, uint32_t creatorHwnd, const TDanJuXinXiOpen& open)
{
    // A NeedQx of 0 means that opening needs no right.
    if (open.NeedQx != 0 && !TestRight(open.NeedQx, TRefusal::Button))
        return false;
    const bool iniModal = IniReadBool(ShowModalKey, open.SName, ZtInfo.IniFile, true);
    // A tab needs the main window as its host; without one the form opens as a dialog whatever the
    // setting says.
    const bool modal = open.ForceModal || iniModal || !FrmZuCuangKou;
    TFrmDanJuXinXiBase* form = open.Class.New(modal ? creator : FrmZuCuangKou);
    if (!form)
        return false;
    // These must be set before the form is shown: FormShow and the timer branch on the mode, and
    // loading looks for the serial. ChuShiZhi comes last, so it can use them.
    form->DanJuXianShiFangShi = open.Mode;
    form->fLSH = open.Lsh;
    form->CmdFormHwnd = creatorHwnd;
    form->fIsShowModal = modal;
    form->ChuShiZhi();
    // As a tab the form belongs to the main window and outlives this call. True therefore says
    // that it was opened, not that anything was saved.
    if (!modal) {
        form->ShowAsMdiChild();
        return true;
    }
    // exec() returns when the dialog is closed; the pointer then destroys it at the end of this
    // function instead of leaving it to the creator.
    const std::unique_ptr<TFrmDanJuXinXiBase> owned(form);
    if (open.HideGrp1)
        form->grp1->hide();
    form->exec();
    // Closing the dialog stored "modal" as the next start, though the operator had no choice with
    // grp1 hidden. The value read at the beginning is put back: if it was false, FormClose wrote
    // true and this restores false.
    if (open.HideGrp1)
        WriteDanJuSetting([&] { IniWriteBool(ShowModalKey, open.SName, iniModal, ZtInfo.IniFile); });
    return true;
}
