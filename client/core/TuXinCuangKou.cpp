/*
 * Builds the start page from one static table, launcherPages(), and routes its clicks.
 * buildSideBar and buildPages walk that table by the same index 0 to 4, so a side panel, its tab,
 * its page field and its object name belong together by position alone. A click on a side panel
 * arrives through eventFilter and a click on a tab through currentChanged; both end in ActivePage,
 * which sets the current tab and the panel colours. Picture buttons go by their Kind to the method
 * that opens the form, text buttons straight to OpenMdiForm. FormShow picks the page to start on.
 */
#include "client/core/TuXinCuangKou.h"

#include "client/core/ClientGlobals.h"
#include "client/core/FormOpener.h"
#include "common/IniHelpers.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int BannerHeight = 91;
constexpr int SideBarWidth = 185;
constexpr int SidePanelHeight = 40;
constexpr int GroupColumnWidth = 250;
const QSize PictureButtonSize(112, 96);
const QSize PictureSize(48, 48);

// The 2 in many text-button rows of the table below is a right, not this mode.
constexpr uint8_t NewRecordMode = 2;  // DanJuXianShiFangShi: add a new record

// Decides what a click on a picture button does: buildPages switches on it. The switch has no
// default, so a new kind without a case there would make a button that does nothing.
enum class TPictureKind { NewDocument, NewRecord, AdminDialog, TipsDialog };

// One picture button; FormClass null for the tip settings, which are always there.
struct TPictureButton {
    const char* Text;
    const char* Glyph;  // drawn on the picture
    TPictureKind Kind;
    // The right that is tested before the form opens. The TipsDialog branch does not read it, so
    // that row holds 0. A constant above 255 does not compile in the braced table, because it
    // would be narrowed.
    uint8_t Perm;
    // Ini section that is asked for IsShowModal. Only the NewDocument branch reads it, so rows of
    // the other kinds leave it null.
    const char* SettingsKey;
    bool ForceModal;
    const char* FormClass;
};

// One text button of a group: a list or a report through OpenMdiForm.
struct TTextButton {
    const char* Text;
    // Goes to EnableWithForm as well as to OpenMdiForm, so a misspelt name shows up as a button
    // that stays disabled.
    const char* FormClass;
    uint8_t Perm;
};

struct TButtonGroup {
    const char* Title;
    std::vector<TTextButton> Buttons;
};

struct TPage {
    const char* Caption;
    QRgb Colour;  // of its pictures
    // Must be at least 1, since pictureGrid divides by it.
    int Columns;  // of its picture grid
    std::vector<TPictureButton> Pictures;
    // Empty for 系统维护; buildPages then adds no column on the right and the pictures get the whole
    // width.
    std::vector<TButtonGroup> Groups;
};

using K = TPictureKind;

