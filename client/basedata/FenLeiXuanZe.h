#pragma once
// TfrmFenLeiXuanZe, the category picker: the user chooses one category of a category table
// (spfl, wldwfl or ygfl) from its tree, and may add categories on the way when the creator
// gives the add permission. The entry forms file a record under the chosen category; the
// statistics forms restrict a report to it and its sub-categories.
//
// The creator makes it with itself as owner, sets FlTb, SelectedFenLei and, where adding is
// allowed, FlTjQx; exec(); when HadSelected reads SelectedNode() (its TTvData_qv ID and its
// NodePath) or ChildFenLeiJi; frees it. Not a TFrmBase: it takes no change notices and puts
// its own additions into its tree at once.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmFenLeiXuanZe : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFenLeiXuanZe(QWidget* owner = nullptr);

    QString FlTb;               // in: the category table
    bool HadSelected = false;   // out: a category was chosen
    QString ChildFenLeiJi;      // out: quoted keys of the chosen node and its descendants, "'k1','k2'"
    QString SelectedFenLei;     // in: key of the category to preselect (may be empty)
    uint8_t FlTjQx = 0;         // in: category-add permission; 0 hides both add buttons

    // The chosen node after exec(), nullptr when none.
    QTreeWidgetItem* SelectedNode() const;
    // The window id sent as the sender of this picker's notices.
    uint32_t Handle() const { return m_handle; }

    // Reads the tree; false when the read failed (the data module has told why).
    bool Tv1Fill();
    void btn1Click();  // 选择当前分类
    void btn2Click();  // 取消并关闭
    void btn3Click();  // 新增同级分类
    void btn4Click();  // 新增下级分类

    QLabel* lbl1;
    QTreeWidget* tv1;
    QPushButton* btn1;
    QPushButton* btn2;
    QPushButton* btn3;
    QPushButton* btn4;
    QLabel* Panel1;  // progress over the tree while it loads

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FirstLoad();

    const uint32_t m_handle;
    bool m_shown = false;
};
