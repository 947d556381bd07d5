#include "client/basedata/JiLuXuanZeBase.h"

#include "client/basedata/DialogButton.h"
#include "client/basedata/JiBenZiLiaoGuanLiSql.h"
#include "client/basedata/PagedList.h"
#include "client/basedata/TreeSortHelpers.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "common/DlgBox.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"
#include "platform/dataset/ValueText.h"
#include "platform/dataset/XmlPacket.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace {

constexpr int NeedQxRead = 2;
constexpr int64_t PacketErrorCode = 201012091532;
constexpr int64_t LayoutWriteErrorCode = 201012091533;
constexpr int64_t IniWriteErrorCode = 201012091534;

} // namespace

QString JiLuXuanZePageSql(const TCols_qv& cols, const QString& view, const QString& condition, int page,
                          int rowsPerPage)
{
    QString sql = ListSelectSql(cols, view, QLatin1Char(' ') + condition) + QStringLiteral(" order by ") +
                  SortClause(cols);
    if (page < 2) {
        // Only the leading keyword: a searched text may hold the word as well.
        return QStringLiteral("select first ") + QString::number(rowsPerPage) + QStringLiteral(" skip 0") +
               sql.mid(int(QStringLiteral("select").size()));
    }
    const qint64 first = qint64(page - 1) * rowsPerPage + 1;
    const qint64 last = qint64(page) * rowsPerPage;
    return sql + QStringLiteral(" rows ") + QString::number(first) + QStringLiteral(" to ") + QString::number(last);
}

TFrmJiLuXuanZeBase::TFrmJiLuXuanZeBase(QWidget* owner) : TFrmBase(owner)
{
    setWindowTitle(QStringLiteral("记录选择基础窗口"));
    resize(869, 541);
    fIniFile = AppInfo.IniFile;
    fConfigPath = AppInfo.SetPath;

    auto button = [this](const char* name, const char* caption) {
        return NewDialogButton(this, name, QString::fromUtf8(caption));
    };
    btnBtnbtn4 = button("btnBtnbtn4", "查看");
    btnBtnbtn13 = button("btnBtnbtn13", "设置");
    btnBtn4 = button("btnBtn4", "确定");
    btn1 = button("btn1", "取消");
    btnBtnbtn12 = button("btnBtnbtn12", "查找");
    btnBtn1 = button("btnBtn1", "关闭查找");
    btnBtn1->hide();
    btn21 = button("btn21", "上一页");
    btn23 = button("btn23", "下一页");
    btn24 = button("btn24", "到首页");
    btn25 = button("btn25", "到尾页");
    btn26 = button("btn26", "到指定页");
    btn27 = button("btn27", "修改每页记录数");
    btn22 = button("btn22", "单列排序");
    btn22->setToolTip(QStringLiteral("排序方式设置"));

    Cbb1 = new QComboBox(this);
    Cbb1->setObjectName(QStringLiteral("Cbb1"));
    Cbb1->setMinimumWidth(110);
    Cbb2 = new QComboBox(this);
    Cbb2->setObjectName(QStringLiteral("Cbb2"));
    Cbb2->setMinimumWidth(80);
    Edt1 = new QLineEdit(this);
    Edt1->setObjectName(QStringLiteral("Edt1"));
    Edt1->setMinimumWidth(140);
    Dtp1 = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    Dtp1->setObjectName(QStringLiteral("Dtp1"));
    Dtp1->setCalendarPopup(true);
    Dtp1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Dtp1->hide();

    REdt1 = new QTextEdit(this);
    REdt1->setObjectName(QStringLiteral("REdt1"));
    REdt1->setReadOnly(true);
    REdt1->setFrameShape(QFrame::NoFrame);
    REdt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REdt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    REdt1->setFixedHeight(btn21->sizeHint().height());
    REdt1->viewport()->setAutoFillBackground(false);

    DbGrdEhZb = new grid::DataGrid(this);
    DbGrdEhZb->setObjectName(QStringLiteral("DbGrdEhZb"));
    DbGrdEhZb->setReadOnly(true);
    DbGrdEhZb->setRowSelect(true);
    DbGrdEhZb->setMultiSelect(true);
    DbGrdEhZb->setDataSet(&Cds1);

    auto* tools = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnBtnbtn4, btnBtnbtn13, btnBtn4, btn1})
        tools->addWidget(w);
    tools->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{Cbb1, Cbb2, Edt1, Dtp1, btnBtnbtn12, btnBtn1})
        tools->addWidget(w);
    tools->addStretch();

    auto* pages = new QHBoxLayout;
    for (QPushButton* b : {btn21, btn23, btn24, btn25, btn26, btn27, btn22}) {
        // As narrow as their captions, so that the status text keeps its room.
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 16);
        pages->addWidget(b);
    }
    pages->addWidget(REdt1, 1);

    auto* main = new QVBoxLayout(this);
    main->addLayout(tools);
    main->addWidget(DbGrdEhZb, 1);
    main->addLayout(pages);

    tmr1.setSingleShot(true);
    connect(&tmr1, &QTimer::timeout, this, &TFrmJiLuXuanZeBase::tmr1Timer);
    connect(btnBtnbtn4, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtnbtn4Click);
    connect(btnBtnbtn13, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtnbtn13Click);
    connect(btnBtn4, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtn4Click);
    connect(btn1, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn1Click);
    connect(btnBtnbtn12, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtnbtn12Click);
    connect(btnBtn1, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btnBtn1Click);
    connect(btn21, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn21Click);
    connect(btn22, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn22Click);
    connect(btn23, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn23Click);
    connect(btn24, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn24Click);
    connect(btn25, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn25Click);
    connect(btn26, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn26Click);
    connect(btn27, &QPushButton::clicked, this, &TFrmJiLuXuanZeBase::btn27Click);
    connect(Cbb1, &QComboBox::activated, this, &TFrmJiLuXuanZeBase::Cbb1Change);
    connect(DbGrdEhZb, &grid::DataGrid::rowActivated, this, &TFrmJiLuXuanZeBase::DbGrdEhZbDblClick);
    connect(DbGrdEhZb, &grid::DataGrid::titleClicked, this, &TFrmJiLuXuanZeBase::DbGrdEhZbTitleClick);
}