// The five pages, in the order of the side panels pnlM0 to pnlM4.
const std::vector<TPage>& launcherPages()
{
    // Made at the first call and kept for the rest of the run, so the references that both
    // builders take stay valid. They index it from 0 to 4 without a check: it must keep five
    // entries, in the order of PageNames and pageFields. Some reports stand on two pages, such as
    // TFrmYinFuJieSuanDuiZang with right 101 under 购销管理 and 钱流管理, so a changed right has to be
    // changed in both rows.
    static const std::vector<TPage> pages = {
        {"系统维护", qRgb(0x3B, 0x5B, 0x92), 3,
         {{"系统设置", "设", K::AdminDialog, 3, nullptr, false, "TFrmXiTonSeZhi"},
          {"操作员管理", "员", K::AdminDialog, 4, nullptr, false, "TFrmCaoZuoYuanGuanLi"},
          {"杂项设置", "杂", K::TipsDialog, 0, nullptr, false, nullptr}},
         {}},
        {"购销管理", qRgb(0xD9, 0x6C, 0x1E), 2,
         {{"采购入库单", "购", K::NewDocument, 34, "CgdXxSname", false, "TFrmCaiGouRuKuDanXinXi"},
          {"采购退货单", "退", K::NewDocument, 40, "CgThdXxSname", false, "TFrmCaiGouTuiHuoDanXinXi"},
          {"销售出库单", "销", K::NewDocument, 16, "XsdXxSname", false, "TFrmXiaoSouDanXinXi"},
          {"销售退货单", "返", K::NewDocument, 22, "XsThdXxSname", false, "TFrmXiaoSouTuiHuoDanXinXi"}},
         {{"历史单据管理",
           {{"销售出库单据管理", "TFrmXiaoSouDanGuanLi", 2},
            {"销售退货入库单据管理", "TFrmXiaoSouTuiHuoDanGuanLi", 2},
            {"采购入库单据管理", "TFrmCaiGouDanGuanLi", 2},
            {"采购退货出库单据管理", "TFrmCaiGouTuiHuoDanGuanLi", 2}}},
          {"往来对账",
           {{"采购(退货)明细报表", "TFrmCaiGouMinXiBaoBiao", 103},
            {"销售(退货)明细报表", "TFrmXiaoSouMinXiBaoBiao", 102},
            {"应付单据结算对账单", "TFrmYinFuJieSuanDuiZang", 101},
            {"应收单据结算对账单", "TFrmYinSouJieSuanDuiZang", 100}}},
          {"销售(含其他收入)情况统计",
           {{"按时间统计", "TFrmSouRuQingKuangTonJiAnShiJian", 110},
            {"按往来单位统计", "TFrmSouRuQingKuangTonJiAnDanWei", 110},
            {"按经手人统计", "TFrmSouRuQingKuangTonJiAnJinSouRen", 110}}},
          {"采购（含其他支出)情况统计",
           {{"按时间统计", "TFrmZhiChuQingKuangTonJiAnShiJian", 111},
            {"按往来单位统计", "TFrmZhiChuQingKuangTonJiAnDanWei", 111},
            {"按经手人统计", "TFrmZhiChuQingKuangTonJiAnJinSouRen", 111}}}}},
        {"钱流管理", qRgb(0x2E, 0x8B, 0x57), 2,
         {{"收款结算单", "收", K::NewDocument, 70, "SkdXxSname", false, "TFrmSouKuanDanXinXi"},
          {"付款结算单", "付", K::NewDocument, 76, "FkdXxSname", false, "TFrmFuKuanDanXinXi"},
          {"其他收入单", "入", K::NewDocument, 10, "SrdXxSname", true, "TFrmSouRuDanXinXi"},
          {"其他支出单", "支", K::NewDocument, 28, "ZcdXxSname", true, "TFrmZhiChuDanXinXi"}},
         {{"历史单据管理",
           {{"其他收入单据管理", "TFrmSouRuDanGuanLi", 2},
            {"其他支出单据管理", "TFrmZhiChuDanGuanLi", 2},
            {"收款结算单据管理", "TFrmSouKuanDanGuanLi", 2},
            {"付款结算单据管理", "TFrmFuKuanDanGuanLi", 2}}},
          {"往来对账",
           {{"付款结算单明细报表", "TFrmFuKuanDanJuBaoBiao", 105},
            {"收款结算单明细报表", "TFrmSouKuanDanJuBaoBiao", 104},
            {"应付单据结算对账单", "TFrmYinFuJieSuanDuiZang", 101},
            {"应收单据结算对账单", "TFrmYinSouJieSuanDuiZang", 100}}},
          {"收款结算情况统计",
           {{"按时间统计", "TFrmSouKuanQingKuangTonJiAnShiJian", 108},
            {"按往来单位统计", "TFrmSouKuanQingKuangTonJiAnDanWei", 108},
            {"按经手人统计", "TFrmSouKuanQingKuangTonJiAnJinSouRen", 108}}},
          {"付款结算情况统计",
           {{"按时间统计", "TFrmFuKuanQingKuangTonJiAnShiJian", 109},
            {"按往来单位统计", "TFrmFuKuanQingKuangTonJiAnDanWei", 109},
            {"按经手人统计", "TFrmFuKuanQingKuangTonJiAnJinSouRen", 109}}}}},
        {"仓库管理", qRgb(0x1F, 0x7A, 0x8C), 2,
         {{"仓库盘点单", "盘", K::NewDocument, 58, "CkPddXxSname", false, "TFrmCangKuPanDianDanXinXi"},
          {"商品拆装单", "拆", K::NewDocument, 64, "SpCzdXxSname", false, "TFrmSangPinCaiZhuangDanXinXi"},
          {"其他入库单", "入", K::NewDocument, 52, "SpRkdXxSname", false, "TFrmSangPinRuKuDanXinXi"},
          {"其他出库单", "出", K::NewDocument, 46, "SpCkdXxSname", false, "TFrmSangPinCuKuDanXinXi"}},
         {{"历史单据管理",
           {{"商品拆装单据管理", "TFrmSangPinCaiZhuangDanGuanLi", 2},
            {"仓库盘点单据管理", "TFrmCangKuPanDianDanGuanLi", 2},
            {"其他出库单据管理", "TFrmSangPinCuKuDanGuanLi", 2},
            {"其他入库单据管理", "TFrmSangPinRuKuDanGuanLi", 2}}},
          {"统计报表", {{"商品出入库明细报表", "TFrmSangPinCuRuKuTonJi", 107}}}}},
        {"资料管理", qRgb(0x7B, 0x4F, 0x9D), 3,
         {{"往来单位信息", "客", K::NewRecord, 90, nullptr, false, "TFrmWangLaiDanWeiXinXi"},
          {"商品资料信息", "品", K::NewRecord, 84, nullptr, false, "TFrmSangPinZiLiaoXinXi"},
          {"员工资料信息", "工", K::NewRecord, 96, nullptr, false, "TFrmYuanGonZiLiaoXinXi"}},
         {{"基础资料列表显示",
           {{"员工资料管理", "TFrmYuanGonZiLiaoGuanLi", 2},
            {"往来单位管理", "TFrmWangLaiDanWeiGuanLi", 2},
            {"商品资料管理", "TFrmSangPinZiLiaoGuanLi", 2}}},
          {"统计报表",
           {{"应收应付余额报表", "TFrmYinSouYinFuTonJiBaoBiao", 106},
            {"商品出入库明细报表", "TFrmSangPinCuRuKuTonJi", 107}}},
          {"商品销售情况统计",
           {{"按商品统计", "TFrmSangPinXiaoSouQingKuangTonJiAnSangPin", 112},
            {"按时间统计", "TFrmSangPinXiaoSouQingKuangTonJiAnShiJian", 112}}},
          {"商品采购情况统计",
           {{"按商品统计", "TFrmSangPinCaiGouQingKuangTonJiAnSangPin", 113},
            {"按时间统计", "TFrmSangPinCaiGouQingKuangTonJiAnShiJian", 113}}}}},
    };
    return pages;
}

