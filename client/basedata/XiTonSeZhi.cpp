/*
 * Shows the account set's settings on two tabs and writes them back as a whole. FormShow loads the
 * controls from the session, and Entered builds a separate TXtszInfo from them, so typing changes
 * nothing until a save. btn1Click sends the statements of SaveSql through Dm1 and only after
 * success copies the values into the session and closes. A new setting has to be added to
 * FormShow, Entered and SaveSql alike.
 */
#include "client/basedata/XiTonSeZhi.h"

#include "client/basedata/TitlePanel.h"
#include "client/core/Dm1.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The length limit also cuts text set by the program, so a stored value longer than maxLength
// appears shortened and is saved that way.
QLineEdit* textEdit(QWidget* parent, const char* name, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// QSpinBox clamps to its range: a stored value of 6 would show as 4, and a save would then write
// 4.
QSpinBox* decimalsBox(QWidget* parent, const char* name)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(0, 4);
    box->setValue(0);
    return box;
}

}  // namespace

TFrmXiTonSeZhi::TFrmXiTonSeZhi(QWidget* owner, TClientSession& session)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmXiTonSeZhi"));
    setWindowTitle(QStringLiteral("系统设置"));
    setFixedSize(ClientWidth, ClientHeight);

    // The strip has no left margin, so the leading spaces of the caption indent it.
    auto* header = new TTitlePanel(QStringLiteral("    系统设置"), this);
    header->setObjectName(QStringLiteral("pnl1"));
    btn1 = new QPushButton(QStringLiteral("保存"), header);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), header);
    btn2->setObjectName(QStringLiteral("btn2"));
    // The stretch after the caption pushes both buttons to the right end of the strip.
    header->Row()->addStretch();
    header->Row()->addWidget(btn1);
    header->Row()->addWidget(btn2);

    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));

    // 用户信息设置
    auto* userPage = new QWidget;
    // The page is created without a parent; addTab below hands it to the tab widget, which then
    // owns it.
    userPage->setObjectName(QStringLiteral("ts1"));
    auto* company = new QGroupBox(QStringLiteral("使用单位信息"), userPage);
    // Qt's default tab order is the order of creation, so these lines, and not the grid positions
    // below, decide how Tab moves through the edits.
    edtGsmc = textEdit(company, "edtGsmc", 50);
    edtLxdz = textEdit(company, "edtLxdz", 60);
    edtLxr = textEdit(company, "edtLxr", 10);
    edtYb = textEdit(company, "edtYb", 6);
    edtLxdh = textEdit(company, "edtLxdh", 30);
    edtCz = textEdit(company, "edtCz", 20);
    edtDzyx = textEdit(company, "edtDzyx", 30);
    EdtWangZan = textEdit(company, "EdtWangZan", 50);
    auto* fields = new QGridLayout(company);
    fields->setContentsMargins(8, 4, 8, 6);
    fields->setVerticalSpacing(3);
    // Puts the caption in col and the edit in col + 1. With col 0 and span 3 the edit fills
    // columns 1 to 3; with col 2 and span 1 it fills column 3 beside another pair in the same row.
    const auto addField = [&](int row, int col, const char* caption, QLineEdit* edit, int span) {
        auto* label = new QLabel(QString::fromUtf8(caption), company);
        label->setBuddy(edit);
        fields->addWidget(label, row, col, Qt::AlignRight);
        fields->addWidget(edit, row, col + 1, 1, span);
    };
    addField(0, 0, "公司名称", edtGsmc, 3);
    addField(1, 0, "联系地址", edtLxdz, 3);
    addField(2, 0, "联系人", edtLxr, 1);
    addField(2, 2, "邮编", edtYb, 1);
    addField(3, 0, "联系电话", edtLxdh, 3);
    addField(4, 0, "传真", edtCz, 1);
    addField(4, 2, "电子邮件", edtDzyx, 1);
    addField(5, 0, "公司网站", EdtWangZan, 3);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);
    auto* userLayout = new QVBoxLayout(userPage);
    userLayout->setContentsMargins(6, 4, 6, 4);
    userLayout->addWidget(company);
    pgc1->addTab(userPage, QStringLiteral("用户信息设置"));

    // 数字精度设置
    auto* digitsPage = new QWidget;
    digitsPage->setObjectName(QStringLiteral("ts2"));
    seSlxs = decimalsBox(digitsPage, "seSlxs");
    seDjxsw = decimalsBox(digitsPage, "seDjxsw");
    seJexs = decimalsBox(digitsPage, "seJexs");
    // This layout has no parent until digitsLayout->addLayout adopts it. The growth policy below
    // keeps the spin boxes from stretching across the page.
    auto* boxes = new QFormLayout;
    boxes->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    boxes->addRow(QStringLiteral("数量小数位"), seSlxs);
    boxes->addRow(QStringLiteral("单价小数位"), seDjxsw);
    boxes->addRow(QStringLiteral("金额小数位"), seJexs);
    auto* warning = new QLabel(QStringLiteral("建议只在账套初建时修改小数位数, 如在账套内已有单据记录\n"
                                              "的情况下修改小数位数, 将会影响已存在单据的计算精度."),
                               digitsPage);
    warning->setObjectName(QStringLiteral("lbl2"));
    // A label draws its text in WindowText, so changing that one role on a copy of its palette is
    // enough.
    QPalette red = warning->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    warning->setPalette(red);
    auto* digitsLayout = new QVBoxLayout(digitsPage);
    digitsLayout->setContentsMargins(16, 10, 16, 8);
    digitsLayout->addLayout(boxes);
    digitsLayout->addSpacing(8);
    digitsLayout->addWidget(warning);
    digitsLayout->addStretch();
    pgc1->addTab(digitsPage, QStringLiteral("数字精度设置"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(pgc1, 1);

    connect(btn1, &QPushButton::clicked, this, &TFrmXiTonSeZhi::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmXiTonSeZhi::btn2Click);
}

// Spontaneous show events come from the window system, for instance when a minimized window is
// restored. Loading the controls again then would discard what the user has typed.
void TFrmXiTonSeZhi::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFrmXiTonSeZhi::FormShow()
{
    // Read afresh at each showing, so changes made to the session since the last one appear, and
    // input left from a cancelled edit is replaced.
    const TXtszInfo& info = m_session.XtszInfo;
    seDjxsw->setValue(info.DanJiaXiaoSu);
    seSlxs->setValue(info.SuLiangXiaoSu);
    seJexs->setValue(info.JinEXiaoSu);
    edtGsmc->setText(info.GonSiMin);
    edtLxdz->setText(info.GonSiDiZhi);
    edtLxr->setText(info.LianXiRen);
    edtLxdh->setText(info.DianHua);
    edtCz->setText(info.CuanZen);
    edtYb->setText(info.YouBian);
    EdtWangZan->setText(info.WangZan);
    edtDzyx->setText(info.YouJian);
    pgc1->setCurrentIndex(0);
}

TXtszInfo TFrmXiTonSeZhi::Entered() const
{
    // Starting from a copy of the session's settings keeps the value of any member that has no
    // control here.
    TXtszInfo info = m_session.XtszInfo;
    info.DanJiaXiaoSu = seDjxsw->value();
    info.SuLiangXiaoSu = seSlxs->value();
    info.JinEXiaoSu = seJexs->value();
    info.GonSiMin = edtGsmc->text();
    info.GonSiDiZhi = edtLxdz->text();
    info.LianXiRen = edtLxr->text();
    info.DianHua = edtLxdh->text();
    info.CuanZen = edtCz->text();
    info.YouBian = edtYb->text();
    info.WangZan = EdtWangZan->text();
    info.YouJian = edtDzyx->text();
    return info;
}

// btn1Click calls this after the server has accepted the save; called earlier, it would leave the
// session with settings the table does not hold.
void TFrmXiTonSeZhi::SetXtsz()
{
    m_session.XtszInfo = Entered();
}

QStringList TFrmXiTonSeZhi::SaveSql(const TXtszInfo& info)
{
    // The order must match the text columns of the insert, gsm to yj. With the three decimals in
    // front, the eight texts make up the eleven values.
    const QStringList texts{info.GonSiMin, info.GonSiDiZhi, info.LianXiRen, info.DianHua,
                            info.CuanZen,  info.YouBian,    info.WangZan,   info.YouJian};
    QStringList quoted;
    for (const QString& text : texts)
        quoted << QuotedStr(text);
    // The delete has to come first: the other way round it would remove the new row as well.
    return {QStringLiteral("delete from xtsz"),
            QStringLiteral("insert into xtsz(djxsw, slxsw, jexsw, gsm, gsdz, lxr, dh, cz, yb, wz, yj) values (")
                + SqlNumber(info.DanJiaXiaoSu) + u',' + SqlNumber(info.SuLiangXiaoSu) + u',' + SqlNumber(info.JinEXiaoSu)
                + u',' + quoted.join(u',') + u')'};
}

void TFrmXiTonSeZhi::btn1Click()
{
    // Trimming changes the edits themselves, so it must precede Entered, which reads their text.
    TrimAllTexts(this);
    const QStringList statements = SaveSql(Entered());
    // Both statements travel in one array and one call, in list order.
    Variant exeSql = Variant::array(statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i)
        exeSql[i] = Variant::fromString(statements[i]);
    // Every client, this one included, takes the new settings from the notice's row.
    TCommandInfo cmd;
    cmd.MessageID = CmdId::SettingsChanged;
    // This text stays in place when Dm1 is null, because the condition below then stops before the
    // call.
    QString reStr = QStringLiteral("没有连接到服务器");
    if (Dm1 && Dm1->dmExcSql(exeSql, Variant::arrayOf({QStringLiteral("select * from xtsz")}), reStr, cmd, SaveRight)) {
        SetXtsz();
        accept();
        return;
    }
    // The dialog stays open with the input intact, so the user can try again.
    ShowInfoBox(QStringLiteral("系统设置保存失败!") + reStr);
}

void TFrmXiTonSeZhi::btn2Click()
{
    // Nothing needs undoing, since the session's settings are untouched until a save succeeds.
    reject();
}
