#pragma once
// TFrmCaoZuoYuanQuanXianGuanLi ("操作员权限设置"): shows and edits the permission string of one
// operator. Rights 10 to 81 (six per document kind) and 82 to 99 (six per kind of master data)
// are rows of two grids, granted or withdrawn through the grids' popup menus; rights 3 to 9 and
// 100 to 114 are check boxes. Saving rewrites the whole string and announces it with notice
// 1140, from which the operator's running clients take the new rights.
//
// Operator management creates it, sets CtrlMemberName, shows it modally and frees it.

#include "client/core/ClientGlobals.h"
#include "platform/dataset/DataSet.h"

#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;

namespace grid {
class DataGrid;
}

class TFrmCaoZuoYuanQuanXianGuanLi : public QDialog {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 677;
    static constexpr int ClientHeight = 363;
    // Characters of the string the editor writes; 1, 2 and the last are always "0".
    static constexpr int QuanXianLength = 115;
    static constexpr uint8_t SaveRight = 4;  // 操作员管理

    explicit TFrmCaoZuoYuanQuanXianGuanLi(QWidget* owner = nullptr, TClientSession& session = ProgramSession);

    QString CtrlMemberName;  // the operator (ygzl.ygxm) to edit, set before showing

    // The stored string padded on the right with "0" to QuanXianLength; longer ones stay whole.
    static QString PadQuanXian(const QString& stored);
    static QString LoadSql(const QString& name);
    static QString SaveSql(const QString& name, const QString& quanXian);

    // Both grids' data sets: their fields and rows, every right withdrawn.
    void chuShiDbGrd();
    // One row per text: "类型" the text, every right False; "类型" is then read-only.
    static void FillFd(const QStringList& StrLst, ds::DataSet& Cds);
    // Grids and boxes from a stored string.
    void ShowQuanXian(const QString& stored);
    // The string to save from what the grids and boxes show. Editing the own account first
    // checks "操作员管理": an operator cannot take that right from himself.
    QString CollectQuanXian();

    // The box of right `index`, nullptr when the right is no box.
    QCheckBox* Chk(int index) const;

    // The popup menu's commands on a grid's data set.
    static void SetCurrentRow(ds::DataSet& Cds, bool granted);
    static void SetAllRows(ds::DataSet& Cds, bool granted);

    void tmr1Timer();
    void btn1Click();  // 保存
    void btn2Click();  // 取消

    ds::DataSet CdsDanJuQuanxian;   // document rights: rows of kinds, columns 添加 … 打印
    ds::DataSet CdsZiLiaoQuanXian;  // master-data rights: rows of kinds, columns 分类添加 … 资料导出
    grid::DataGrid* DbGrdEhDanJuQuanXian;
    grid::DataGrid* DbGrdEhZiLiaoQuanXian;
    QTabWidget* pgc1;
    QLabel* lbl1;  // the operator's name
    QCheckBox* chkCaoZuoYuanGuanLi;
    QCheckBox* ChkSuJuBeiFen;
    QCheckBox* ChkSuJuHuiFu;
    QPushButton* btn1;
    QPushButton* btn2;
    QTimer tmr1;  // the load, once after showing

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A grid's rows stand for consecutive rights, six to a row, from FirstIndex on.
    struct TGridRights {
        ds::DataSet* Cds;
        int FirstIndex;
    };

    void FormShow();
    grid::DataGrid* newRightsGrid(ds::DataSet& Cds, const QStringList& rightColumns);
    void closeLater();
    // Lays the shown boxes out in rows of four.
    void placeBoxes();

    TClientSession& m_session;
    const TGridRights m_grids[2];
    std::vector<std::pair<int, QCheckBox*>> m_boxes;  // right index and its box
    QGridLayout* m_boxGrid;
};
