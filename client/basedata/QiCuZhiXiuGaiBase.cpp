/*
 * Edits opening values of one row and turns the input into an SQL update, which it builds but does
 * not run. The base form owns the frame, the buttons and the sequence, while the leaves supply the
 * edits, the check and the statement. ZlCds has to be set before the form is shown: the first show
 * reads the id and calls FillCtrl. The confirm button runs BeforeCheck, then SetSql, and closes
 * the form with HadSave set.
 */
#include "client/basedata/QiCuZhiXiuGaiBase.h"

#include "client/basedata/TitlePanel.h"
#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/NumberText.h"
#include "common/TextHelpers.h"
#include "platform/dataset/DataSet.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr qint64 RowUnreadableCode = 201012121530;

// The entered number; text that does not read as one counts as 0.
Currency NumberOf(const QLineEdit* edit)
{
    return Currency::parse(edit->text()).value_or(Currency());
}

Currency FieldCurrency(ds::DataSet& cds, const char* field)
{
    return cds.fieldByName(QString::fromLatin1(field)).asCurrency();
}

QString FieldText(ds::DataSet& cds, const char* field)
{
    return cds.fieldByName(QString::fromLatin1(field)).asString();
}

} // namespace

TFrmQiCuZhiXiuGaiBase::TFrmQiCuZhiXiuGaiBase(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmQiCuZhiXiuGaiBase"));
    setWindowTitle(QStringLiteral("期初值修改基础窗口"));

    auto* title = new TTitlePanel(windowTitle(), this);
    title->setObjectName(QStringLiteral("pnl1"));
    title->Row()->setContentsMargins(12, 8, 12, 8);
    pnl1 = title;
    lbl1 = title->Caption();
    lbl1->setObjectName(QStringLiteral("lbl1"));

    pnl2 = new QFrame(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    // The grid stays empty here; the leaves fill it through AddEdit in their own constructors,
    // which run after this one. FillCtrl has to wait for the first show, because a virtual call
    // made here would not reach the leaf.
    auto* body = new QGridLayout(pnl2);
    body->setContentsMargins(16, 12, 16, 12);
    body->setColumnStretch(1, 1);

    pnl3 = new QFrame(this);
    pnl3->setObjectName(QStringLiteral("pnl3"));
    btn1 = new QPushButton(QStringLiteral("确定"), pnl3);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn2 = new QPushButton(QStringLiteral("取消"), pnl3);
    btn2->setObjectName(QStringLiteral("btn2"));
    auto* bottom = new QHBoxLayout(pnl3);
    bottom->setContentsMargins(12, 6, 12, 6);
    bottom->addStretch();
    bottom->addWidget(btn1);
    bottom->addWidget(btn2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnl1);
    layout->addWidget(pnl2, 1);
    layout->addWidget(pnl3);

    resize(380, 220);
    connect(btn1, &QPushButton::clicked, this, &TFrmQiCuZhiXiuGaiBase::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TFrmQiCuZhiXiuGaiBase::btn2Click);
}

QLineEdit* TFrmQiCuZhiXiuGaiBase::AddEdit(int row, const QString& label, const char* name, const QString& text)
{
    // The cast is unchecked and relies on the constructor giving pnl2 a QGridLayout; another
    // layout type there needs a change here.
    auto* grid = static_cast<QGridLayout*>(pnl2->layout());
    auto* caption = new QLabel(label, pnl2);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* edit = new QLineEdit(text, pnl2);
    edit->setObjectName(QLatin1String(name));
    caption->setBuddy(edit);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

void TFrmQiCuZhiXiuGaiBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Together with m_shown this fills the form once, so a later show does not overwrite
    // what the user typed.
    if (event->spontaneous() || m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFrmQiCuZhiXiuGaiBase::FormShow()
{
    // A missing data set is thrown into the same handler as a failed field read, so both are told
    // and logged alike and no exception leaves the Qt event handler.
    try {
        if (!ZlCds)
            throw std::logic_error("no row to edit");
        // The id is kept as text because the leaves' SetSql puts it into the where clause later.
        ZlID = FieldText(*ZlCds, "id");
        FillCtrl();
    } catch (const std::exception& e) {
        // Without its row the form has nothing to edit.
        ShowErrorBox(QStringLiteral("数据读取错误!"), QString::fromUtf8(e.what()), AppInfo.LogFile, RowUnreadableCode);
        // Queued, because this runs inside the show event; the form closes once the event loop
        // runs again. HadSave stays false, so the creator finds nothing to send.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
}

void TFrmQiCuZhiXiuGaiBase::btn1Click()
{
    if (!BeforeCheck())
        return;
    // ExeSql and HadSave are set before accept, as the creator reads both when the modal call
    // returns.
    SetSql();
    HadSave = true;
    accept();
}

void TFrmQiCuZhiXiuGaiBase::btn2Click()
{
    HadSave = false;
    reject();
}

// ---- goods: opening stock ----

TFrmSangPinQiCuSuXiuGai::TFrmSangPinQiCuSuXiuGai(QWidget* owner) : TFrmQiCuZhiXiuGaiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinQiCuSuXiuGai"));
    setWindowTitle(QStringLiteral("商品期初数修改"));
    // The base constructor took its caption from its own title, so the leaf has to set the label
    // again after changing the window title.
    lbl1->setText(windowTitle());
    Edt1 = AddEdit(0, QStringLiteral("商品"), "Edt1");
    Edt1->setReadOnly(true);
    EdtQiCuSu = AddEdit(1, QStringLiteral("期初库存数"), "EdtQiCuSu", QStringLiteral("0.00"));
}

void TFrmSangPinQiCuSuXiuGai::FillCtrl()
{
    Edt1->setText(FieldText(*ZlCds, "spmc") + QStringLiteral(" / ") + FieldText(*ZlCds, "xhgg"));
    // The same decimals setting formats the quantity here and in SetSql, so the form shows the
    // precision it writes.
    EdtQiCuSu->setText(FormatDecimals(XtszInfo.SuLiangXiaoSu, QString(), FieldCurrency(*ZlCds, "qcs")));
}

bool TFrmSangPinQiCuSuXiuGai::BeforeCheck()
{
    // An input of -1 is refused and keeps the form open, while 0 passes.
    if (NumberOf(EdtQiCuSu) < Currency()) {
        ShowInfoBox(QStringLiteral("期初数应该为大于或者等于0的数！"));
        return false;
    }
    return true;
}

void TFrmSangPinQiCuSuXiuGai::SetSql()
{
    // The statement takes the parsed number through SqlNumber, not the edit's text, and the id
    // through QuotedStr. It is wrapped in an array of one element, the form ExeSql has for its
    // reader.
    ExeSql = Variant::arrayOf({QStringLiteral("update spzl set qcs = ") + SqlNumber(NumberOf(EdtQiCuSu), XtszInfo.SuLiangXiaoSu)
                               + QStringLiteral(" where id = ") + QuotedStr(ZlID)});
}

// ---- partners: opening receivable and payable ----

TFrmWangLaiDanWeiQiCuXiuGai::TFrmWangLaiDanWeiQiCuXiuGai(QWidget* owner) : TFrmQiCuZhiXiuGaiBase(owner)
{
    setObjectName(QStringLiteral("FrmWangLaiDanWeiQiCuXiuGai"));
    setWindowTitle(QStringLiteral("往来单位期初修改"));
    lbl1->setText(windowTitle());
    Edt1 = AddEdit(0, QStringLiteral("往来单位"), "Edt1");
    Edt1->setReadOnly(true);
    // The row numbers are grid rows below the read-only name in row 0, and each edit needs its
    // own.
    EdtQiCuYinSou = AddEdit(1, QStringLiteral("期初应收款"), "EdtQiCuYinSou", QStringLiteral("0.00"));
    EdtQiCuYinFu = AddEdit(2, QStringLiteral("期初应付款"), "EdtQiCuYinFu", QStringLiteral("0.00"));
}

void TFrmWangLaiDanWeiQiCuXiuGai::FillCtrl()
{
    Edt1->setText(FieldText(*ZlCds, "dwmc"));
    // Both amounts use the money decimals, where the goods form uses the quantity decimals.
    EdtQiCuYinSou->setText(FormatDecimals(XtszInfo.JinEXiaoSu, QString(), FieldCurrency(*ZlCds, "qcys")));
    EdtQiCuYinFu->setText(FormatDecimals(XtszInfo.JinEXiaoSu, QString(), FieldCurrency(*ZlCds, "qcyf")));
}

bool TFrmWangLaiDanWeiQiCuXiuGai::BeforeCheck()
{
    // Negative amounts are accepted here, unlike the goods quantity.
    return true;
}

void TFrmWangLaiDanWeiQiCuXiuGai::SetSql()
{
    // One statement sets both columns, so the receivable and the payable change together.
    ExeSql = Variant::arrayOf({QStringLiteral("update wldwzl set qcys = ") + SqlNumber(NumberOf(EdtQiCuYinSou), XtszInfo.JinEXiaoSu)
                               + QStringLiteral(", qcyf = ") + SqlNumber(NumberOf(EdtQiCuYinFu), XtszInfo.JinEXiaoSu)
                               + QStringLiteral(" where id = ") + QuotedStr(ZlID)});
}
