#pragma once
// TFrmZangTaoXuanZe, the account-set choice at start: lists the server's account sets, keeps
// the local account-set folders in line with that list, and on "进入当前账套" fills ZtInfo,
// makes the local folder when it is missing and reports the choice in HadSelect.

#include "client/core/BaseForm.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

class QLabel;
class QPushButton;

namespace grid {
class DataGrid;
}

class TFrmZangTaoXuanZe : public TFrmBase {
    Q_OBJECT
public:
    // The notice that adds rows to the list (NeiRon[0]: an XML packet of ZTLB rows).
    static constexpr int32_t CmdZtListRowsAdded = 1128;

    explicit TFrmZangTaoXuanZe(QWidget* owner = nullptr);

    void ChuShiZhi() override;
    void ExecuteCmd(TCommandInfo Cmd) override;

    // Reads the server's list into Cds1, removes the local folders it does not name and moves to
    // the last chosen set. False, with the user told, when the list cannot be had; then no
    // local folder is touched.
    bool FillDbGrd1();
    void btn1Click();

    bool HadSelect = false;
    TCols_qv Lbzd;
    ds::DataSet Cds1;

    grid::DataGrid* DbGrd1;
    QPushButton* btn1;  // 进入当前账套
    QPushButton* btn2;  // 建立新的账套 (local edition only)
    QPushButton* btn3;  // 删除所选账套 (local edition only)
    QPushButton* btn4;  // 修改管理密码 (local edition only)
    QPushButton* btn5;  // 关闭
    QLabel* lbl2;       // the network edition's notice
    QLabel* pnl3;       // help line

protected:
    void FormShow() override;
    void FormClose(TCloseAction& Action) override;

private:
    QString layoutFile() const;
};
