/*
 * Searches a table for the typed text and shows the matches in a small grid. The leaf's ChuShiHua
 * has to come first, then SetUi, because SearchSql takes its select list from the columns in Lbzd.
 * A search replaces the rows of Cds1, which the grid displays and in which Next and prior move the
 * cursor. The frame hides itself once the focus has gone elsewhere, and its destructor writes the
 * column layout back.
 */
#include "client/documents/ShiShiTiShiBase.h"

#include "client/basedata/ColInfoSet.h"
#include "client/core/ClientGlobals.h"
#include "client/documents/DanJuXinXiHelpers.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/FormSweeps.h"
#include "common/TextHelpers.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr qint64 LayoutWriteFailedCode = 201103301015;

const QColor SkyBlue(0xA6, 0xCA, 0xF0);  // the class library's clSkyBlue

}  // namespace

TFraShiShiTiShiBase::TFraShiShiTiShiBase(QWidget* owner) : QFrame(owner)
{
    MarkAsEmbeddedFrame(this);
    setObjectName(QStringLiteral("FraShiShiTiShiBase"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, SkyBlue);
    setPalette(pal);
    setFrameShape(QFrame::Box);
    resize(DesignWidth, DesignHeight);

    Grp1 = new QGroupBox(this);
    Grp1->setObjectName(QStringLiteral("Grp1"));
    Grp1->setFocusPolicy(Qt::ClickFocus);
    Btn1 = new QToolButton(Grp1);
    Btn1->setObjectName(QStringLiteral("Btn1"));
    Btn1->setText(QStringLiteral("×"));
    Btn1->setAutoRaise(true);
    // The two buttons take no focus, so a click on them leaves it in the control being typed in;
    // the group box and the grid's view do take it on a click.
    Btn1->setFocusPolicy(Qt::NoFocus);
    btn13 = new QToolButton(Grp1);
    btn13->setObjectName(QStringLiteral("btn13"));
    btn13->setText(QStringLiteral(">>"));
    btn13->setAutoRaise(true);
    btn13->setFocusPolicy(Qt::NoFocus);
    DbGrd1 = new grid::DataGrid(Grp1);
    DbGrd1->setObjectName(QStringLiteral("DbGrd1"));
    DbGrd1->setReadOnly(true);
    DbGrd1->setRowSelect(true);
    DbGrd1->setFocusPolicy(Qt::NoFocus);
    DbGrd1->view()->setFocusPolicy(Qt::ClickFocus);
    DbGrd1->setDataSet(&Cds1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    buttons->addWidget(btn13);
    buttons->addWidget(Btn1);
    auto* grpLayout = new QVBoxLayout(Grp1);
    grpLayout->setContentsMargins(2, 0, 2, 2);
    grpLayout->setSpacing(0);
    grpLayout->addLayout(buttons);
    grpLayout->addWidget(DbGrd1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Grp1);

    connect(Btn1, &QToolButton::clicked, this, &TFraShiShiTiShiBase::Btn1Click);
    connect(btn13, &QToolButton::clicked, this, &TFraShiShiTiShiBase::btn13Click);
    connect(DbGrd1, &grid::DataGrid::rowActivated, this, [this](int) { DbGrd1DblClick(); });
    // A focus loss is reported to the widget that had the focus, not to the frame, so each of
    // these parts is watched.
    for (QWidget* w : {static_cast<QWidget*>(Grp1), static_cast<QWidget*>(DbGrd1), static_cast<QWidget*>(DbGrd1->view())})
        w->installEventFilter(this);
    hide();
}

TFraShiShiTiShiBase::~TFraShiShiTiShiBase()
{
    if (sName.isEmpty())
        return;  // a hint the kind never shows keeps no layout
    // An exception leaving a destructor would end the program, so a failed write is only logged.
    try {
        Lbzd.SetColSortandWidthFromDbGrd(DbGrd1);
        Lbzd.SaveToFile(LayoutFile());
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LayoutWriteFailedCode);
    }
}

bool TFraShiShiTiShiBase::IsFocused() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == Grp1 || focus == DbGrd1 || DbGrd1->isAncestorOf(focus));
}

bool TFraShiShiTiShiBase::SetUi()
{
    // Preset first, file second: the user's saved layout overrides the defaults. The grid is built
    // last, from the combined columns.
    if (LbzdPro)
        LbzdPro(Lbzd);
    Lbzd.SetFromFile(LayoutFile());
    Lbzd.FillDbgrdCol(DbGrd1);
    return true;
}

// For the fields spmc and jm the condition reads "spmc like P or jm like P rows 1 to N", where P
// is the LikeContains pattern and N the row limit from the settings.
QString TFraShiShiTiShiBase::SearchSql(const QString& Str1) const
{
    QString sql = Lbzd.GetSql() + QStringLiteral(" from ") + Stm + QStringLiteral(" where ");
    const QString pattern = LikeContains(Str1);
    for (const QString& f : fdNames)
        sql += f + QStringLiteral(" like ") + pattern + QStringLiteral(" or ");
    // Needs at least one name in fdNames; with none, the cut would fall into the word "where".
    sql.chop(3);  // the last "or "
    return sql + QStringLiteral(" rows 1 to ") + QString::number(XtszInfo.ShiShiTiShiHs);
}

bool TFraShiShiTiShiBase::ShiShiTiShi(const QString& Str1)
{
    ds::DataSet rows;  // the previous rows stay when the search fails
    if (GetSjInto({SearchSql(Str1)}, {&rows})) {
        Cds1.load(ds::Table{rows.fields(), rows.storedRows()});
        Lbzd.FormatCds(Cds1);
        // No match is still a success: the list is then empty and the result is true.
        if (!Cds1.isEmpty())
            Cds1.first();
        DbGrd1->showCurrentRecord();
        return true;
    }
    ShowInfoBox(QStringLiteral("实时提示失败！"));
    return false;
}

void TFraShiShiTiShiBase::Next()
{
    if (Cds1.isEmpty())
        return;
    Cds1.next();
    DbGrd1->showCurrentRecord();
}

void TFraShiShiTiShiBase::prior()
{
    if (Cds1.isEmpty())
        return;
    Cds1.prior();
    DbGrd1->showCurrentRecord();
}

void TFraShiShiTiShiBase::Btn1Click()
{
    hide();
}

void TFraShiShiTiShiBase::btn13Click()
{
    // Takes over the widths and order as dragged in the grid, so that the dialog starts from them
    // and the refill after a save does not undo them.
    Lbzd.SetColSortandWidthFromDbGrd(DbGrd1);
    TFrmColInfoSet dlg(this);
    dlg.Lbzd = &Lbzd;
    dlg.ShowType = Xs;
    dlg.exec();
    if (dlg.HasSave)
        Lbzd.FillDbgrdCol(DbGrd1);
}

void TFraShiShiTiShiBase::DbGrd1DblClick()
{
    emit Chosen();
}

void TFraShiShiTiShiBase::FrameExit()
{
    if (IsFocused())
        return;  // focus moved inside the frame
    // Fownered becomes null by itself when the served control is destroyed; the frame then simply
    // hides.
    if (Fownered && Fownered->hasFocus())
        return;
    hide();
}

bool TFraShiShiTiShiBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        // FrameExit is queued, not called directly, because it asks who has the focus, and that is
        // settled only after this event has been handled.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup (the column dialog, a box) takes the focus only for a while.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(this, &TFraShiShiTiShiBase::FrameExit, Qt::QueuedConnection);
    }
    return QFrame::eventFilter(watched, event);
}
