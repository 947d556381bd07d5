#pragma once
// TFraShiShiTiShiBase, the as-you-type hint under a partner box or a goods cell of a document
// entry form: a small sky-blue list of the records whose name, model or mnemonic contains what
// has been typed so far. The entry form owns two (partner, goods), positions and shows them
// through its hint cycle, moves their highlighted row with Up and Down and takes the current
// row of Cds1 on Enter or a double click (signal Chosen). A leaf only says which table it
// searches, which fields it compares and which column preset it shows.
//
// The frame is an embedded frame: the entry form's text sweeps pass it by.

#include "client/core/DefaultColInfos.h"
#include "common/ColsQv.h"
#include "platform/dataset/DataSet.h"

#include <QFrame>
#include <QPointer>
#include <QString>

class QGroupBox;
class QToolButton;
namespace grid {
class DataGrid;
}

class TFraShiShiTiShiBase : public QFrame {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 634;
    static constexpr int DesignHeight = 170;

    explicit TFraShiShiTiShiBase(QWidget* owner);
    // Saves the grid's column order and widths to the layout file.
    ~TFraShiShiTiShiBase() override;

    QGroupBox* Grp1;
    QToolButton* Btn1;   // "×": hides the frame
    QToolButton* btn13;  // ">>": column dialog
    grid::DataGrid* DbGrd1;
    ds::DataSet Cds1;    // rows of the last search; the entry form reads the current row

    QString sName;                      // layout name: stem of the layout file
    TCols_qv Lbzd;                      // grid columns and the select list of the search
    TLbzdSetProcedure LbzdPro = nullptr;
    QString Stm;                        // table searched
    QString fConfigPath;                // folder of the layout file
    TStrArr_qv fdNames;                 // fields compared with the typed text
    int Tag = 0;                        // free for the entry form: which control asked

    // The control the hint serves now.
    QWidget* ownered() const { return Fownered; }
    void setOwnered(QWidget* control) { Fownered = control; }
    // True when the group box or the grid has the input focus.
    bool IsFocused() const;

    // The leaf's configuration: LbzdPro, Stm, fConfigPath and fdNames.
    virtual bool ChuShiHua() = 0;
    // Columns from the preset overlaid by the layout file; the grid built from them.
    bool SetUi();
    // The search for the typed text: the select of Lbzd from Stm where each field of fdNames is
    // like LikeContains(text), joined by or, limited to the hint rows of the settings.
    QString SearchSql(const QString& Str1) const;
    // Runs the search into Cds1, the cursor on the first row. False after "实时提示失败！",
    // with the previous rows kept.
    bool ShiShiTiShi(const QString& Str1);
    // One row down or up when Cds1 holds rows.
    void Next();
    void prior();

    QString LayoutFile() const { return fConfigPath + sName + QStringLiteral("_db1.db"); }

    void Btn1Click();
    void btn13Click();
    void DbGrd1DblClick();
    // Focus left the frame: hidden unless the served control has the focus.
    void FrameExit();

signals:
    // A double click chose the highlighted row, as Enter does.
    void Chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> Fownered;
};
