/*
 * Carries an entry form for one basic-data record from showing to saving, while the kind's own
 * form supplies the controls and statements. FormShow prepares the title and buttons for the mode
 * and starts tmr1, whose handler fills the controls through FillCtrls unless a blank record is
 * being added. btn1Click checks the input and calls SaveToDb, which collects the statements and
 * sends them with the command and permission that fit the mode. DanJuXianShiFangShi steers these
 * steps and IDValue ties reading, saving and the follow-up select to one record, so the caller
 * sets both before the form is shown. The remaining methods are building blocks for a kind's
 * controls, texts and SQL.
 */
#include "client/basedata/JiBenZiLiaoXinXiBase.h"

#include "client/basedata/CategoryAdd.h"
#include "client/basedata/FenLeiXuanZe.h"
#include "client/basedata/PlainMessage.h"
#include "client/basedata/TitlePanel.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/FormSweeps.h"
#include "common/IniHelpers.h"
#include "common/PermissionNames.h"
#include "common/TextHelpers.h"
#include "common/TimeKeys.h"
#include "platform/dataset/XmlPacket.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Three separate codes tell the failures apart in the log: the option could not be written, a
// field could not be copied into the controls, or the server's packet could not be read.
constexpr qint64 OptionWriteFailedCode = 201010081012;
constexpr qint64 RecordCopyFailedCode = 201010080849;
constexpr qint64 RecordUnreadableCode = 201010080850;

const QString AfterSaveAddKey = QStringLiteral("chkAfterSaveAdd");

} // namespace

QString SaveRefusalText(const QString& ReStr)
{
    // A reply naming a foreign key is blamed on the category, and one naming a primary or unique
    // key on a duplicate record. Any other reply is shown in its lower-cased form.
    const QString text = ReStr.toLower();
    if (text.contains(QLatin1String("foreign key"), Qt::CaseInsensitive))
        return QStringLiteral("所属分类不存在！");
    if (text.contains(QLatin1String("primary or unique key"), Qt::CaseInsensitive))
        return QStringLiteral("数据库中已存在相同记录！");
    return QStringLiteral("保存到数据库失败！a") + text;
}

TFrmJiBenZiLiaoXinXiBase::TFrmJiBenZiLiaoXinXiBase(QWidget* owner) : TFrmBase(owner)
{
    setObjectName(QStringLiteral("FrmJiBenZiLiaoXinXiBase"));
    setWindowTitle(QStringLiteral("基本资料信息基础窗口"));
    SetBorderStyle(TBorderStyle::Dialog);
    fIniFile = ZtInfo.IniFile;
    fConfigPath = ZtInfo.Path;

    auto* title = new TTitlePanel(windowTitle(), this, 20);
    title->setObjectName(QStringLiteral("pnl1"));
    title->Row()->setContentsMargins(12, 8, 12, 8);
    pnl1 = title;
    lbl1 = title->Caption();
    lbl1->setObjectName(QStringLiteral("lbl1"));

    pnl3 = new QFrame(this);
    pnl3->setObjectName(QStringLiteral("pnl3"));

    pnl2 = new QFrame(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFrameShape(QFrame::StyledPanel);
    chkAfterSaveAdd = new QCheckBox(QStringLiteral("保存后不关闭继续添加新记录"), pnl2);
    chkAfterSaveAdd->setObjectName(QStringLiteral("chkAfterSaveAdd"));
    btn1 = new QPushButton(QStringLiteral("保存"), pnl2);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), pnl2);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* bottomLayout = new QHBoxLayout(pnl2);
    bottomLayout->setContentsMargins(12, 6, 12, 6);
    bottomLayout->addWidget(chkAfterSaveAdd);
    bottomLayout->addStretch();
    bottomLayout->addWidget(btn1);
    bottomLayout->addWidget(btn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnl1);
    // The middle panel takes all spare height; AddEdit and AddLbControls put the kind's controls
    // there.
    layout->addWidget(pnl3, 1);
    layout->addWidget(pnl2);

    resize(693, 441);

    // Fires once per start, so one showing of the form fills the controls once.
    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmJiBenZiLiaoXinXiBase::tmr1Timer);
    connect(btn1, &QPushButton::clicked, this, &TFrmJiBenZiLiaoXinXiBase::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmJiBenZiLiaoXinXiBase::btn2Click);
}

TFrmJiBenZiLiaoXinXiBase::~TFrmJiBenZiLiaoXinXiBase() = default;

bool TFrmJiBenZiLiaoXinXiBase::IsAddMode() const
{
    // Copy-add counts as adding: it reads an existing record but saves a new one.
    return DanJuXianShiFangShi == XianShiFangShi::Add || DanJuXianShiFangShi == XianShiFangShi::CopyAdd;
}