// Object names by table index; the user sees the captions from the table instead.
const char* const PageNames[5] = {"tsXiTonWeiHu", "tsGouXiaoGuanLi", "tsQianLiuGuanLi", "tsCangKuGuanLi",
                                  "tsZiLiaoGuanLi"};

// A rounded tile in the page's colour with the button's glyph on it.
QIcon pictureIcon(const QString& glyph, QColor colour)
{
    // 96 x 96 device pixels with a ratio of 2 give the painter 48 x 48 logical units, so the icon
    // stays sharp on dense screens. The ratio has to be set before the painter opens the pixmap.
    QPixmap picture(PictureSize * 2);
    picture.setDevicePixelRatio(2);
    // A new pixmap starts with undefined content, which would otherwise show outside the rounded
    // corners.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A margin of 2 units on each side leaves a tile of 44 x 44 and room for its outline.
    const QRectF tile(2, 2, PictureSize.width() - 4, PictureSize.height() - 4);
    QLinearGradient shade(tile.topLeft(), tile.bottomLeft());
    shade.setColorAt(0, colour.lighter(130));
    shade.setColorAt(1, colour);
    painter.setPen(colour.darker(130));
    painter.setBrush(shade);
    painter.drawRoundedRect(tile, 9, 9);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, glyph);
    return QIcon(picture);
}

