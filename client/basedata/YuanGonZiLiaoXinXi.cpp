/*
 * Collects and edits the fields of one employee. Beyond plain text edits it has a combo box for
 * sex and two date pickers, which the constructor places with its own lambdas and which FillCtrls
 * and SetSaveSql convert separately. SaveToDb extends the base save, so that an operator who edits
 * their own record also gets the new name in the running session.
 */
#include "client/basedata/YuanGonZiLiaoXinXi.h"

#include "client/core/ClientGlobals.h"
#include "common/TextHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Both pickers start here, so a record saved without touching them gets this date twice.
const QDate PickerStartDate(2010, 1, 7);

// The pattern drops leading zeros: the picker shows 2010-01-07, while the SQL text holds 2010-1-7.
QString DateSql(const QDateEdit* picker)
{
    return QuotedStr(picker->date().toString(QStringLiteral("yyyy-M-d")));
}

} // namespace

TFrmYuanGonZiLiaoXinXi::TFrmYuanGonZiLiaoXinXi(QWidget* owner) : TFrmJiBenZiLiaoXinXiBase(owner)
{
    setObjectName(QStringLiteral("FrmYuanGonZiLiaoXinXi"));
    setWindowTitle(QStringLiteral("员工资料"));
    lbl1->setText(windowTitle());

    auto* grid = new QGridLayout(pnl3);
    grid->setContentsMargins(16, 12, 16, 12);
    // Places a ready-made widget with its caption, the caption in the given column and the field
    // in the next; the combo box and the pickers use it.
    auto labelled = [this, grid](int row, int column, const QString& label, QWidget* field) {
        auto* caption = new QLabel(label, pnl3);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setBuddy(field);
        grid->addWidget(caption, row, column);
        grid->addWidget(field, row, column + 1);
    };
    auto datePicker = [this](const char* name) {
        auto* picker = new QDateEdit(PickerStartDate, pnl3);
        picker->setObjectName(QLatin1String(name));
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return picker;
    };

    EdtYgxm = AddEdit(grid, 0, 0, QStringLiteral("员工姓名"), "EdtYgxm", 16);
    cbbXb = new QComboBox(pnl3);
    cbbXb->setObjectName(QStringLiteral("cbbXb"));
    // The first item added to an empty combo box becomes current, so 男 is the initial choice.
    cbbXb->addItems({QStringLiteral("男"), QStringLiteral("女")});
    labelled(0, 2, QStringLiteral("性别"), cbbXb);
    dtp1 = datePicker("dtp1");
    labelled(1, 0, QStringLiteral("出生日期"), dtp1);
    dtp2 = datePicker("dtp2");
    labelled(1, 2, QStringLiteral("入企日期"), dtp2);
    edtSfzh = AddEdit(grid, 2, 0, QStringLiteral("身份证号"), "edtSfzh", 18);
    EdtSjhm = AddEdit(grid, 2, 2, QStringLiteral("手机号码"), "EdtSjhm", 30);
    EdtDzyj = AddEdit(grid, 3, 0, QStringLiteral("电子邮件"), "EdtDzyj", 50);
    EdtJianMa = AddEdit(grid, 3, 2, QStringLiteral("助记码"), "EdtJianMa", 50);
    edtBz = AddEdit(grid, 4, 0, QStringLiteral("备注"), "edtBz", 50, 3);
    AddLbControls(grid, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    SaveOnEnterEdit = edtBz;
    resize(507, 343);
}

void TFrmYuanGonZiLiaoXinXi::ChuShiZhi()
{
    // The tables, column set and rights 96, 97 and 94 repeat those of
    // TFrmYuanGonZiLiaoGuanLi::ChuShiZhi; keep them equal.
    sName = QStringLiteral("YgzlXxSname");
    LbzdSetPro = DefColsYgzl;
    ZlTb = QStringLiteral("ygzl");
    ZlSt = QStringLiteral("ygzl");
    ZlTjQx = 96;
    ZlXgQx = 97;
    FlTjQx = 94;
    FlTb = QStringLiteral("ygfl");
    fConfigPath = ZtInfo.Path;
    fIniFile = ZtInfo.IniFile;
}

void TFrmYuanGonZiLiaoXinXi::FormShow()
{
    TFrmJiBenZiLiaoXinXiBase::FormShow();
    ShowCurentLb();
    EdtJianMa->setFocus();
}

bool TFrmYuanGonZiLiaoXinXi::FillCtrls()
{
    return FillFromRecord(QStringLiteral("fun_ygxxxq"), [this] {
        SetTexts({{EdtYgxm, "ygxm"}, {edtSfzh, "sfzh"}, {EdtSjhm, "sjhm"}, {EdtDzyj, "dzyj"}, {edtBz, "bz"},
                  {EdtJianMa, "jm"}, {EdtLbPath, "lbpath"}, {edtLbbh, "lbbh"}});
        // findText returns -1 for a text not in the list, so an empty or unknown xb shows as the
        // first item, and a later save writes that item.
        const int sex = cbbXb->findText(FieldText("xb"));
        cbbXb->setCurrentIndex(sex >= 0 ? sex : 0);
        // QDateEdit ignores an invalid date; the picker would then keep the date it already had.
        dtp1->setDate(ClientDataSet1.fieldByName(QStringLiteral("csrq")).asDate());
        dtp2->setDate(ClientDataSet1.fieldByName(QStringLiteral("rqrq")).asDate());
    });
}

bool TFrmYuanGonZiLiaoXinXi::BeforeSaveCheck()
{
    return TrimAndRequire(EdtYgxm, QStringLiteral("员工姓名不能为空！"), EdtJianMa);
}

void TFrmYuanGonZiLiaoXinXi::SetSaveSql(Variant& ExeSql)
{
    // The pairs stand in the order of the column list after Id. The combo box and the pickers have
    // no TextSql form here, so their values are quoted through QuotedStr and DateSql.
    SetRecordSaveSql(ExeSql,
                     QStringLiteral("insert into ygzl(Id, ygxm, xb, csrq, rqrq, sfzh, sjhm, dzyj, bz, lbbh, jm) values ("),
                     {{QStringLiteral("ygxm"), TextSql(EdtYgxm)},
                      {QStringLiteral("xb"), QuotedStr(cbbXb->currentText())},
                      {QStringLiteral("csrq"), DateSql(dtp1)},
                      {QStringLiteral("rqrq"), DateSql(dtp2)},
                      {QStringLiteral("sfzh"), TextSql(edtSfzh)},
                      {QStringLiteral("sjhm"), TextSql(EdtSjhm)},
                      {QStringLiteral("dzyj"), TextSql(EdtDzyj)},
                      {QStringLiteral("bz"), TextSql(edtBz)},
                      {QStringLiteral("lbbh"), LbbhSql()},
                      {QStringLiteral("jm"), TextSql(EdtJianMa)}});
}

void TFrmYuanGonZiLiaoXinXi::SetCmdSql(Variant& OpenSql)
{
    OpenSql[0] = SavedRowSql();
}

// The base save runs first, and a failure returns before CurrentUser is touched, so the session
// never takes a name that was not stored. The name changes only when the saved record's ID is that
// of the current operator.
bool TFrmYuanGonZiLiaoXinXi::SaveToDb()
{
    if (!TFrmJiBenZiLiaoXinXiBase::SaveToDb())
        return false;
    // The server checks the operator by name: the session follows its own renaming.
    if (CurrentUser.ID == IDValue)
        CurrentUser.Name = EdtYgxm->text();
    return true;
}
