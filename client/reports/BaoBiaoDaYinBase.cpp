/*
 * Gives a report's print form its two data sets and the names a template can use for their fields.
 * FormCreate settles names and aliases while the data sets may still be empty; the rows come
 * later, through LoadData or straight from the creator, so SetZhi only reports success.
 */
#include "client/reports/BaoBiaoDaYinBase.h"

#include "client/core/ClientGlobals.h"
#include "platform/dataset/XmlPacket.h"

TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase(QWidget* owner) : TFrmDaYinBase(owner)
{
    setObjectName(QStringLiteral("FrmBaoBiaoDaYinBase"));
    setWindowTitle(QStringLiteral("报表打印基础窗口"));
}

TFrmBaoBiaoDaYinBase::~TFrmBaoBiaoDaYinBase() = default;

void TFrmBaoBiaoDaYinBase::FormCreate()
{
    fIniFile = ZtInfo.IniFile;
    TFrmDaYinBase::FormCreate();
    // Only after the base FormCreate, whose steps run FuChuZhi and so set ZbzdSetPro; the aliases
    // below need the filled column set.
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    OfferDataSet(QStringLiteral("主表"), &Cds1, SetZbzdAliases());
    QList<report::FieldAlias> conditionAliases;
    for (const TTiaoJianZiDuan& field : TiaoJianZiDuan)
        conditionAliases << report::FieldAlias{field.Name, field.Alias};
    OfferDataSet(QStringLiteral("统计条件"), &CdsTonJiTiaoJian, conditionAliases);
}

QList<report::FieldAlias> TFrmBaoBiaoDaYinBase::SetZbzdAliases() const
{
    QList<report::FieldAlias> aliases;
    for (const TColInfo_qv& col : Zbzd.ColInfos) {
        if (col.XSFS != lxsBiYin)
            aliases << report::FieldAlias{col.DbZdm, col.CxXsm};
    }
    return aliases;
}

bool TFrmBaoBiaoDaYinBase::LoadData(const QString& ZbXml, const QString& TiaoJianXml, QString* error)
{
    // If the first packet fails, the second is not loaded, so error keeps the first reason.
    return ds::loadXmlPacket(Cds1, ZbXml, error) && ds::loadXmlPacket(CdsTonJiTiaoJian, TiaoJianXml, error);
}

void TFrmBaoBiaoDaYinBase::SetOtherCds() {}

bool TFrmBaoBiaoDaYinBase::SetZhi()
{
    return true;
}

void TFrmBaoBiaoDaYinBase::FormShow()
{
    TFrmDaYinBase::FormShow();
    setWindowState(windowState() | Qt::WindowMaximized);
}