// The button has no parent until pictureGrid puts it in a layout; buildPages adds the click
// handler and the enabling.
QToolButton* pictureButton(const TPictureButton& def, QColor colour)
{
    auto* button = new QToolButton;
    button->setText(QString::fromUtf8(def.Text));
    button->setIcon(pictureIcon(QString::fromUtf8(def.Glyph), colour));
    button->setIconSize(PictureSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedSize(PictureButtonSize);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A disabled flat button without caption that keeps the grid's spacing.
QToolButton* spacerButton()
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    button->setEnabled(false);
    // As large as a real button, so with the spacing of 6 on both sides two neighbouring pictures
    // stand 112 + 2 * 6 = 124 pixels apart.
    button->setFixedSize(PictureButtonSize);
    return button;
}

// The buttons on the even cells of a grid, spacer buttons on the cells between them.
QWidget* pictureGrid(const QList<QToolButton*>& buttons, int columns)
{
    auto* area = new QWidget;
    auto* grid = new QGridLayout;
    grid->setSpacing(6);
    // Rounds up so that a partly filled last row counts: 4 buttons in 2 columns give 5 / 2 = 2
    // rows, 3 buttons in 3 columns give 5 / 3 = 1. Without buttons it is 0 and the loops below do
    // not run.
    const int rows = (int(buttons.size()) + columns - 1) / columns;
    // Between n rows of buttons lie n - 1 rows of spacers, and likewise for columns: 2 rows by 2
    // columns become 3 x 3 cells with the buttons in the corners.
    for (int row = 0; row < 2 * rows - 1; ++row) {
        for (int column = 0; column < 2 * columns - 1; ++column) {
            // Halving the cell position gives the button's position: cell (2, 2) with 2 columns is
            // 1 * 2 + 1 = index 3. Odd cells yield an index too, hence the tests for even numbers;
            // the test against the size fills a short last row with spacers.
            const int index = (row / 2) * columns + column / 2;
            const bool buttonCell = row % 2 == 0 && column % 2 == 0 && index < buttons.size();
            grid->addWidget(buttonCell ? buttons[index] : spacerButton(), row, column);
        }
    }
    auto* outer = new QVBoxLayout(area);
    outer->setContentsMargins(30, 30, 30, 30);
    auto* row = new QHBoxLayout;
    row->addLayout(grid);
    row->addStretch();
    // Only here do the buttons get a parent: outer is installed on area, while grid and row
    // belonged to no widget before. The two stretches hold the grid in the top left corner.
    outer->addLayout(row);
    outer->addStretch();
    return area;
}

// A group title that folds its text buttons away and back.
QWidget* collapsibleGroup(const QString& title, const QList<QPushButton*>& buttons)
{
    auto* group = new QWidget;
    auto* header = new QToolButton(group);
    header->setText(title);
    header->setCheckable(true);
    // Set before toggled is connected, so the handler does not run for it and the matching arrow
    // is set by hand below.
    header->setChecked(true);
    header->setArrowType(Qt::DownArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; color: #1f3f75; background: #dfe8f5;"
                                         " border: 1px solid #b5c7e3; padding: 4px; }"));
    auto* body = new QWidget(group);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 2, 0, 6);
    bodyLayout->setSpacing(0);
    for (QPushButton* button : buttons) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 4px 4px 4px 22px; color: #1a4fa0; }"
                                             " QPushButton:disabled { color: #9a9a9a; }"
                                             " QPushButton:hover { text-decoration: underline; }"));
        bodyLayout->addWidget(button);
    }
    // header and body are children of group, which is also the context of the connection, so the
    // handler cannot run after they are gone. A hidden body takes no room in the layout, so the
    // groups below move up.
    QObject::connect(header, &QToolButton::toggled, group, [header, body](bool open) {
        header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        body->setVisible(open);
    });
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(body);
    return group;
}

