#pragma once
// The stock balance report: for every goods record the quantity on hand before a period, the
// quantities received and issued within it and the balance at its end, optionally narrowed by
// goods name and model. The figures come from the account set's procedure SPJCBB, which the
// client installs at login; the rows come in the sort of the column set, which a title click or
// the sort dialog changes (the statement then runs again).

#include "client/reports/BaoBiaoDaYinBase.h"
#include "client/reports/TonJiBase.h"

#include <optional>

class TFrmSangPinJinCunBaoBiao : public TFrmTonJiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinJinCunBaoBiao(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool BeforetonJiCheck() override;
    bool SetSqlTiaoJian() override;
    bool OpenDb() override;
    bool SetJieGuoCap() override;

    // The statement from the current controls: the preset's columns from SPJCBB over the
    // period, the ticked name and model conditions (the first opens the where clause), the sort
    // of Zbzd. Nothing after "关系错误！".
    std::optional<QString> JinCunSelect() const;

    QToolButton* btn2;  // 置列显示

private:
    // The procedure call over the period and the goods condition of the current controls.
    struct TJinCunTiaoJian {
        QString GuoCheng;
        QString TiaoJian;
    };
    std::optional<TJinCunTiaoJian> jinCunTiaoJian() const;

    // Those of the last build, which a re-sort runs again.
    TJinCunTiaoJian m_last;
};

class TFrmSangPinJinCunBaoBiaoDaYin : public TFrmBaoBiaoDaYinBase {
    Q_OBJECT
public:
    using TFrmBaoBiaoDaYinBase::TFrmBaoBiaoDaYinBase;

protected:
    void FuChuZhi() override;
};