void TFrmJiBenZiLiaoXinXiBase::FormShow()
{
    TFrmBase::FormShow();
    // SavedRowSql takes its select list from Lbzd, so the column set has to be filled before the
    // first save.
    if (LbzdSetPro)
        LbzdSetPro(Lbzd);
    // Kept under the form's own section sName; it starts checked when nothing has been stored yet.
    chkAfterSaveAdd->setChecked(IniReadBool(AfterSaveAddKey, sName, fIniFile, true));
    // Covers only the controls that exist by now; one created later would not pass its Enter key
    // through eventFilter.
    watchEnterKeys();

    switch (DanJuXianShiFangShi) {
    case XianShiFangShi::Add:
    case XianShiFangShi::CopyAdd:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 添加"));
        break;
    case XianShiFangShi::View:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 查看"));
        btn1->hide();
        chkAfterSaveAdd->hide();
        SetSelfReadOnly();
        break;
    case XianShiFangShi::Modify:
        setWindowTitle(windowTitle() + QStringLiteral(" @ 修改"));
        chkAfterSaveAdd->hide();
        break;
    default:
        ShowInfoBox(QStringLiteral("载入参数选项错误！"));
        // Queued because the form is still being shown; the close runs once control is back in the
        // event loop. The return leaves the timer unstarted, so nothing is loaded.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // The record is read from the event loop instead of inside the show handling.
    tmr1.start(1);
}

void TFrmJiBenZiLiaoXinXiBase::tmr1Timer()
{
    tmr1.stop();
    // Only a blank add has nothing to read. Copy-add, view and modify need the record, and the
    // form closes if it cannot be filled.
    if (DanJuXianShiFangShi != XianShiFangShi::Add && !FillCtrls()) {
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    // Set last, so the caption includes the mode suffix FormShow added to the window title.
    lbl1->setText(windowTitle());
}

void TFrmJiBenZiLiaoXinXiBase::btn1Click()
{
    if (!BeforeSaveCheck())
        return;
    if (!SaveToDb())
        return;
    ShowPlainMessage(QStringLiteral("保存成功！"));
    // The mode must be tested too: in modify mode the box is hidden but may still be checked from
    // the stored option. Staying open clears the texts for the next record, while accept ends the
    // exec call in the list.
    if (chkAfterSaveAdd->isChecked() && IsAddMode())
        DelSelfText();
    else
        accept();
}

void TFrmJiBenZiLiaoXinXiBase::btn2Click()
{
    reject();
}

TCommandInfo TFrmJiBenZiLiaoXinXiBase::SaveCmd() const
{
    TCommandInfo Cmd;
    // Par1 is the name the lists compare in ExecuteCmd. The handle is that of the list that opened
    // this form, because the list, not this form, handles the notice.
    Cmd.MessageID = DanJuXianShiFangShi == XianShiFangShi::Modify ? CmdId::RecordChanged : CmdId::RecordAdded;
    Cmd.Par1 = ZlSt;
    Cmd.CtrlFormHandle = CmdFormHwnd;
    return Cmd;
}

uint8_t TFrmJiBenZiLiaoXinXiBase::SaveNeedQx() const
{
    // Matches the right the list tested before it opened the form, so the server call asks for the
    // same one.
    return DanJuXianShiFangShi == XianShiFangShi::Modify ? ZlXgQx : ZlTjQx;
}

bool TFrmJiBenZiLiaoXinXiBase::SaveToDb()
{
    Variant ExeSql = Variant::array(1);
    Variant OpenSql = Variant::array(1);
    SetSaveSql(ExeSql);  // first: in modes 2 and 3 it makes the IDValue the select below reads
    SetCmdSql(OpenSql);
    QString ReStr;
    if (!Dm1) {
        ShowInfoBox(SaveRefusalText(QStringLiteral("没有连接到服务器")));
        return false;
    }
    // Both statements go in one call: the first writes the record, the second reads the saved row
    // that the lists' notice handlers load.
    if (Dm1->dmExcSql(ExeSql, OpenSql, ReStr, SaveCmd(), SaveNeedQx()))
        return true;
    ShowInfoBox(SaveRefusalText(ReStr));
    return false;
}

void TFrmJiBenZiLiaoXinXiBase::SetSelfReadOnly()
{
    SetAllReadOnly(this);
}

void TFrmJiBenZiLiaoXinXiBase::DelSelfText()
{
    ClearAllTexts(this);
}

void TFrmJiBenZiLiaoXinXiBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    // Remembered per kind, also in the modes that hide the box (it then keeps what was read).
    try {
        IniWriteBool(AfterSaveAddKey, sName, chkAfterSaveAdd->isChecked(), fIniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, OptionWriteFailedCode);
    }
}

void TFrmJiBenZiLiaoXinXiBase::watchEnterKeys()
{
    // findChildren also returns nested controls. Installing the same filter again only moves it to
    // the front, so a second showing does not handle a key twice.
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets)
        w->installEventFilter(this);
}