TFrmJiLuXuanZeBase::~TFrmJiLuXuanZeBase()
{
    DbGrdEhZb->setDataSet(nullptr);
}

QString TFrmJiLuXuanZeBase::layoutFile() const
{
    return fConfigPath + sName + QStringLiteral("_db1.db");
}

// ---- start ----

void TFrmJiLuXuanZeBase::FormShow()
{
    TFrmBase::FormShow();
    tmr1.start(1);
}

void TFrmJiLuXuanZeBase::tmr1Timer()
{
    tmr1.stop();
    DuRuIniZhi();
    Cbb1Fill();
    const QString first = Zbzd.ColCount() > 0 ? Zbzd.ColInfos[0].CxXsm : QString();
    const int found = Cbb1->findText(IniReadString(QStringLiteral("Cbb1Text"), sName, fIniFile, first));
    Cbb1->setCurrentIndex(found >= 0 ? found : 0);
    Cbb1Change();
    SetSqlTiaoJian();
    fCurrentPage = 1;
    if (!DbGrd1Fill()) {
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    if (Edt1->isEnabled() && Dtp1->isEnabled()) {
        if (Edt1->isVisible())
            Edt1->setFocus();
        else if (Dtp1->isVisible())
            Dtp1->setFocus();
    }
}

void TFrmJiLuXuanZeBase::DuRuIniZhi()
{
    if (ZbzdSetPro)
        ZbzdSetPro(Zbzd);
    Zbzd.SetFromFile(layoutFile());
    Zbzd.FillDbgrdCol(DbGrdEhZb);
    SetBtn22Caption();
    fRecordInAPage = IniReadInteger(QStringLiteral("fRecordInAPage"), sName, fIniFile, DefaultRecordsInAPage);
    if (fRecordInAPage <= 0)
        fRecordInAPage = DefaultRecordsInAPage;
}

void TFrmJiLuXuanZeBase::Cbb1Fill()
{
    FillFindColumns(Cbb1, Zbzd);
}

void TFrmJiLuXuanZeBase::SetSqlTiaoJian()
{
    fsqlTiaoJian = XianZhiTiaoJian.isEmpty() ? QString() : QStringLiteral(" where ") + XianZhiTiaoJian;
}

void TFrmJiLuXuanZeBase::SetBtn22Caption()
{
    btn22->setText(SortTypeCaption(Zbzd));
}

// ---- loading ----

bool TFrmJiLuXuanZeBase::DbGrd1Fill()
{
    return loadPage(fCurrentPage, fsqlTiaoJian);
}

bool TFrmJiLuXuanZeBase::loadPage(int page, const QString& condition)
{
    // The grid lets go of the rows while they are replaced and takes them back in every outcome.
    DbGrdEhZb->setDataSet(nullptr);
    const auto reattach = qScopeGuard([this] { DbGrdEhZb->setDataSet(&Cds1); });

    const Variant sql = Variant::arrayOf({ListCountSql(ZSt, QLatin1Char(' ') + condition),
                                          JiLuXuanZePageSql(Zbzd, ZSt, condition, page, fRecordInAPage)});
    Variant result;
    if (!Dm1 || !Dm1->dmGetSj2(sql, result, NeedQxRead))
        return false;

    ds::DataSet count;
    ds::DataSet rows;
    QString error;
    int records = 0;
    try {
        if (!result.isArray() || result.size() != 2 || !ds::loadXmlPacket(count, result.at(0).toString(), &error)
            || !ds::loadXmlPacket(rows, result.at(1).toString(), &error))
            throw ds::DataSetError(error.isEmpty() ? QStringLiteral("two data packets expected") : error);
        count.first();
        const std::optional<int64_t> jls = count.isEmpty() ? std::optional<int64_t>(0)
                                                           : ds::parseStrictInteger(ds::plainText(count.value("jls")));
        if (!jls)
            throw ds::DataSetError(QStringLiteral("the count is no number"));
        records = int(*jls);
    } catch (const std::exception& e) {
        ShowErrorBox(QStringLiteral("数据载入失败！"), QString::fromUtf8(e.what()), AppInfo.LogFile, PacketErrorCode);
        return false;
    }

    CdsTemp.load(count.table());
    Cds1.load(rows.table());
    Zbzd.FormatCds(Cds1);
    fsqlTiaoJian = condition;
    fCurrentPage = page;
    fRecordCount = records;
    fPagesCount = PageCount(fRecordCount, fRecordInAPage);
    SetREdt1Text();
    SetDbGrd1Caption();
    return true;
}

QString TFrmJiLuXuanZeBase::StatusText() const
{
    return ::StatusText(fRecordCount, fRecordInAPage, fPagesCount, fCurrentPage, Cds1.recordCount());
}

void TFrmJiLuXuanZeBase::SetREdt1Text()
{
    ShowStatusText(REdt1, fRecordCount, fRecordInAPage, fPagesCount, fCurrentPage, Cds1.recordCount());
}

void TFrmJiLuXuanZeBase::SetDbGrd1Caption()
{
    MarkSortTitles(DbGrdEhZb, Zbzd);
}

// ---- paging ----

void TFrmJiLuXuanZeBase::movePage(TPageMove move)
{
    if (const std::optional<int> page = PageMoveTarget(move, fCurrentPage, fPagesCount))
        loadPage(*page, fsqlTiaoJian);
}

void TFrmJiLuXuanZeBase::btn21Click()
{
    movePage(TPageMove::Previous);
}

void TFrmJiLuXuanZeBase::btn23Click()
{
    movePage(TPageMove::Next);
}

void TFrmJiLuXuanZeBase::btn24Click()
{
    movePage(TPageMove::First);
}

void TFrmJiLuXuanZeBase::btn25Click()
{
    movePage(TPageMove::Last);
}

void TFrmJiLuXuanZeBase::btn26Click()
{
    movePage(TPageMove::Chosen);
}

void TFrmJiLuXuanZeBase::btn27Click()
{
    const bool network = !Dm1 || Dm1->IsWangLuo;
    const std::optional<int> size = AskRecordsInAPage(
        fRecordInAPage,
        network ? QStringLiteral("视网络状况，建议取值：局域网时300以下；互联网时50以下。此值不宜过大，以免造成载入缓慢。")
                : QStringLiteral("建议取值1000以内，以免造成数据载入速度过慢！"));
    if (!size)
        return;
    const int previous = fRecordInAPage;
    fRecordInAPage = *size;
    if (!loadPage(1, fsqlTiaoJian))
        fRecordInAPage = previous;  // the page on screen keeps the size it was read with
}

// ---- search ----

void TFrmJiLuXuanZeBase::Cbb1Change()
{
    const int col = Zbzd.IndexOfCxXsm(Cbb1->currentText());
    if (col < 0)
        return;
    const TSuJuLeiXin_qv kind = Zbzd.ColInfos[size_t(col)].Sjlx;
    if (kind != sjlxWb && kind != sjlxLj && kind != sjlxZs && kind != sjlxXs && kind != sjlxRq && kind != sjlxRqsj) {
        ShowInfoBox(QStringLiteral("出现未经认证的数据类型，请将此错误报告给我们。编号：200911121618"));
        return;
    }
    PrepareFindControls(kind, Cbb2, Edt1, Dtp1);
}

void TFrmJiLuXuanZeBase::btnBtnbtn12Click()
{
    const std::optional<QString> term = FindBarCondition(Zbzd, Cbb1, Cbb2, Edt1, Dtp1);
    if (!term)
        return;
    const QString condition = XianZhiTiaoJian.isEmpty() ? *term : *term + QStringLiteral(" and ") + XianZhiTiaoJian;
    if (!loadPage(1, condition))
        return;
    FIsFindEr = true;
    btnBtn1->show();
}

void TFrmJiLuXuanZeBase::btnBtn1Click()
{
    if (!FIsFindEr)
        return;
    const QString restriction = XianZhiTiaoJian.isEmpty() ? QString() : QStringLiteral(" where ") + XianZhiTiaoJian;
    if (!loadPage(1, restriction))
        return;
    FIsFindEr = false;
    btnBtn1->hide();
}

// ---- choosing and viewing ----

void TFrmJiLuXuanZeBase::btnBtn4Click()
{
    if (Cds1.isEmpty()) {
        ShowInfoBox(QStringLiteral("没有可供选择的记录！"));
        return;
    }
    HasSelected = true;
    accept();
}

void TFrmJiLuXuanZeBase::DbGrdEhZbDblClick()
{
    if (Cds1.isEmpty())
        return;
    HasSelected = true;
    accept();
}

void TFrmJiLuXuanZeBase::btn1Click()
{
    HasSelected = false;
    reject();
}

void TFrmJiLuXuanZeBase::btnBtnbtn4Click()
{
    if (!DanJuXinXiClass || Cds1.isEmpty() || Cds1.fieldIndex(QStringLiteral("lsh")) < 0)
        return;
    const QString key = QStringLiteral("IsShowModal");
    std::unique_ptr<TFrmBase> form(DanJuXinXiClass(this, ds::plainText(Cds1.value(QStringLiteral("lsh"))), Handle()));
    if (!form)
        return;
    form->fIsShowModal = true;
    if (QWidget* grp1 = form->findChild<QWidget*>(QStringLiteral("grp1")))
        grp1->hide();
    form->ChuShiZhi();
    // The entry form writes its start mode into its own settings file (the account set's) when
    // it closes; the picker's use must leave the value it had there.
    const QString entryIni = form->IniFileName();
    const bool showModal = entryIni.isEmpty() || IniReadBool(key, DanJuXinXiSname, entryIni, true);
    form->exec();
    form.reset();
    if (entryIni.isEmpty())
        return;
    try {
        IniWriteBool(key, DanJuXinXiSname, showModal, entryIni);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, IniWriteErrorCode);
    }
}

// ---- sort and columns ----

void TFrmJiLuXuanZeBase::DbGrdEhZbTitleClick(const QString& field)
{
    ToggleTitleSort(field, Zbzd);
    DbGrd1Fill();
}

void TFrmJiLuXuanZeBase::btn22Click()
{
    if (RunSortDialog(this, Zbzd))
        DbGrd1Fill();
    SetBtn22Caption();
}

void TFrmJiLuXuanZeBase::btnBtnbtn13Click()
{
    RunColumnDialog(this, Zbzd, DbGrdEhZb);
}

void TFrmJiLuXuanZeBase::FormClose(TCloseAction& Action)
{
    TFrmBase::FormClose(Action);
    // Before the first tick the column set is still empty; saving it would wipe the layout.
    if (Zbzd.ColCount() == 0)
        return;
    Zbzd.SetColSortandWidthFromDbGrd(DbGrdEhZb);
    try {
        Zbzd.SaveToFile(layoutFile());
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, LayoutWriteErrorCode);
    }
}
