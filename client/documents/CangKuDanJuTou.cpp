#include "client/documents/CangKuDanJuTou.h"

#include "client/documents/DanJuXinXiBase.h"
#include "platform/dataset/DataSet.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QLabel* label(const QString& text, const char* name, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* lineEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

}  // namespace

TCangKuDanJuTou::TCangKuDanJuTou(QWidget* parent)
{
    EdtDjbh = lineEdit("EdtDjbh", parent);
    EdtDjbh->setMaxLength(21);
    DtpYeWuRiQi = new QDateEdit(parent);
    DtpYeWuRiQi->setObjectName(QStringLiteral("DtpYeWuRiQi"));
    DtpYeWuRiQi->setCalendarPopup(true);
    DtpYeWuRiQi->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    EdtJinSouRen = lineEdit("EdtJinSouRen", parent);
    EdtJinSouRen->setMaxLength(20);
    SetTag(EdtJinSouRen, OwnEnterTag);
    EdtJinSouRenID = lineEdit("EdtJinSouRenID", parent);
    EdtJinSouRenID->hide();
    btn5 = new QToolButton(parent);
    btn5->setObjectName(QStringLiteral("btn5"));
    btn5->setText(QStringLiteral(">>"));
    btn5->setFocusPolicy(Qt::NoFocus);
    lbl14 = label(QStringLiteral("备        注"), "lbl14", parent);
    EdtBeiZu = lineEdit("EdtBeiZu", parent);

    auto* handler = new QHBoxLayout;
    handler->setSpacing(2);
    handler->addWidget(EdtJinSouRen, 1);
    handler->addWidget(btn5);
    TouLayout = new QGridLayout;
    TouLayout->setHorizontalSpacing(8);
    TouLayout->addWidget(label(QStringLiteral("单据编号"), "lbl3", parent), 0, 0);
    TouLayout->addWidget(EdtDjbh, 0, 1);
    TouLayout->addWidget(label(QStringLiteral("业务日期"), "lbl4", parent), 0, 2);
    TouLayout->addWidget(DtpYeWuRiQi, 0, 3);
    TouLayout->addWidget(label(QStringLiteral("经  手  人"), "lbl6", parent), 0, 4);
    TouLayout->addLayout(handler, 0, 5);
    for (const int col : {1, 3, 5})
        TouLayout->setColumnStretch(col, 1);
}

void TCangKuDanJuTou::AddRow(QLabel* rowLabel, QWidget* field)
{
    const int row = TouLayout->rowCount();
    TouLayout->addWidget(rowLabel, row, 0);
    TouLayout->addWidget(field, row, 1, 1, 5);
}

void TCangKuDanJuTou::SetJinSouRen(const QString& name, const QString& id)
{
    EdtJinSouRen->setText(name);
    EdtJinSouRenID->setText(id);
}

void TCangKuDanJuTou::TianChong(ds::DataSet& header)
{
    const auto text = [&header](const char* field) { return header.fieldByName(QString::fromLatin1(field)).asString(); };
    EdtDjbh->setText(text("djbh"));
    DtpYeWuRiQi->setDate(header.fieldByName(QStringLiteral("ywrq")).asDate());
    SetJinSouRen(text("jsr"), text("jsrID"));
    EdtBeiZu->setText(text("bz"));
}
