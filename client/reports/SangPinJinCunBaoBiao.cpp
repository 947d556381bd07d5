#include "client/reports/SangPinJinCunBaoBiao.h"

#include "client/core/ClientGlobals.h"
#include "common/DlgBox.h"
#include "common/FormSweeps.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

const QStringList& tiaoJianZiDuan()
{
    static const QStringList fields{QStringLiteral("QiRi"), QStringLiteral("ZhiRi")};
    return fields;
}

} // namespace

TFrmSangPinJinCunBaoBiao::TFrmSangPinJinCunBaoBiao(QWidget* owner) : TFrmTonJiBase(owner)
{
    setObjectName(QStringLiteral("FrmSangPinJinCunBaoBiao"));
    setWindowTitle(QStringLiteral("商品库存结存报表"));
    pnl4->setText(windowTitle());
    AddQiZhiRiQi();
    AddSangPinZiLiao();
    // Everything of the goods panel but its switch starts disabled.
    pnlSangPinZiLiao->btnSangPinZiLiao->setEnabled(false);

    btn2 = AddToolButton(QStringLiteral("btn2"), QStringLiteral("置列显示"));
    connect(btn2, &QToolButton::clicked, this, &TFrmSangPinJinCunBaoBiao::ZhiLieXianShi);
    btn1->show();
    BindTitleSort();
}

void TFrmSangPinJinCunBaoBiao::ChuShiZhi()
{
    sName = QStringLiteral("SpjcbbSName");
    fConfigPath = ZtInfo.Path;
    ZbzdSetPro = DefColsSpjcbb;
    TonJiQx = 107;
    DanJuMuBanName = QStringLiteral("SpjcbbMb");
    BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmSangPinJinCunBaoBiaoDaYin>;
    TiaoJianZiDuan = tiaoJianZiDuan();
}

bool TFrmSangPinJinCunBaoBiao::BeforetonJiCheck()
{
    // Only the period is checked: a ticked goods line with an empty text, or none ticked at
    // all, is a condition like any other.
    TrimAllTexts(this);
    if (pnl1->QiRi() > pnl1->ZhiRi()) {
        ShowInfoBox(QStringLiteral("统计时间段中止日应该大于等于起日！"));
        return false;
    }
    return true;
}

bool TFrmSangPinJinCunBaoBiao::SetSqlTiaoJian()
{
    // The conditions are taken here, so that a title click or the sort dialog runs the statement
    // of the last build again, as every report does, whatever was changed since.
    const auto tiaoJian = jinCunTiaoJian();
    if (!tiaoJian)
        return false;
    m_last = *tiaoJian;
    SetTonJiTiaoJianCds();
    return true;
}

std::optional<TFrmSangPinJinCunBaoBiao::TJinCunTiaoJian> TFrmSangPinJinCunBaoBiao::jinCunTiaoJian() const
{
    const TSangPinPanel* goods = pnlSangPinZiLiao;
    QString condition;
    if (goods->ByName()) {
        const auto relation = GetGuanXiTiaoJian(goods->CbbSangPinMinGx, goods->EdtSangPinMin);
        if (!relation)
            return std::nullopt;
        condition += QStringLiteral(" where spmc ") + *relation;
    }
    if (goods->ByModel()) {
        const auto relation = GetGuanXiTiaoJian(goods->CbbSangPinXinHaoGx, goods->EdtSangPinXinHao);
        if (!relation)
            return std::nullopt;
        condition += (condition.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and "))
                     + QStringLiteral(" xhgg ") + *relation;
    }
    const QString procedure =
        QStringLiteral(" SPJCBB(") + RiQiSql(pnl1->QiRi()) + QLatin1Char(',') + RiQiSql(pnl1->ZhiRi()) + QLatin1Char(')');
    return TJinCunTiaoJian{procedure, condition};
}

std::optional<QString> TFrmSangPinJinCunBaoBiao::JinCunSelect() const
{
    const auto tiaoJian = jinCunTiaoJian();
    if (!tiaoJian)
        return std::nullopt;
    return OrderedSelect(tiaoJian->GuoCheng, tiaoJian->TiaoJian);
}

bool TFrmSangPinJinCunBaoBiao::OpenDb()
{
    return OpenSelect(OrderedSelect(m_last.GuoCheng, m_last.TiaoJian));
}

bool TFrmSangPinJinCunBaoBiao::SetJieGuoCap()
{
    return true;  // balances of different goods do not add up
}

void TFrmSangPinJinCunBaoBiaoDaYin::FuChuZhi()
{
    setWindowTitle(QStringLiteral("商品结存报表打印"));
    ZbzdSetPro = DefColsSpjcbb;
    TiaoJianZiDuan = TiaoJianZiDuanOf(tiaoJianZiDuan());
}
