#pragma once
// TFrmSangPinZiLiaoXinXi, the entry form of one goods record (table spzl).

#include "client/basedata/JiBenZiLiaoXinXiBase.h"

class TFrmSangPinZiLiaoXinXi : public TFrmJiBenZiLiaoXinXiBase {
    Q_OBJECT
public:
    explicit TFrmSangPinZiLiaoXinXi(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    void SetSaveSql(Variant& ExeSql) override;
    void SetCmdSql(Variant& OpenSql) override;

    // Leaving a price edit rewrites its text as a price (unreadable text counts as 0).
    void EdtJinJiaExit();
    void EdtSouJiaExit();

    QLineEdit* EdtJianMa;  // 助记码
    QLineEdit* edtSpmc;    // 商品名称
    QLineEdit* edtXhgg;    // 型号规格
    QLineEdit* EdtDanWei;  // 单位
    QLineEdit* EdtJinJia;  // 进价
    QLineEdit* EdtSouJia;  // 售价
    QLineEdit* edtBz;      // 备注

protected:
    void FormShow() override;
};
