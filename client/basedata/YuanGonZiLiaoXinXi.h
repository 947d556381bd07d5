#pragma once
// TFrmYuanGonZiLiaoXinXi, the entry form of one employee (table ygzl). The operator columns
// kdl, mm and qx belong to operator management and are left alone here.

#include "client/basedata/JiBenZiLiaoXinXiBase.h"

class QComboBox;
class QDateEdit;

class TFrmYuanGonZiLiaoXinXi : public TFrmJiBenZiLiaoXinXiBase {
    Q_OBJECT
public:
    explicit TFrmYuanGonZiLiaoXinXi(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    bool FillCtrls() override;
    bool BeforeSaveCheck() override;
    void SetSaveSql(Variant& ExeSql) override;
    void SetCmdSql(Variant& OpenSql) override;
    // The base's save; renaming the logged-in operator renames the session's operator too.
    bool SaveToDb() override;

    QLineEdit* EdtYgxm;    // 员工姓名
    QComboBox* cbbXb;      // 性别
    QDateEdit* dtp1;       // 出生日期
    QDateEdit* dtp2;       // 入企日期
    QLineEdit* edtSfzh;    // 身份证号
    QLineEdit* EdtSjhm;    // 手机号码
    QLineEdit* EdtDzyj;    // 电子邮件
    QLineEdit* edtBz;      // 备注
    QLineEdit* EdtJianMa;  // 助记码

protected:
    void FormShow() override;
};
