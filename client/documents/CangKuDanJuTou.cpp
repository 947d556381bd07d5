#include "client/documents/CangKuDanJuTou.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/documents/DanJuXinXiBase.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

constexpr qint64 SettingsWriteFailedCode = 201103291620;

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

bool TCangKuDanJuTou::JianCaBianHaoJinSouRen()
{
    EdtDjbh->setText(EdtDjbh->text().remove(QLatin1Char(' ')));
    if (EdtDjbh->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("单据编号不能为空！"));
        return false;
    }
    if (EdtJinSouRen->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("经手人不能为空！"));
        return false;
    }
    return true;
}

void TCangKuDanJuTou::TianChong(ds::DataSet& header)
{
    const auto text = [&header](const char* field) { return header.fieldByName(QString::fromLatin1(field)).asString(); };
    EdtDjbh->setText(text("djbh"));
    DtpYeWuRiQi->setDate(header.fieldByName(QStringLiteral("ywrq")).asDate());
    SetJinSouRen(text("jsr"), text("jsrID"));
    EdtBeiZu->setText(text("bz"));
}

bool TCangKuDanJuTou::XuanZeJinSouRen(QWidget* owner)
{
    const std::unique_ptr<TFrmYuanGonZiLiaoGuanLi> picker = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(owner);
    if (!picker)
        return false;
    SetJinSouRen(picker->ClientDataSetZb.fieldByName(QStringLiteral("ygxm")).asString(),
                 picker->ClientDataSetZb.fieldByName(QStringLiteral("ID")).asString());
    return true;
}

QStringList CangKuDuRuSql(const TCols_qv& Zbzd, const QString& zStName, const TCols_qv& Cbzd,
                          const QString& cStName, const QString& fLSH, const QString& fDjbh)
{
    if (!fLSH.isEmpty()) {
        return {Zbzd.GetSql() + QStringLiteral(" from ") + zStName + QStringLiteral(" where lsh = ") + QuotedStr(fLSH),
                Cbzd.GetSql() + QStringLiteral(" from ") + cStName + QStringLiteral(" where lsh = ") + QuotedStr(fLSH)};
    }
    return {Zbzd.GetSql() + QStringLiteral(" from ") + zStName + QStringLiteral(" where djbh = ") + QuotedStr(fDjbh),
            Cbzd.GetSql() + QStringLiteral(" from ") + cStName + QStringLiteral(" where lsh = (select lsh from ")
                + zStName + QStringLiteral(" where djbh = ") + QuotedStr(fDjbh) + QLatin1Char(')')};
}

bool CangKuDuRu(const QStringList& selects, ds::DataSet& header, ds::DataSet& lines)
{
    Variant statements = Variant::array(0);
    for (const QString& select : selects)
        statements.append(select);
    Variant data;
    if (!Dm1 || !Dm1->dmGetSj2(statements, data, 2))
        return false;
    QString error;
    const bool loaded = data.isArray() && data.size() == 2 && ds::loadXmlPacket(header, data.at(0).toString(), &error)
                        && ds::loadXmlPacket(lines, data.at(1).toString(), &error);
    if (!loaded || header.recordCount() != 1) {
        ShowInfoBox(QStringLiteral("此记录在数据库中不存在！"));
        return false;
    }
    header.first();
    return true;
}

QString CangKuCmdSql(const TCols_qv& Zbzd, const QString& zStName, const QString& lsh)
{
    return Zbzd.GetSql() + QStringLiteral(" from ") + zStName + QStringLiteral(" where lsh = ") + QuotedStr(lsh);
}

QString CangKuRiQiSql(const QDate& date)
{
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}

void CangKuXieSeZhi(const std::function<void()>& write)
{
    try {
        write();
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, SettingsWriteFailedCode);
    }
}
