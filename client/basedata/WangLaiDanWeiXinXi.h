#pragma once
// TFrmWangLaiDanWeiXinXi, the entry form of one trading partner (table wldwzl).

#include "client/basedata/JiBenZiLiaoXinXiBase.h"

class TFrmWangLaiDanWeiXinXi : public TFrmJiBenZiLiaoXinXiBase {
    Q_OBJECT
public:
    explicit TFrmWangLaiDanWeiXinXi(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    void SetSaveSql(Variant& ExeSql) override;
    void SetCmdSql(Variant& OpenSql) override;

    QLineEdit* edtDwmc;    // 单位名称
    QLineEdit* edtKhh;     // 开户行
    QLineEdit* edtZh;      // 账号
    QLineEdit* edtSh;      // 税号
    QLineEdit* edtLxr;     // 联系人
    QLineEdit* edtLxdh;    // 联系电话
    QLineEdit* EdtCz;      // 传真
    QLineEdit* edtLxdz;    // 联系地址
    QLineEdit* EdtDzyx;    // 电子邮箱
    QLineEdit* edtBz;      // 备注
    QLineEdit* EdtJianMa;  // 助记码

protected:
    void FormShow() override;
};