// The colour appears only on a widget with autoFillBackground set, as buildSideBar does for its
// panels. The palette is copied, changed in one role and set back, so its other colours stay.
void setPanelColour(QLabel* panel, QRgb colour)
{
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(colour));
    panel->setPalette(palette);
}

} // namespace

TFrmTuXinCanDan::TFrmTuXinCanDan(QWidget* owner) : TFrmBase(owner)
{
    setObjectName(QStringLiteral("FrmTuXinCanDan"));
    setWindowTitle(QStringLiteral("图形菜单"));

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    pnl1->setFixedHeight(BannerHeight);
    pnl1->setAutoFillBackground(true);
    QPalette banner = pnl1->palette();
    banner.setColor(QPalette::Window, QColor(0, 0, 128));
    pnl1->setPalette(banner);

    // The banner has no layout; its labels are placed by hand and do not move by themselves when a
    // text changes.
    img1 = new QLabel(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setGeometry(20, 20, 50, 50);
    img1->setScaledContents(true);

    lbl1 = new QLabel(QStringLiteral("朔岚棠进销存系统"), pnl1);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont title = lbl1->font();
    title.setBold(true);
    title.setPointSize(title.pointSize() * 2);
    lbl1->setFont(title);
    lbl1->setStyleSheet(QStringLiteral("color: white;"));
    lbl1->move(84, 24);
    lbl1->adjustSize();

    lbl5 = new QLabel(pnl1);
    lbl5->setObjectName(QStringLiteral("lbl5"));
    lbl5->setStyleSheet(QStringLiteral("color: silver;"));
    // The version label is still empty here; FormShow calls this again once it has its text.
    PlaceVersionLabel();

    // These two assign pnl2, pgc1 and the panel and page pointers, which have no usable value
    // before, so they must run ahead of the layouts below.
    buildSideBar();
    buildPages();

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(pnl2);
    body->addWidget(pgc1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnl1);
    layout->addLayout(body, 1);
}

void TFrmTuXinCanDan::buildSideBar()
{
    pnl2 = new QFrame(this);
    pnl2->setObjectName(QStringLiteral("pnl2"));
    pnl2->setFixedWidth(SideBarWidth);
    pnl2->setAutoFillBackground(true);
    QPalette side = pnl2->palette();
    side.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    pnl2->setPalette(side);
    auto* layout = new QVBoxLayout(pnl2);
    layout->setContentsMargins(4, 6, 4, 6);
    layout->setSpacing(4);

    // Lets the loop fill the named fields; the same labels also go into m_sidePanels, where
    // ActivePage and eventFilter reach them by index.
    QLabel** panels[5] = {&pnlM0, &pnlM1, &pnlM2, &pnlM3, &pnlM4};
    for (int i = 0; i < 5; ++i) {
        // ActivePage finds the panel to light by searching this text for the tab's caption, so the
        // caption must stay in it unchanged.
        auto* panel = new QLabel(QStringLiteral("◆ ") + QString::fromUtf8(launcherPages()[i].Caption), pnl2);
        panel->setObjectName(QStringLiteral("pnlM%1").arg(i));
        panel->setFixedHeight(SidePanelHeight);
        panel->setIndent(14);
        panel->setAutoFillBackground(true);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Raised);
        panel->setCursor(Qt::PointingHandCursor);
        QFont font = panel->font();
        font.setBold(true);
        font.setPointSize(font.pointSize() + 2);
        panel->setFont(font);
        setPanelColour(panel, IdlePanelColour);
        // A QLabel has no clicked signal, so its mouse events are caught in eventFilter.
        panel->installEventFilter(this);
        layout->addWidget(panel);
        *panels[i] = panel;
        m_sidePanels[i] = panel;
    }
    layout->addStretch();
}

