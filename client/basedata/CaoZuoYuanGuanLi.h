#pragma once
// TFrmCaoZuoYuanGuanLi ("操作员管理"): the operators of the account set, that is the employees
// (ygzl) whose kdl is 1 and who may therefore log in. An administrator makes an employee an
// operator, takes the login away again, opens the permission editor and sets passwords, which
// are stored as their digests only. The list follows notices 1139 and 1141, from this client
// and from others.
//
// The menu and the launcher open it modally after testing right 4; the opener frees it.

#include "client/core/BaseForm.h"
#include "client/core/ClientGlobals.h"
#include "platform/dataset/DataSet.h"

#include <QTimer>

#include <cstdint>

class QPushButton;

namespace grid {
class DataGrid;
}

class TFrmCaoZuoYuanGuanLi : public TFrmBase {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 410;
    static constexpr int ClientHeight = 241;
    static constexpr uint8_t OperatorsRight = 4;  // 操作员管理

    explicit TFrmCaoZuoYuanGuanLi(QWidget* owner = nullptr, TClientSession& session = ProgramSession);

    static QString ListSql();
    static QString GrantLoginSql(const QString& name);
    // The follow-up select of an added operator; it leaves the password digest out, since its
    // result travels to every session of the account set.
    static QString AddedOperatorSql(const QString& name);
    static QString RevokeLoginSql(const QString& name);

    void Timer1Timer();  // the load
    void btn1Click();    // 添加
    void btn2Click();    // 删除
    void btn3Click();    // 设置权限
    void btn4Click();    // 修改密码
    void Btn5Click();    // 退出

    // Makes the employee an operator, unless the list already holds the name.
    void AddOperator(const QString& name);
    // The employee chosen in the employee list opened as a modal picker; false when the
    // picker was closed without a choice.
    bool PickEmployeeName(QString& name);

    // Notices 1139 (operator added) and 1141 (operator removed).
    void ExecuteCmd(TCommandInfo Cmd) override;

    ds::DataSet ClientDataSet1;  // the operators: one field, ygxm
    grid::DataGrid* dbgrd1;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn4;
    QPushButton* Btn5;
    QTimer Timer1;

protected:
    // Replaces the base's show handler: the dialog keeps its fixed size and loads once shown.
    void FormShow() override;

private:
    // The name of the current row; empty when the list has no rows.
    QString currentName();
    bool locateName(const QString& name);
    void changeOtherPassWord(const QString& name);
    void changeOwnPassWord();

    TClientSession& m_session;
};
