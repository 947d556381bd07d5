#pragma once
// TFrmBaoBiaoDaYinBase, the print form of every report, the charted statistics included. It
// offers the template the result rows as "主表" (their fields also known by the captions of
// the report's column preset, never-shown columns only by their field names) and the one-row
// condition record as "统计条件" (its fields also known by their aliases: 起日, 止日 …).
//
// The creator (DaYinBaoBiao in TonJiKuangJia.h, for both statistics bases) makes the print
// form of the report's class with CreateDaYinForm, sets MuBanLeiXin, MuBanMin and MuBanFile,
// loads Cds1 and CdsTonJiTiaoJian from its own data, calls SetOtherCds, then previews it
// modally or prints it directly (ZhiJieDaYin), and frees it.
//
// A concrete print form only sets, in FuChuZhi, the column preset of its report (ZbzdSetPro)
// and the fields of its condition record (TiaoJianZiDuan):
//
//   class TFrmYinSouJieSuanDuiZangDaYin : public TFrmBaoBiaoDaYinBase {
//       void FuChuZhi() override {
//           setWindowTitle(QStringLiteral("应收结算对账打印"));
//           ZbzdSetPro = DefColsYsJsdz;
//           TiaoJianZiDuan = TiaoJianZiDuanOf({"QiRi", "ZhiRi", "WangLaiDanWei", "WangLaiDanWeiFenLei"});
//       }
//   };

#include "client/core/DefaultColInfos.h"
#include "client/documents/DaYinBase.h"
#include "client/reports/BaoBiaoTiaoJian.h"
#include "client/reports/TonJiKuangJia.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QList>
#include <QString>

class TFrmBaoBiaoDaYinBase : public TFrmDaYinBase {
    Q_OBJECT
public:
    explicit TFrmBaoBiaoDaYinBase(QWidget* owner = nullptr);
    ~TFrmBaoBiaoDaYinBase() override;

    TCols_qv Zbzd;                           // the report's columns, from ZbzdSetPro
    TLbzdSetProcedure ZbzdSetPro = nullptr;  // set by FuChuZhi
    QList<TTiaoJianZiDuan> TiaoJianZiDuan;   // fields and aliases of "统计条件", set by FuChuZhi

    ds::DataSet Cds1;              // "主表": the result rows, filled by the creator
    ds::DataSet CdsTonJiTiaoJian;  // "统计条件": the condition record, filled by the creator

    // FuChuZhi and the print base's creation steps, then the column set and both data sets
    // offered with their aliases.
    void FormCreate() override;

    // For print forms that need further data sets; run by the creator after copying the data.
    virtual void SetOtherCds();

    // The aliases of "主表": field = caption for every preset column that is not always hidden,
    // in preset order.
    QList<report::FieldAlias> SetZbzdAliases() const;

    // Loads both packets as the creator hands them over; false with the reason.
    bool LoadData(const QString& ZbXml, const QString& TiaoJianXml, QString* error);

protected:
    // The creator fills both data sets before showing or printing: nothing to prepare.
    bool SetZhi() override;
    void FormShow() override;
};

// A new print form of class T owned by `owner`, its creation steps run; the BaoBiaoDaYinClass
// of a report: `BaoBiaoDaYinClass = &NewBaoBiaoDaYin<TFrmYinSouJieSuanDuiZangDaYin>;`.
template <class T>
TFrmBaoBiaoDaYinBase* NewBaoBiaoDaYin(QWidget* owner)
{
    return CreateDaYinForm<T>(owner).release();
}