void TFrmTuXinCanDan::buildPages()
{
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    QWidget** pageFields[5] = {&tsXiTonWeiHu, &tsGouXiaoGuanLi, &tsQianLiuGuanLi, &tsCangKuGuanLi, &tsZiLiaoGuanLi};

    for (int i = 0; i < 5; ++i) {
        const TPage& def = launcherPages()[i];
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(PageNames[i]));
        *pageFields[i] = page;

        QList<QToolButton*> pictures;
        for (const TPictureButton& picture : def.Pictures) {
            QToolButton* button = pictureButton(picture, QColor(def.Colour));
            const QString formClass = picture.FormClass ? QString::fromLatin1(picture.FormClass) : QString();
            // The tip settings have no form class to wait for, so that button stays enabled.
            if (!formClass.isEmpty())
                EnableWithForm(button, formClass);
            // picture and formClass are captured by value, because the handler runs long after the
            // loop's locals are gone.
            connect(button, &QToolButton::clicked, this, [this, picture, formClass] {
                switch (picture.Kind) {
                case TPictureKind::NewDocument:
                    CreateDanJuXinXi(picture.Perm, QString::fromLatin1(picture.SettingsKey), picture.ForceModal,
                                     formClass);
                    break;
                case TPictureKind::NewRecord:
                    CreateZiLiaoXinXi(picture.Perm, formClass);
                    break;
                case TPictureKind::AdminDialog:
                    OpenAdminDialog(picture.Perm, formClass);
                    break;
                case TPictureKind::TipsDialog:
                    ShowPuTonSeZhi(this);
                    break;
                }
            });
            pictures.append(button);
        }

        auto* layout = new QHBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(pictureGrid(pictures, def.Columns), 1);

        if (!def.Groups.empty()) {
            auto* column = new QWidget;
            auto* columnLayout = new QVBoxLayout(column);
            columnLayout->setContentsMargins(6, 6, 6, 6);
            columnLayout->setSpacing(6);
            for (const TButtonGroup& group : def.Groups) {
                QList<QPushButton*> buttons;
                for (const TTextButton& entry : group.Buttons) {
                    auto* button = new QPushButton(QString::fromUtf8(entry.Text));
                    const QString formClass = QString::fromLatin1(entry.FormClass);
                    const uint8_t perm = entry.Perm;
                    EnableWithForm(button, formClass);
                    // The right travels along to OpenMdiForm; unlike the picture buttons' methods,
                    // this handler makes no TestRight call itself.
                    connect(button, &QPushButton::clicked, this, [formClass, perm] { OpenMdiForm(formClass, perm); });
                    buttons.append(button);
                }
                columnLayout->addWidget(collapsibleGroup(QString::fromUtf8(group.Title), buttons));
            }
            columnLayout->addStretch();
            auto* scroll = new QScrollArea;
            // The column already has its layout and content here, as QScrollArea expects; the
            // scroll area then owns it.
            scroll->setWidget(column);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            // With no horizontal bar, a new caption has to fit into GroupColumnWidth less the
            // margins, the text indent and the vertical scroll bar.
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            scroll->setFixedWidth(GroupColumnWidth);
            layout->addWidget(scroll);
        }
        pgc1->addTab(page, QString::fromUtf8(def.Caption));
    }
    // Connected after the loop, so the currentChanged that the first addTab raises does not reach
    // ActivePage. The panels keep their idle colour until FormShow.
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int index) { ActivePage(pgc1->widget(index)); });
}