bool TFrmJiBenZiLiaoXinXiBase::EnterPressed(QWidget* widget)
{
    // True means Enter was used up and the focus stays put. In view mode Enter only moves on, so
    // it cannot start a save. With no SaveOnEnterEdit set, no control matches.
    if (widget != SaveOnEnterEdit || DanJuXianShiFangShi == XianShiFangShi::View)
        return false;
    btn1Click();
    return true;
}

bool TFrmJiBenZiLiaoXinXiBase::eventFilter(QObject* watched, QEvent* event)
{
    // Enter moves to the next control, as Tab does; a push button keeps Enter for its click.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key_Return is the main key and Key_Enter the one on the number pad. The window test
        // leaves out children that are windows of their own.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && widget && widget->window() == this
            && !qobject_cast<QPushButton*>(widget)) {
            if (!EnterPressed(widget))
                QMetaObject::invokeMethod(this, [this] { focusNextChild(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TFrmBase::eventFilter(watched, event);
}

// Takes the label's column plus span columns after it: column 2 with span 3 puts the label in 2
// and the edit in 3 to 5. A maxLength of 0 keeps Qt's own limit.
QLineEdit* TFrmJiBenZiLiaoXinXiBase::AddEdit(QGridLayout* grid, int row, int column, const QString& label,
                                            const char* name, int maxLength, int span)
{
    auto* caption = new QLabel(label, pnl3);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(pnl3);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row, column + 1, 1, span);
    return edit;
}

void TFrmJiBenZiLiaoXinXiBase::AddLbControls(QGridLayout* grid, int row, int span)
{
    EdtLbPath = AddEdit(grid, row, 0, QStringLiteral("类别"), "EdtLbPath", 0, span);
    EdtLbPath->setReadOnly(true);
    // Without focus the path edit is skipped by Tab and by the Enter handling; it changes only
    // through ShowCurentLb and btn3Click.
    EdtLbPath->setFocusPolicy(Qt::NoFocus);
    btn3 = new QPushButton(QStringLiteral(">>"), pnl3);
    btn3->setObjectName(QStringLiteral("btn3"));
    btn3->setFixedWidth(40);
    // The edit fills columns 1 to span, so the button stands right behind it: with span 3, in
    // column 4.
    grid->addWidget(btn3, row, 1 + span);
    // Holds the category key behind the visible path. LbbhSql saves this key, so the two edits
    // must be changed together.
    edtLbbh = new QLineEdit(pnl3);
    edtLbbh->setObjectName(QStringLiteral("edtLbbh"));
    edtLbbh->hide();
    connect(btn3, &QPushButton::clicked, this, &TFrmJiBenZiLiaoXinXiBase::btn3Click);
}

void TFrmJiBenZiLiaoXinXiBase::ShowCurentLb()
{
    // Needs the edits made by AddLbControls, so it may run only after that.
    EdtLbPath->setText(CurentLbPath);
    edtLbbh->setText(CurentLbbh);
}

void TFrmJiBenZiLiaoXinXiBase::btn3Click()
{
    TfrmFenLeiXuanZe picker(this);
    picker.FlTb = FlTb;
    picker.SelectedFenLei = edtLbbh->text();
    picker.FlTjQx = FlTjQx;
    picker.exec();
    // Leaving the picker without a choice keeps both the old path and the old key.
    if (!picker.HadSelected)
        return;
    // Path and key are copied out while the picker still exists; the node is not kept beyond this
    // call.
    QTreeWidgetItem* node = picker.SelectedNode();
    EdtLbPath->setText(NodePath(node));
    edtLbbh->setText(FenLeiKey(node));
}

bool TFrmJiBenZiLiaoXinXiBase::ReadRecord(const QString& procedure)
{
    const QString sql = QStringLiteral("select * from ") + procedure + QLatin1Char('(') + QuotedStr(IDValue)
        + QLatin1Char(',') + QuotedStr(FenLeiTopText) + QLatin1Char(')');
    Variant data;
    // Without a connection or after a failed read it returns false and shows no message from here.
    if (!Dm1 || !Dm1->dmGetSj2(Variant::arrayOf({sql}), data, NoPermissionNeeded))
        return false;
    QString error;
    // The tests run left to right, so element 0 is touched only once the reply is known to be an
    // array that has one.
    if (!data.isArray() || data.size() < 1 || !ds::loadXmlPacket(ClientDataSet1, data.at(0).toString(), &error)) {
        ShowErrorBox(QStringLiteral("数据读取错误!"), error, AppInfo.LogFile, RecordUnreadableCode);
        return false;
    }
    // Anything but exactly one row is refused, so the controls are never filled from an arbitrary
    // row.
    if (ClientDataSet1.recordCount() != 1) {
        ShowInfoBox(QStringLiteral("此记录在数据库中不存在！"));
        return false;
    }
    ClientDataSet1.first();
    return true;
}

bool TFrmJiBenZiLiaoXinXiBase::FillFromRecord(const QString& procedure, const std::function<void()>& copy)
{
    if (!ReadRecord(procedure))
        return false;
    // The copy callback runs only with the record loaded. An exception from it is shown and turned
    // into false, so a FillCtrls that passes the result on makes tmr1Timer close the form.
    try {
        copy();
    } catch (const std::exception& e) {
        ShowReadError(e);
        return false;
    }
    return true;
}

void TFrmJiBenZiLiaoXinXiBase::SetTexts(std::initializer_list<std::pair<QLineEdit*, const char*>> edits)
{
    for (const auto& [edit, field] : edits)
        edit->setText(FieldText(field));
}

bool TFrmJiBenZiLiaoXinXiBase::TrimAndRequire(const QLineEdit* required, const QString& emptyText, QWidget* next)
{
    // Trims the whole form first, so a required field holding only spaces counts as empty and the
    // saved texts carry no outer blanks.
    TrimAllTexts(this);
    if (required->text().isEmpty()) {
        ShowInfoBox(emptyText);
        return false;
    }
    next->setFocus();
    return true;
}

void TFrmJiBenZiLiaoXinXiBase::SetRecordSaveSql(Variant& ExeSql, const QString& insertHead,
                                                const QList<TSaveValue>& values)
{
    if (IsAddMode()) {
        // A new key is made on each save, also when a failed one is tried again. It is kept in
        // IDValue because SavedRowSql selects the row by it.
        IDValue = NewTimeKey17();
        QStringList sql{QuotedStr(IDValue)};
        for (const TSaveValue& value : values)
            sql << value.sql;
        // insertHead must end with the opening bracket of the values, and its columns must be id
        // followed by the given values in order. With key K and one value 'x' the statement ends
        // in 'K','x'). Each value's sql goes in as it stands, so it must already be quoted.
        ExeSql[0] = insertHead + sql.join(QLatin1Char(',')) + QLatin1Char(')');
    } else if (DanJuXianShiFangShi == XianShiFangShi::Modify) {
        QStringList sets;
        for (const TSaveValue& value : values)
            sets << value.column + QStringLiteral(" = ") + value.sql;
        // Keeps IDValue and sets only the columns in the list; others in the row stay as they are.
        ExeSql[0] = QStringLiteral("update ") + ZlTb + QStringLiteral(" set   ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" where id = ") + QuotedStr(IDValue);
    } else {
        // ExeSql is left untouched here, so no statement is produced for other modes.
        ShowInfoBox(QStringLiteral("传入参数错误，无法获得sql！"));
    }
}

QString TFrmJiBenZiLiaoXinXiBase::SavedRowSql() const
{
    // Reads from ZlSt, not from the table ZlTb that is written, with the list's own columns, so
    // the row fits the page. Call it after the save statement is built, or it would look for the
    // old IDValue.
    return Lbzd.GetSql() + QStringLiteral(" from ") + ZlSt + QStringLiteral(" where id = ") + QuotedStr(IDValue);
}

QString TFrmJiBenZiLiaoXinXiBase::LbbhSql() const
{
    // No category is stored as null, not as an empty key that would refer to no category row.
    return edtLbbh->text().isEmpty() ? QStringLiteral("null") : QuotedStr(edtLbbh->text());
}

QString TFrmJiBenZiLiaoXinXiBase::TextSql(const QLineEdit* edit)
{
    // Unlike LbbhSql, an empty edit is sent as a quoted text and not as null.
    return QuotedStr(edit->text());
}

QString TFrmJiBenZiLiaoXinXiBase::FieldText(const char* field)
{
    // Reads from the row ReadRecord left current, so it is of use only inside the copy callback of
    // FillFromRecord or after a successful ReadRecord.
    return ClientDataSet1.fieldByName(QString::fromLatin1(field)).asString();
}

void TFrmJiBenZiLiaoXinXiBase::ShowReadError(const std::exception& e)
{
    ShowErrorBox(QStringLiteral("数据读取错误!"), QString::fromUtf8(e.what()), AppInfo.LogFile, RecordCopyFailedCode);
}