void TFrmTuXinCanDan::PlaceVersionLabel()
{
    // Both labels must first take the size of their present texts, since the position is worked
    // out from those sizes.
    lbl1->adjustSize();
    lbl5->adjustSize();
    // Puts the lower edge of the version 2 pixels above that of the title: a title at y 24 with
    // height 30 and a version of height 16 give 24 + 30 - 16 - 2 = 36, so it ends at 52 against
    // 54.
    const int baseline = lbl1->y() + lbl1->height() - lbl5->height() - 2;
    lbl5->move(lbl1->x() + lbl1->width(), baseline);
}

void TFrmTuXinCanDan::ActivePage(QWidget* Page)
{
    // When this changes the tab, currentChanged calls ActivePage again with the same page. That
    // inner call finds the page already current and raises no signal, so the recursion ends there.
    pgc1->setCurrentWidget(Page);
    const QString caption = pgc1->tabText(pgc1->indexOf(Page));
    // "◆ 购销管理" contains "购销管理", so just pnlM1 turns yellow. No caption may be empty or part of
    // another one: an empty text is contained in every panel's text and would light all five.
    for (QLabel* panel : m_sidePanels)
        setPanelColour(panel, panel->text().contains(caption) ? ActivePanelColour : IdlePanelColour);
}

bool TFrmTuXinCanDan::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // Panel i belongs to tab i because both builders follow the table's order. Returning true
        // keeps the release from the label; other events go on to the base class.
        for (int i = 0; i < 5; ++i) {
            if (watched == m_sidePanels[i]) {
                ActivePage(pgc1->widget(i));
                return true;
            }
        }
    }
    return TFrmBase::eventFilter(watched, event);
}

void TFrmTuXinCanDan::CreateDanJuXinXi(uint8_t Perm, const QString& SettingsKey, bool ForceModal,
                                       const QString& FormClass)
{
    // A refusal ends the call before the ini is read or a form is opened.
    if (!TestRight(Perm, TRefusal::Button))
        return;
    // ForceModal settles it without reading the ini: 其他收入单 is a dialog whatever is stored there.
    // 销售出库单 looks in section XsdXxSname and is a dialog too when nothing is stored. ZtInfo.IniFile
    // is read at each click and belongs to the account set chosen in TFrmZangTaoXuanZe.
    const bool modal = ForceModal || IniReadBool(QStringLiteral("IsShowModal"), SettingsKey, ZtInfo.IniFile, true);
    TFormArgs args;
    args.DanJuXianShiFangShi = NewRecordMode;
    args.CmdFormHwnd = Handle();
    if (modal)
        ShowModalForm(FormClass, this, args);
    else
        ShowMdiForm(FormClass, args);
}

// The steps of CreateDanJuXinXi without the ini lookup, which is why the NewRecord rows carry no
// SettingsKey.
void TFrmTuXinCanDan::CreateZiLiaoXinXi(uint8_t Perm, const QString& FormClass)
{
    if (!TestRight(Perm, TRefusal::Button))
        return;
    TFormArgs args;
    args.DanJuXianShiFangShi = NewRecordMode;
    args.CmdFormHwnd = Handle();
    ShowModalForm(FormClass, this, args);
}

// Passes no TFormArgs, as these dialogs are not opened on a new record, and asks for the right
// with its own kind of refusal.
void TFrmTuXinCanDan::OpenAdminDialog(uint8_t Perm, const QString& FormClass)
{
    if (TestRight(Perm, TRefusal::Administration))
        ShowModalForm(FormClass, this);
}

void TFrmTuXinCanDan::FormShow()
{
    TFrmBase::FormShow();
    // Starts on 购销管理 although 系统维护 is the first tab, and does so again whenever FormShow runs.
    ActivePage(tsGouXiaoGuanLi);
    // The text has to be set before PlaceVersionLabel, which measures it.
    lbl5->setText(QStringLiteral("V") + AppInfo.Version);
    PlaceVersionLabel();
}
