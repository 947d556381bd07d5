/*
 * Lets the user edit a report template in a dialog with a structure tree, a drawn page, a property
 * panel and an XML tab. All of them work on one copy of the template and one selection, which
 * names a band by page, section path, slot and group. An edit writes to the copy and then calls
 * changed: a plain edit refreshes the tree text and the canvas, a structural one rebuilds the tree
 * and, through select, the panel and canvas too. The report itself gets the template only when
 * save has checked it and written the file.
 */
#include "platform/report/Designer.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/TemplateXml.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QFile>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace report {

namespace {

using Slot = ReportDesigner::Slot;
using BandRef = ReportDesigner::BandRef;
using Selection = ReportDesigner::Selection;
using Selected = ReportDesigner::Selected;

// Dragged edges land on this grid; values typed in the property panel do not go through it.
constexpr double SnapMm = 0.5;
constexpr double MinSizeMm = 1;

// Rounds to the nearest half millimetre: 12.3 becomes 12.5 and 12.2 becomes 12.0.
double snap(double mm)
{
    return std::round(mm / SnapMm) * SnapMm;
}

// Follows one index per nesting level: {1, 0} is the first detail of the second section. An empty
// path or an index out of range gives null. The pointer leads into the template's lists, so it
// must not be kept across an edit that adds or removes sections.
DataSection* sectionAt(PageTemplate& page, const QList<int>& path)
{
    QList<DataSection>* level = &page.sections;
    DataSection* section = nullptr;
    for (int index : path) {
        if (index < 0 || index >= level->size())
            return nullptr;
        section = &(*level)[index];
        level = &section->details;
    }
    return section;
}

// Reuses the walk above; the result is const again, so callers can only read through it.
const DataSection* sectionAt(const PageTemplate& page, const QList<int>& path)
{
    return sectionAt(const_cast<PageTemplate&>(page), path);
}

QString kindName(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Text: return QStringLiteral("文本");
    case ObjectKind::Line: return QStringLiteral("线条");
    case ObjectKind::Rectangle: return QStringLiteral("矩形");
    case ObjectKind::Picture: return QStringLiteral("图片");
    }
    return {};
}

// simplified folds line breaks and runs of spaces, so a text of several lines still makes a
// one-line tree entry. Longer texts are cut to 24 characters, and an object with no text or name
// shows its kind alone.
QString objectTitle(const ReportObject& o)
{
    QString detail = o.kind == ObjectKind::Text ? o.text.simplified() : o.name;
    if (detail.size() > 24)
        detail = detail.left(24) + QStringLiteral("…");
    return detail.isEmpty() ? kindName(o.kind) : kindName(o.kind) + QLatin1Char(' ') + detail;
}

// A field name as an expression writes it: in quotes when it is no plain name.
QString quotedName(const QString& name)
{
    // Only letters, digits and underscores, not starting with a digit, count as plain: je stays as
    // it is, while 2024额 and an empty name get quotes.
    const bool plain = !name.isEmpty() && !name.front().isDigit()
        && std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
    if (plain)
        return name;
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

// The band's objects as a page of their own, so that the design view paints them exactly as
// the prepared report would, with the expressions shown instead of their values.
PreparedPage designPage(const Band& band, double width)
{
    PreparedPage page;
    page.size = QSizeF(width, band.height);
    for (const ReportObject& o : band.objects) {
        PageItem item;
        item.rect = o.rect;
        item.borders = o.borders;
        item.fill = o.fill;
        item.lineWidth = o.lineWidth;
        item.lineColor = o.lineColor;
        // The style is filled in for texts alone; the other kinds leave it at its defaults.
        switch (o.kind) {
        case ObjectKind::Text:
            item.kind = ItemKind::Text;
            item.text = o.text;
            item.style = TextStyle{o.font, o.color, o.hAlign, o.vAlign, o.wordWrap};
            break;
        case ObjectKind::Line: item.kind = ItemKind::Line; break;
        case ObjectKind::Rectangle: item.kind = ItemKind::Rectangle; break;
        case ObjectKind::Picture:
            item.kind = ItemKind::Picture;
            item.image = QImage::fromData(o.imageData);
            item.keepAspect = o.keepAspect;
            // A picture without embedded data that can be decoded, such as one taken from a field,
            // is shown as a framed text naming its source, so it can still be seen and clicked.
            if (item.image.isNull()) {
                item.kind = ItemKind::Text;
                item.text = QStringLiteral("图片 ") + o.imageSource;
                item.style.hAlign = HAlign::Center;
                item.borders = Borders{true, true, true, true};
            }
            break;
        }
        page.items.push_back(std::move(item));
    }
    return page;
}

// A line may run left or up, which gives a negative width or height, so the rectangle is
// normalized first. A level line has no height at all; the extra millimetre on each side makes it
// possible to hit.
QRectF hitRect(const ReportObject& o)
{
    const QRectF r = o.rect.normalized();
    return o.kind == ObjectKind::Line ? r.adjusted(-1, -1, 1, 1) : r;
}

} // namespace

// ---- the design view ---------------------------------------------------------------------------

class ReportDesigner::Canvas : public QWidget {
public:
    // A band 180 mm wide is drawn 576 pixels wide.
    static constexpr double Scale = 3.2;  // pixels per millimetre
    static constexpr int CaptionHeight = 18;
    static constexpr int Margin = 12;
    static constexpr int Handle = 7;

    explicit Canvas(ReportDesigner& designer) : QWidget(nullptr), m_d(designer)
    {
        setObjectName(QStringLiteral("designCanvas"));
        setMouseTracking(true);
        setFocusPolicy(Qt::ClickFocus);
    }

    int page() const { return m_page; }

    // Stacks the bands of the current page, each as a caption strip with its area under it. It has
    // to run after each change to the bands: painting and clicking look up every placed band
    // without a null check, so m_placed may name only bands that exist.
    void relayout()
    {
        // The page follows the selection; with nothing selected the canvas stays on the page it
        // showed.
        const Selection sel = m_d.selection();
        if (sel.what != Selected::Nothing)
            m_page = sel.band.page;
        m_placed.clear();
        if (m_page >= m_d.m_template.pages.size()) {
            setFixedSize(200, 100);
            update();
            return;
        }
        const PageTemplate& p = m_d.m_template.pages[m_page];
        const int width = int(p.setup.printableWidth() * Scale);
        // A first band of 10 mm has its caption at 12 and its area from 30 to 62; after a gap of 4
        // the next caption starts at 66.
        int y = Margin;
        for (const BandRef& ref : m_d.bandsOf(m_page)) {
            const Band* band = m_d.bandAt(ref);
            Placed placed;
            placed.ref = ref;
            placed.caption = QRect(Margin, y, width, CaptionHeight);
            y += CaptionHeight;
            placed.area = QRectF(Margin, y, width, band->height * Scale);
            y += int(std::ceil(band->height * Scale)) + 4;
            m_placed << placed;
        }
        setFixedSize(width + 2 * Margin, std::max(y + Margin, 100));
        update();
    }

    // The place of an object on the canvas, in pixels.
    QRectF objectRect(const BandRef& ref, int object) const
    {
        // The size is not normalized here: for a line running left or up it is negative, so
        // callers normalize it before they draw or test it.
        for (const Placed& placed : m_placed)
            if (placed.ref == ref) {
                const QRectF r = m_d.bandAt(ref)->objects.at(object).rect;
                return QRectF(placed.area.left() + r.left() * Scale, placed.area.top() + r.top() * Scale, r.width() * Scale,
                              r.height() * Scale);
            }
        // A band that is not on the page shown gives an empty rectangle.
        return {};
    }
    QRectF bandArea(const BandRef& ref) const
    {
        for (const Placed& placed : m_placed)
            if (placed.ref == ref)
                return placed.area;
        return {};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xd8, 0xd8, 0xd8));
        const Selection sel = m_d.selection();
        for (const Placed& placed : m_placed) {
            const Band* band = m_d.bandAt(placed.ref);
            const bool bandSelected = sel.what == Selected::Band && sel.band == placed.ref;
            painter.fillRect(placed.caption, bandSelected ? QColor(0x9c, 0xc3, 0xf0) : QColor(0xee, 0xee, 0xee));
            painter.setPen(QColor(0x40, 0x40, 0x40));
            painter.drawText(placed.caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, m_d.bandTitle(placed.ref));
            painter.fillRect(placed.area, Qt::white);
            // The area is in pixels and the page in millimetres, so the width is scaled back
            // before the band is laid out.
            const PreparedPage page = designPage(*band, placed.area.width() / Scale);
            renderPage(painter, page, placed.area, false);
            painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DashLine));
            painter.drawLine(placed.area.bottomLeft(), placed.area.bottomRight());
        }
        // Drawn after all bands, so that the frame and its handle stay visible where they reach
        // over a neighbouring band.
        if (sel.what == Selected::Object) {
            const QRectF r = objectRect(sel.band, sel.object).normalized();
            painter.setPen(QPen(QColor(0x1e, 0x64, 0xc8), 1, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            painter.fillRect(handleRect(r), QColor(0x1e, 0x64, 0xc8));
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        const QPointF pos = event->position();
        const Selection sel = m_d.selection();
        // The handle is tested first because it sticks out of its object and may cover another
        // object or the next band.
        if (sel.what == Selected::Object && handleRect(objectRect(sel.band, sel.object).normalized()).contains(pos)) {
            startDrag(Drag::Resize, pos);
            return;
        }
        for (const Placed& placed : m_placed) {
            if (placed.caption.contains(pos.toPoint())) {
                m_d.select({Selected::Band, placed.ref, -1});
                return;
            }
            if (!placed.area.contains(pos))
                continue;
            const QList<ReportObject>& objects = m_d.bandAt(placed.ref)->objects;
            const QPointF mm((pos.x() - placed.area.left()) / Scale, (pos.y() - placed.area.top()) / Scale);
            // Objects are painted in list order, so the search runs backwards and finds the one on
            // top.
            for (int i = int(objects.size()) - 1; i >= 0; --i)
                if (hitRect(objects[i]).contains(mm)) {
                    // The selection must be set before startDrag, which reads the selected
                    // object's rectangle. select also rebuilds m_placed, the list this loop runs
                    // over, so the loop has to be left right after it.
                    m_d.select({Selected::Object, placed.ref, i});
                    startDrag(Drag::Move, pos);
                    return;
                }
            // A click on an empty part of the area selects the band itself.
            m_d.select({Selected::Band, placed.ref, -1});
            return;
        }
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        const Selection sel = m_d.selection();
        if (m_drag == Drag::None || sel.what != Selected::Object) {
            // Without a drag the mouse only changes the cursor, to show where resizing would
            // start.
            const bool onHandle = sel.what == Selected::Object
                && handleRect(objectRect(sel.band, sel.object).normalized()).contains(event->position());
            setCursor(onHandle ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
            return;
        }
        Band* band = m_d.bandAt(sel.band);
        ReportObject& o = band->objects[sel.object];
        // Measured from where the button went down and applied to the starting rectangle, not to
        // the last position. Steps smaller than the snap grid therefore add up instead of being
        // rounded away one by one.
        const QPointF delta = (event->position() - m_dragStart) / Scale;
        const double width = m_d.m_template.pages[sel.band.page].setup.printableWidth();
        QRectF r = m_startRect;
        if (m_drag == Drag::Move) {
            // Keeps the object inside the band: on 180 mm an object 30 mm wide can have its left
            // edge from 0 to 150. One that is wider than the page is held at 0, and a line running
            // left counts as having no width.
            r.moveTo(std::clamp(snap(r.left() + delta.x()), 0.0, std::max(0.0, width - std::max(0.0, r.width()))),
                     std::clamp(snap(r.top() + delta.y()), 0.0, std::max(0.0, band->height - std::max(0.0, r.height()))));
        } else if (o.kind == ObjectKind::Line) {
            // Only the far end of a line moves, and it may pass the start, so no least size
            // applies.
            r.setBottomRight(QPointF(snap(r.right() + delta.x()), snap(r.bottom() + delta.y())));
        } else {
            r.setWidth(std::max(MinSizeMm, snap(r.width() + delta.x())));
            r.setHeight(std::max(MinSizeMm, snap(r.height() + delta.y())));
        }
        if (r != o.rect) {
            // The object is updated while the mouse moves, but only repainted; the edit is
            // reported once, when the button is released.
            o.rect = r;
            m_moved = true;
            update();
        }
    }

    void mouseReleaseEvent(QMouseEvent*) override
    {
        // A click that moved nothing does not mark the template as modified.
        if (m_drag != Drag::None && m_moved)
            m_d.changed();
        m_drag = Drag::None;
        m_moved = false;
    }

private:
    // Move and Resize need an object to be selected; mouseMoveEvent treats other selections as no
    // drag.
    enum class Drag { None, Move, Resize };
    struct Placed {
        BandRef ref;
        QRect caption;
        QRectF area;
    };

    // A square of 7 pixels centred on the bottom right corner of a normalized rectangle.
    static QRectF handleRect(const QRectF& r)
    {
        return QRectF(r.right() - Handle / 2.0, r.bottom() - Handle / 2.0, Handle, Handle);
    }

    void startDrag(Drag drag, const QPointF& pos)
    {
        const Selection sel = m_d.selection();
        m_drag = drag;
        m_dragStart = pos;
        // Kept as a copy, since the object's own rectangle changes during the drag.
        m_startRect = m_d.bandAt(sel.band)->objects[sel.object].rect;
        m_moved = false;
    }

    ReportDesigner& m_d;
    int m_page = 0;
    QList<Placed> m_placed;
    Drag m_drag = Drag::None;
    QPointF m_dragStart;
    QRectF m_startRect;
    bool m_moved = false;
};

// ---- the property editor -----------------------------------------------------------------------

class ReportDesigner::Properties : public QScrollArea {
public:
    explicit Properties(ReportDesigner& designer) : m_d(designer)
    {
        setObjectName(QStringLiteral("designProperties"));
        setWidgetResizable(true);
        setMinimumWidth(270);
    }

    // Builds a new panel for the selection; setWidget deletes the old one with all its editors.
    // For that reason no editor's signal may lead here: the edits in the panel call changed
    // without the structure flag, which leaves the panel alone.
    void rebuild()
    {
        // The old text editor goes with its panel, so the pointer is cleared first and set again
        // only by textRows.
        m_textEdit = nullptr;
        auto* panel = new QWidget;
        m_form = new QFormLayout(panel);
        m_form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        const Selection sel = m_d.selection();
        switch (sel.what) {
        case Selected::Nothing: m_form->addRow(new QLabel(QStringLiteral("请在左侧或页面上选择一项"))); break;
        case Selected::Page: pageRows(sel.band.page); break;
        case Selected::Band: bandRows(sel.band); break;
        case Selected::Object: objectRows(sel.band, sel.object); break;
        }
        // Handed over last, because QScrollArea expects the widget to have its layout by then.
        setWidget(panel);
    }

    // The text editor of the selected text object, when there is one.
    QPlainTextEdit* textEdit() const { return m_textEdit; }

private:
    // Makes a box in millimetres with one decimal. The value is set before the signal is
    // connected, so filling the panel does not count as an edit. The range must be set before the
    // value, which the box would otherwise limit to its default range. A value outside the range
    // shows as the nearest limit, while the template keeps its own until the user changes the box.
    template <class Apply>
    void number(const char* name, const QString& label, double value, double low, double high, Apply apply)
    {
        auto* box = new QDoubleSpinBox;
        box->setObjectName(QString::fromLatin1(name));
        box->setRange(low, high);
        box->setDecimals(1);
        box->setSingleStep(0.5);
        box->setSuffix(QStringLiteral(" mm"));
        box->setValue(value);
        QObject::connect(box, &QDoubleSpinBox::valueChanged, box, [this, apply](double v) { edit([&] { apply(v); }); });
        m_form->addRow(label, box);
    }

    // textEdited reports only what the user types, unlike textChanged, so the text can be set in
    // code without starting an edit.
    template <class Apply>
    void line(const char* name, const QString& label, const QString& value, Apply apply)
    {
        auto* edit = new QLineEdit(value);
        edit->setObjectName(QString::fromLatin1(name));
        // this-> is needed because the local pointer hides the member function of the same name.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this, apply](const QString& v) { this->edit([&] { apply(v); }); });
        m_form->addRow(label, edit);
    }

    template <class Apply>
    void check(const char* name, const QString& label, bool value, Apply apply)
    {
        auto* box = new QCheckBox(label);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(value);
        QObject::connect(box, &QCheckBox::toggled, box, [this, apply](bool v) { edit([&] { apply(v); }); });
        m_form->addRow(QString(), box);
    }

    // Hands on the index of the chosen entry. Where the caller casts it to an enum, the entries
    // must stand in the order of the enum's values.
    template <class Apply>
    void choice(const char* name, const QString& label, const QStringList& items, int current, Apply apply)
    {
        auto* box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setCurrentIndex(current);
        QObject::connect(box, &QComboBox::currentIndexChanged, box, [this, apply](int v) { edit([&] { apply(v); }); });
        m_form->addRow(label, box);
    }

    // A text that is not yet a colour, such as #12 on the way to #1234ab, changes nothing. An
    // emptied field passes on an invalid colour: the line and text colours turn it into black, the
    // fill takes it as it is.
    template <class Apply>
    void colour(const char* name, const QString& label, const QColor& value, Apply apply)
    {
        line(name, label, value.isValid() ? value.name() : QString(), [apply](const QString& text) {
            const QColor c = QColor::fromString(text.trimmed());
            if (text.trimmed().isEmpty() || c.isValid())
                apply(c);
        });
    }

    // Runs an edit of the template and reports it, unless the panel is being filled.
    template <class F>
    void edit(F f)
    {
        // The template is written first, since changed reads it for the tree entry and the canvas.
        f();
        m_d.changed();
    }

    void pageRows(int index)
    {
        // This pointer only fills the fields. The handlers look the page up again by index,
        // because the pages may have been replaced by the time they run.
        PageTemplate* page = &m_d.m_template.pages[index];
        line("propPageName", QStringLiteral("名称"), page->name, [this, index](const QString& v) { pg(index).name = v; });
        number("propPaperWidth", QStringLiteral("纸宽"), page->setup.paper.width(), 20, 2000,
               [this, index](double v) { pg(index).setup.paper.setWidth(v); });
        number("propPaperHeight", QStringLiteral("纸高"), page->setup.paper.height(), 20, 2000,
               [this, index](double v) { pg(index).setup.paper.setHeight(v); });
        choice("propOrientation", QStringLiteral("方向"), {QStringLiteral("纵向"), QStringLiteral("横向")},
               page->setup.orientation == Orientation::Portrait ? 0 : 1,
               [this, index](int v) { pg(index).setup.orientation = v == 0 ? Orientation::Portrait : Orientation::Landscape; });
        number("propMarginLeft", QStringLiteral("左边距"), page->setup.marginLeft, 0, 200,
               [this, index](double v) { pg(index).setup.marginLeft = v; });
        number("propMarginTop", QStringLiteral("上边距"), page->setup.marginTop, 0, 200,
               [this, index](double v) { pg(index).setup.marginTop = v; });
        number("propMarginRight", QStringLiteral("右边距"), page->setup.marginRight, 0, 200,
               [this, index](double v) { pg(index).setup.marginRight = v; });
        number("propMarginBottom", QStringLiteral("下边距"), page->setup.marginBottom, 0, 200,
               [this, index](double v) { pg(index).setup.marginBottom = v; });
    }

    // The rows depend on the slot: the name, data set and links belong to data bands, the first
    // and last page switches to page headers and footers, the condition to groups.
    void bandRows(const BandRef& ref)
    {
        Band* band = m_d.bandAt(ref);
        if (ref.slot == Slot::Data)
            line("propBandName", QStringLiteral("名称"), band->name, [this, ref](const QString& v) { bd(ref).name = v.trimmed(); });
        number("propBandHeight", QStringLiteral("高度"), band->height, 0, 2000, [this, ref](double v) { bd(ref).height = v; });
        line("propVisibleIf", QStringLiteral("显示条件"), band->visibleIf, [this, ref](const QString& v) { bd(ref).visibleIf = v; });
        if (ref.slot == Slot::PageHeader || ref.slot == Slot::PageFooter) {
            check("propFirstPage", QStringLiteral("首页打印"), band->printOnFirstPage, [this, ref](bool v) { bd(ref).printOnFirstPage = v; });
            check("propLastPage", QStringLiteral("末页打印"), band->printOnLastPage, [this, ref](bool v) { bd(ref).printOnLastPage = v; });
        }
        if (ref.slot == Slot::Data) {
            // The selected band exists, so its section does too; the pointer is used for the first
            // values only.
            DataSection* section = sectionAt(m_d.m_template.pages[ref.page], ref.section);
            auto* box = new QComboBox;
            box->setObjectName(QStringLiteral("propDataSet"));
            // Editable, so that a template can name a data set that is not in the list.
            box->setEditable(true);
            for (const NamedDataSet& set : m_d.m_dataSets)
                box->addItem(set.name);
            // Set before the signal is connected, like the other fields, so that showing the band
            // does not edit it.
            box->setCurrentText(section->dataSet);
            QObject::connect(box, &QComboBox::currentTextChanged, box, [this, ref](const QString& v) {
                edit([&] { sec(ref).dataSet = v.trimmed(); });
            });
            m_form->addRow(QStringLiteral("数据集"), box);
            check("propKeepTogether", QStringLiteral("与明细保持在一页"), section->keepTogether,
                  [this, ref](bool v) { sec(ref).keepTogether = v; });
            // Links join a detail section to the section it lies in; a path of one index is a
            // top-level section and has none.
            if (ref.section.size() > 1) {
                QStringList links;
                for (const LinkField& l : section->links)
                    links << l.detailField + u'=' + l.masterField;
                line("propLinks", QStringLiteral("关联(明细=主)"), links.join(QStringLiteral(", ")), [this, ref](const QString& v) {
                    QList<LinkField> parsed;
                    // Read anew at each key press. Parts without exactly one equals sign and a
                    // name on both sides are passed over, so "djbh=djbh, x" stores one link while
                    // the second is still being typed.
                    for (const QString& part : v.split(u',', Qt::SkipEmptyParts)) {
                        const QStringList sides = part.split(u'=');
                        if (sides.size() == 2 && !sides[0].trimmed().isEmpty() && !sides[1].trimmed().isEmpty())
                            parsed << LinkField{sides[0].trimmed(), sides[1].trimmed()};
                    }
                    sec(ref).links = parsed;
                });
            }
        }
        if (ref.slot == Slot::GroupHeader || ref.slot == Slot::GroupFooter) {
            // Header and footer of a group share one Group, so either band shows and edits the
            // same condition.
            const Group& group = sectionAt(m_d.m_template.pages[ref.page], ref.section)->groups.at(ref.group);
            line("propGroupCondition", QStringLiteral("分组条件"), group.condition,
                 [this, ref](const QString& v) { sec(ref).groups[ref.group].condition = v; });
            check("propGroupKeep", QStringLiteral("整组保持在一页"), group.keepTogether,
                  [this, ref](bool v) { sec(ref).groups[ref.group].keepTogether = v; });
        }
    }

    void objectRows(const BandRef& ref, int index)
    {
        // A copy for the first values; obj finds the live object again at each edit.
        const ReportObject o = m_d.bandAt(ref)->objects.at(index);
        const auto obj = [this, ref, index]() -> ReportObject& { return bd(ref).objects[index]; };
        line("propName", QStringLiteral("名称"), o.name, [obj](const QString& v) { obj().name = v.trimmed(); });
        const bool isLine = o.kind == ObjectKind::Line;
        // moveLeft and moveTop shift the whole rectangle; setLeft and setTop would change its size
        // instead.
        number("propLeft", isLine ? QStringLiteral("起点 左") : QStringLiteral("左"), o.rect.left(), -1000, 2000,
               [obj](double v) { obj().rect.moveLeft(v); });
        number("propTop", isLine ? QStringLiteral("起点 上") : QStringLiteral("上"), o.rect.top(), -1000, 2000,
               [obj](double v) { obj().rect.moveTop(v); });
        // A line may run left or up, so its lengths may be negative; other objects stop at 0.
        number("propWidth", isLine ? QStringLiteral("横向长度") : QStringLiteral("宽"), o.rect.width(), isLine ? -2000 : 0, 2000,
               [obj](double v) { obj().rect.setWidth(v); });
        number("propHeight", isLine ? QStringLiteral("纵向长度") : QStringLiteral("高"), o.rect.height(), isLine ? -2000 : 0, 2000,
               [obj](double v) { obj().rect.setHeight(v); });
        switch (o.kind) {
        case ObjectKind::Text: textRows(o, obj); break;
        case ObjectKind::Line:
        case ObjectKind::Rectangle:
            number("propLineWidth", QStringLiteral("线宽"), o.lineWidth, 0, 10, [obj](double v) { obj().lineWidth = v; });
            colour("propLineColor", QStringLiteral("线条颜色"), o.lineColor, [obj](const QColor& c) { obj().lineColor = c.isValid() ? c : QColor(Qt::black); });
            if (o.kind == ObjectKind::Rectangle)
                colour("propFill", QStringLiteral("填充颜色"), o.fill, [obj](const QColor& c) { obj().fill = c; });
            break;
        case ObjectKind::Picture: {
            auto* load = new QPushButton(QStringLiteral("载入图片…"));
            load->setObjectName(QStringLiteral("propLoadPicture"));
            QObject::connect(load, &QPushButton::clicked, load, [this, obj] {
                const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("载入图片"), QString(),
                                                                  QStringLiteral("图片文件 (*.png *.jpg *.jpeg *.bmp)"));
                // An empty name means the dialog was cancelled; that and an unreadable file leave
                // the picture as it was.
                QFile in(file);
                if (file.isEmpty() || !in.open(QIODevice::ReadOnly))
                    return;
                const QByteArray bytes = in.readAll();
                // The file's own bytes are stored, not the decoded image, and only once they have
                // proved to be a picture Qt can read.
                if (!QImage::fromData(bytes).isNull())
                    edit([&] { obj().imageData = bytes; });
            });
            m_form->addRow(QStringLiteral("图片"), load);
            line("propImageSource", QStringLiteral("图片字段"), o.imageSource, [obj](const QString& v) { obj().imageSource = v; });
            check("propKeepAspect", QStringLiteral("保持比例"), o.keepAspect, [obj](bool v) { obj().keepAspect = v; });
            break;
        }
        }
        line("propVisibleIf", QStringLiteral("显示条件"), o.visibleIf, [obj](const QString& v) { obj().visibleIf = v; });
    }

    // Fills the rows of a text object. Its editor is also kept in m_textEdit, so that a double
    // click in the data tree can insert a field at the cursor.
    template <class Obj>
    void textRows(const ReportObject& o, Obj obj)
    {
        m_textEdit = new QPlainTextEdit(o.text);
        m_textEdit->setObjectName(QStringLiteral("propText"));
        m_textEdit->setFixedHeight(80);
        QPlainTextEdit* text = m_textEdit;
        // textChanged is used here on purpose: it also fires for text inserted by code, which
        // insertIntoText relies on. The comparison drops signals that leave the text the same.
        QObject::connect(text, &QPlainTextEdit::textChanged, text, [this, obj, text] {
            if (obj().text != text->toPlainText())
                edit([&] { obj().text = text->toPlainText(); });
        });
        m_form->addRow(QStringLiteral("内容"), text);
        auto* family = new QFontComboBox;
        family->setObjectName(QStringLiteral("propFont"));
        // The font is chosen before the connection, otherwise showing the object could already
        // change its family.
        family->setCurrentFont(QFont(o.font.family));
        QObject::connect(family, &QFontComboBox::currentFontChanged, family,
                         [this, obj](const QFont& f) { edit([&] { obj().font.family = f.family(); }); });
        m_form->addRow(QStringLiteral("字体"), family);
        auto* size = new QDoubleSpinBox;
        size->setObjectName(QStringLiteral("propFontSize"));
        size->setRange(4, 96);
        size->setDecimals(1);
        size->setValue(o.font.size);
        QObject::connect(size, &QDoubleSpinBox::valueChanged, size, [this, obj](double v) { edit([&] { obj().font.size = v; }); });
        m_form->addRow(QStringLiteral("字号"), size);
        check("propBold", QStringLiteral("粗体"), o.font.bold, [obj](bool v) { obj().font.bold = v; });
        check("propItalic", QStringLiteral("斜体"), o.font.italic, [obj](bool v) { obj().font.italic = v; });
        check("propUnderline", QStringLiteral("下划线"), o.font.underline, [obj](bool v) { obj().font.underline = v; });
        colour("propColor", QStringLiteral("文字颜色"), o.color, [obj](const QColor& c) { obj().color = c.isValid() ? c : QColor(Qt::black); });
        // The index is cast straight to HAlign, so the captions must follow the order of its
        // values; the vertical alignment and the stretch below work the same way.
        choice("propHAlign", QStringLiteral("水平对齐"), {QStringLiteral("左"), QStringLiteral("中"), QStringLiteral("右")}, int(o.hAlign),
               [obj](int v) { obj().hAlign = HAlign(v); });
        choice("propVAlign", QStringLiteral("垂直对齐"), {QStringLiteral("上"), QStringLiteral("中"), QStringLiteral("下")}, int(o.vAlign),
               [obj](int v) { obj().vAlign = VAlign(v); });
        check("propWordWrap", QStringLiteral("自动换行"), o.wordWrap, [obj](bool v) { obj().wordWrap = v; });
        choice("propStretch", QStringLiteral("高度"), {QStringLiteral("固定"), QStringLiteral("随内容增高"), QStringLiteral("填满所在区")},
               int(o.stretch), [obj](int v) { obj().stretch = Stretch(v); });
        line("propFormat", QStringLiteral("显示格式"), o.displayFormat, [obj](const QString& v) { obj().displayFormat = v; });
        check("propBorderLeft", QStringLiteral("左边框"), o.borders.left, [obj](bool v) { obj().borders.left = v; });
        check("propBorderTop", QStringLiteral("上边框"), o.borders.top, [obj](bool v) { obj().borders.top = v; });
        check("propBorderRight", QStringLiteral("右边框"), o.borders.right, [obj](bool v) { obj().borders.right = v; });
        check("propBorderBottom", QStringLiteral("下边框"), o.borders.bottom, [obj](bool v) { obj().borders.bottom = v; });
        number("propBorderWidth", QStringLiteral("边框宽度"), o.borders.width, 0, 10, [obj](double v) { obj().borders.width = v; });
        colour("propFill", QStringLiteral("填充颜色"), o.fill, [obj](const QColor& c) { obj().fill = c; });
    }

    // These three look their target up at each use, because a reference kept by a handler would
    // dangle once the template is replaced. They do not check the result: the panel is rebuilt
    // after each new selection and structural change, so its reference names something that
    // exists.
    PageTemplate& pg(int index) { return m_d.m_template.pages[index]; }
    Band& bd(const BandRef& ref) { return *m_d.bandAt(ref); }
    DataSection& sec(const BandRef& ref) { return *sectionAt(m_d.m_template.pages[ref.page], ref.section); }

    ReportDesigner& m_d;
    QFormLayout* m_form = nullptr;
    QPlainTextEdit* m_textEdit = nullptr;
};

// ---- the dialog --------------------------------------------------------------------------------

ReportDesigner::ReportDesigner(Report& report, const QList<NamedDataSet>& dataSets, QString fileName, QWidget* parent)
    : QDialog(parent), m_report(report), m_dataSets(dataSets), m_fileName(std::move(fileName)), m_template(report.layout())
{
    // m_template is a copy of the report's layout, so nothing reaches the report before a save.
    // The report is held by reference and must outlive the dialog.
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("报表设计 - ") + (m_template.name.isEmpty() ? QStringLiteral("未命名") : m_template.name));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1200, 780);

    m_structure = new QTreeWidget;
    m_structure->setObjectName(QStringLiteral("designStructure"));
    m_structure->setHeaderLabel(QStringLiteral("报表结构"));
    m_dataTree = new QTreeWidget;
    m_dataTree->setObjectName(QStringLiteral("designData"));
    m_dataTree->setHeaderLabels({QStringLiteral("数据与函数"), QStringLiteral("说明")});
    m_dataTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* left = new QSplitter(Qt::Vertical);
    left->addWidget(m_structure);
    left->addWidget(m_dataTree);

    // The canvas keeps a reference to the dialog and reads its template and selection directly, as
    // the property panel does.
    m_canvas = new Canvas(*this);
    auto* canvasScroll = new QScrollArea;
    canvasScroll->setWidget(m_canvas);
    canvasScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    canvasScroll->setBackgroundRole(QPalette::Dark);

    m_source = new QPlainTextEdit;
    m_source->setObjectName(QStringLiteral("designSource"));
    m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sourceError = new QLabel;
    m_sourceError->setObjectName(QStringLiteral("designSourceError"));
    m_sourceError->setStyleSheet(QStringLiteral("color: #c00000"));
    m_sourceError->setWordWrap(true);
    auto* sourcePage = new QWidget;
    auto* sourceLayout = new QVBoxLayout(sourcePage);
    sourceLayout->addWidget(m_source, 1);
    sourceLayout->addWidget(m_sourceError);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("designTabs"));
    // The order of the tabs matters: index 1 is taken as the XML tab both in the handler below and
    // in save.
    m_tabs->addTab(canvasScroll, QStringLiteral("设计"));
    m_tabs->addTab(sourcePage, QStringLiteral("模板代码"));

    m_properties = new Properties(*this);

    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(m_tabs);
    split->addWidget(m_properties);
    split->setStretchFactor(1, 1);
    split->setSizes({260, 640, 300});

    auto* toolbar = new QToolBar;
    toolbar->setObjectName(QStringLiteral("designToolbar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(toolbar);
    layout->addWidget(split, 1);

    m_save = toolbar->addAction(QStringLiteral("保存"));
    m_save->setObjectName(QStringLiteral("designSave"));
    m_save->setShortcut(QKeySequence::Save);
    connect(m_save, &QAction::triggered, this, [this] {
        QString error;
        if (!save(&error))
            QMessageBox::warning(this, QStringLiteral("保存模板"), error);
    });
    toolbar->addSeparator();
    // The helper is used only inside the constructor; its handler copies the object kind, which
    // must still be there when the action is triggered.
    const auto add = [&](const char* name, const QString& caption, ObjectKind kind) {
        QAction* action = toolbar->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, kind] { addObject(kind); });
        return action;
    };
    m_addText = add("designAddText", QStringLiteral("文本"), ObjectKind::Text);
    m_addLine = add("designAddLine", QStringLiteral("线条"), ObjectKind::Line);
    m_addRect = add("designAddRect", QStringLiteral("矩形"), ObjectKind::Rectangle);
    m_addPicture = add("designAddPicture", QStringLiteral("图片"), ObjectKind::Picture);

    auto* bandMenu = new QMenu(this);
    bandMenu->setObjectName(QStringLiteral("designBandMenu"));
    // Also collects the actions, so that updateActions can switch them off together when the
    // template has no page.
    const auto bandAction = [&](const char* name, const QString& caption, auto run) {
        QAction* action = bandMenu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, run);
        m_bandActions << action;
    };
    bandAction("designAddReportTitle", QStringLiteral("报表标题"), [this] { addPageBand(Slot::ReportTitle); });
    bandAction("designAddPageHeader", QStringLiteral("页眉"), [this] { addPageBand(Slot::PageHeader); });
    bandAction("designAddPageFooter", QStringLiteral("页脚"), [this] { addPageBand(Slot::PageFooter); });
    bandAction("designAddReportSummary", QStringLiteral("报表汇总"), [this] { addPageBand(Slot::ReportSummary); });
    bandMenu->addSeparator();
    QMenu* dataMenu = bandMenu->addMenu(QStringLiteral("数据区"));
    QMenu* detailMenu = bandMenu->addMenu(QStringLiteral("明细数据区"));
    for (const NamedDataSet& set : m_dataSets) {
        // Copied for the handlers; a new section stores the data set's name, not the set.
        const QString name = set.name;
        connect(dataMenu->addAction(name), &QAction::triggered, this, [this, name] { addSection(name, false); });
        connect(detailMenu->addAction(name), &QAction::triggered, this, [this, name] { addSection(name, true); });
    }
    detailMenu->menuAction()->setObjectName(QStringLiteral("designAddDetail"));
    // The submenu's own action joins the list, which enables or disables the whole submenu.
    m_bandActions << detailMenu->menuAction();
    bandAction("designAddColumnHeader", QStringLiteral("列头"), [this] { addSectionBand(Slot::ColumnHeader); });
    bandAction("designAddFooter", QStringLiteral("数据区脚"), [this] { addSectionBand(Slot::Footer); });
    bandAction("designAddGroup", QStringLiteral("分组"), [this] { addSectionBand(Slot::GroupHeader); });
    auto* bandButton = new QToolButton;
    bandButton->setObjectName(QStringLiteral("designAddBand"));
    bandButton->setText(QStringLiteral("添加区"));
    bandButton->setMenu(bandMenu);
    bandButton->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(bandButton);

    toolbar->addSeparator();
    m_delete = toolbar->addAction(QStringLiteral("删除"));
    m_delete->setObjectName(QStringLiteral("designDelete"));
    m_delete->setShortcut(QKeySequence::Delete);
    connect(m_delete, &QAction::triggered, this, &ReportDesigner::deleteSelected);

    // Reads the selection back from the item's data in the layout that rebuildTree writes. While
    // the tree is being filled or its current item is set by code, the flag keeps these signals
    // from selecting again.
    connect(m_structure, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_fillingTree || !item)
            return;
        Selection sel;
        sel.what = Selected(item->data(0, Qt::UserRole).toInt());
        sel.band.page = item->data(0, Qt::UserRole + 1).toInt();
        const QVariantList section = item->data(0, Qt::UserRole + 2).toList();
        for (const QVariant& v : section)
            sel.band.section << v.toInt();
        sel.band.slot = Slot(item->data(0, Qt::UserRole + 3).toInt());
        sel.band.group = item->data(0, Qt::UserRole + 4).toInt();
        sel.object = item->data(0, Qt::UserRole + 5).toInt();
        select(sel);
    });
    connect(m_dataTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString insert = item->data(0, Qt::UserRole).toString();
        // Items that only group others, such as data sets and categories, carry no text to insert.
        if (!insert.isEmpty())
            insertIntoText(insert);
    });
    connect(m_source, &QPlainTextEdit::textChanged, this, [this] { m_sourceEdited = true; });
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // Entering the XML tab writes the template out afresh; leaving it reads the text back.
        if (index == 1) {
            showSource();
            return;
        }
        QString error;
        if (!applySource(&error)) {
            // With invalid XML the dialog goes back to the tab. The signal is blocked, since the
            // handler would otherwise call showSource and replace the user's text with the old
            // template.
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(1);
            m_sourceError->setText(error);
        }
    });

    fillDataTree();
    // Set before the tree is built, because rebuildTree ends by selecting m_selection again.
    if (!m_template.pages.isEmpty())
        m_selection = {Selected::Page, BandRef{}, -1};
    rebuildTree();
    m_properties->rebuild();
    m_canvas->relayout();
    updateActions();
}

ReportDesigner::~ReportDesigner() = default;

// ---- bands -------------------------------------------------------------------------------------

Band* ReportDesigner::bandAt(const BandRef& ref)
{
    // Finds a band from its reference, or gives null when the page, section or group is not there
    // or the optional band is absent. The pointer leads into m_template and is stale once bands
    // are added or removed or the XML is applied, so callers keep the reference and ask again.
    if (ref.page < 0 || ref.page >= m_template.pages.size())
        return nullptr;
    PageTemplate& page = m_template.pages[ref.page];
    const auto optional = [](std::optional<Band>& band) { return band ? &*band : nullptr; };
    // Bands of the page are settled first because they have no section; for them the path is empty
    // and sectionAt would give null.
    switch (ref.slot) {
    case Slot::ReportTitle: return optional(page.reportTitle);
    case Slot::PageHeader: return optional(page.pageHeader);
    case Slot::PageFooter: return optional(page.pageFooter);
    case Slot::ReportSummary: return optional(page.reportSummary);
    default: break;
    }
    DataSection* section = sectionAt(page, ref.section);
    if (!section)
        return nullptr;
    switch (ref.slot) {
    case Slot::Data: return &section->data;
    case Slot::ColumnHeader: return optional(section->columnHeader);
    case Slot::Footer: return optional(section->footer);
    case Slot::GroupHeader:
    case Slot::GroupFooter:
        // The group index is checked here because groups can be removed, which shifts the later
        // ones.
        if (ref.group < 0 || ref.group >= section->groups.size())
            return nullptr;
        return optional(ref.slot == Slot::GroupHeader ? section->groups[ref.group].header : section->groups[ref.group].footer);
    default: return nullptr;
    }
}

QList<BandRef> ReportDesigner::bandsOf(int pageIndex) const
{
    // Lists the existing bands from top to bottom. The canvas and the tree both use this order,
    // and addObject takes the first entry as its target when no band is selected.
    QList<BandRef> bands;
    if (pageIndex < 0 || pageIndex >= m_template.pages.size())
        return bands;
    const PageTemplate& page = m_template.pages[pageIndex];
    const auto pageBand = [&](const std::optional<Band>& band, Slot slot) {
        if (band)
            bands << BandRef{pageIndex, {}, slot, -1};
    };
    // A std::function, because the lambda calls itself for the detail sections.
    const std::function<void(const QList<DataSection>&, const QList<int>&)> sections = [&](const QList<DataSection>& list,
                                                                                           const QList<int>& parent) {
        for (int i = 0; i < list.size(); ++i) {
            const DataSection& s = list[i];
            QList<int> path = parent;
            path << i;
            if (s.columnHeader)
                bands << BandRef{pageIndex, path, Slot::ColumnHeader, -1};
            // Group headers run from the outermost inward and the footers below run back: with two
            // groups the order is header 0, header 1, data with its details, footer 1, footer 0.
            for (int g = 0; g < s.groups.size(); ++g)
                if (s.groups[g].header)
                    bands << BandRef{pageIndex, path, Slot::GroupHeader, g};
            bands << BandRef{pageIndex, path, Slot::Data, -1};
            sections(s.details, path);
            for (int g = int(s.groups.size()) - 1; g >= 0; --g)
                if (s.groups[g].footer)
                    bands << BandRef{pageIndex, path, Slot::GroupFooter, g};
            if (s.footer)
                bands << BandRef{pageIndex, path, Slot::Footer, -1};
        }
    };
    pageBand(page.reportTitle, Slot::ReportTitle);
    pageBand(page.pageHeader, Slot::PageHeader);
    sections(page.sections, {});
    pageBand(page.reportSummary, Slot::ReportSummary);
    pageBand(page.pageFooter, Slot::PageFooter);
    return bands;
}

QString ReportDesigner::bandTitle(const BandRef& ref) const
{
    // The page index is not checked, so the reference must come from bandsOf or have been tested
    // with bandAt.
    const DataSection* section = ref.section.isEmpty() ? nullptr : sectionAt(m_template.pages[ref.page], ref.section);
    const QString set = section ? section->dataSet : QString();
    switch (ref.slot) {
    case Slot::ReportTitle: return QStringLiteral("报表标题");
    case Slot::PageHeader: return QStringLiteral("页眉");
    case Slot::PageFooter: return QStringLiteral("页脚");
    case Slot::ReportSummary: return QStringLiteral("报表汇总");
    case Slot::Data:
        // A path longer than one index means a section inside another, which gets the caption of a
        // detail.
        return (ref.section.size() > 1 ? QStringLiteral("明细数据区：") : QStringLiteral("数据区：")) + set
            + (section && !section->data.name.isEmpty() ? QStringLiteral("（") + section->data.name + QStringLiteral("）") : QString());
    case Slot::ColumnHeader: return QStringLiteral("列头：") + set;
    case Slot::Footer: return QStringLiteral("数据区脚：") + set;
    case Slot::GroupHeader: return QStringLiteral("分组头：") + (section ? section->groups[ref.group].condition : QString());
    case Slot::GroupFooter: return QStringLiteral("分组脚：") + (section ? section->groups[ref.group].condition : QString());
    }
    return {};
}

// ---- selection and display ---------------------------------------------------------------------

void ReportDesigner::select(const Selection& selection)
{
    // Stored first, since the panel and the canvas read it when they are refreshed below.
    m_selection = selection;
    // Keep the tree in step without its signal coming back here.
    m_fillingTree = true;
    QTreeWidgetItemIterator it(m_structure);
    for (; *it; ++it) {
        QTreeWidgetItem* item = *it;
        Selection s;
        s.what = Selected(item->data(0, Qt::UserRole).toInt());
        s.band.page = item->data(0, Qt::UserRole + 1).toInt();
        for (const QVariant& v : item->data(0, Qt::UserRole + 2).toList())
            s.band.section << v.toInt();
        s.band.slot = Slot(item->data(0, Qt::UserRole + 3).toInt());
        s.band.group = item->data(0, Qt::UserRole + 4).toInt();
        s.object = item->data(0, Qt::UserRole + 5).toInt();
        // For a page the page index is enough; its band and object parts mean nothing.
        if (s.what == selection.what && s.band.page == selection.band.page
            && (s.what == Selected::Page || (s.band == selection.band && s.object == selection.object))) {
            m_structure->setCurrentItem(item);
            break;
        }
    }
    m_fillingTree = false;
    // The canvas must be laid out before updateActions, which asks it for its page, and that page
    // may just have changed.
    m_properties->rebuild();
    m_canvas->relayout();
    updateActions();
}

void ReportDesigner::rebuildTree()
{
    // Clearing the tree can signal a change of the current item, which must not become a
    // selection.
    m_fillingTree = true;
    m_structure->clear();
    // Stores the selection in six data roles from UserRole on: what, page, section path, slot,
    // group, object. The tree's handler in the constructor and the search in select read the same
    // roles, so all three have to change together.
    const auto makeItem = [](QTreeWidgetItem* parent, const QString& text, const Selection& s) {
        auto* item = new QTreeWidgetItem(parent, {text});
        item->setData(0, Qt::UserRole, int(s.what));
        item->setData(0, Qt::UserRole + 1, s.band.page);
        QVariantList section;
        for (int i : s.band.section)
            section << i;
        item->setData(0, Qt::UserRole + 2, section);
        item->setData(0, Qt::UserRole + 3, int(s.band.slot));
        item->setData(0, Qt::UserRole + 4, s.band.group);
        item->setData(0, Qt::UserRole + 5, s.object);
        return item;
    };
    // Pages without a name are numbered from 1, so the first shows as 第1页.
    for (int p = 0; p < m_template.pages.size(); ++p) {
        const PageTemplate& page = m_template.pages[p];
        auto* pageItem = makeItem(nullptr, page.name.isEmpty() ? QStringLiteral("第%1页").arg(p + 1) : page.name,
                                  {Selected::Page, BandRef{p, {}, Slot::ReportTitle, -1}, -1});
        m_structure->addTopLevelItem(pageItem);
        for (const BandRef& ref : bandsOf(p)) {
            auto* bandItem = makeItem(pageItem, bandTitle(ref), {Selected::Band, ref, -1});
            const QList<ReportObject>& objects = bandAt(ref)->objects;
            for (int i = 0; i < objects.size(); ++i)
                makeItem(bandItem, objectTitle(objects[i]), {Selected::Object, ref, i});
        }
    }
    m_structure->expandAll();
    m_fillingTree = false;
    // Highlights the selected item again and refreshes the panel, canvas and actions. Callers
    // therefore set m_selection to something that exists before they report a structural change.
    select(m_selection);
}

void ReportDesigner::fillDataTree()
{
    m_dataTree->clear();
    for (const NamedDataSet& set : m_dataSets) {
        auto* setItem = new QTreeWidgetItem(m_dataTree, {set.name});
        // An entry without a data set still shows its name, but no fields.
        if (!set.set)
            continue;
        for (const ds::Field& field : set.set->fields()) {
            QString alias;
            // Aliases match without regard to case; if several name the same field, the last one
            // is used.
            for (const FieldAlias& a : set.aliases)
                if (a.field.compare(field.name, Qt::CaseInsensitive) == 0)
                    alias = a.alias;
            // The alias is what gets shown and inserted, with the real field name beside it: field
            // je of 主表 with alias 金额 inserts [主表.金额].
            const QString shown = alias.isEmpty() ? field.name : alias;
            auto* item = new QTreeWidgetItem(setItem, {shown, alias.isEmpty() ? QString() : field.name});
            item->setData(0, Qt::UserRole, u'[' + quotedName(set.name) + u'.' + quotedName(shown) + u']');
        }
    }
    QMap<QString, QTreeWidgetItem*> categories;
    for (const ReportFunction& f : m_report.functions().functions()) {
        const QString category = f.category.isEmpty() ? QStringLiteral("函数") : f.category;
        // A reference to the map's entry: it is null for a new category, and assigning the item
        // below stores it for the functions that follow.
        QTreeWidgetItem*& categoryItem = categories[category];
        if (!categoryItem)
            categoryItem = new QTreeWidgetItem(m_dataTree, {category});
        auto* item = new QTreeWidgetItem(categoryItem, {f.name, f.description});
        item->setToolTip(0, f.declaration);
        item->setToolTip(1, f.declaration);
        // Inserted with empty parentheses; the user fills in the arguments, and the tooltip shows
        // the declaration.
        item->setData(0, Qt::UserRole, u'[' + f.name + QStringLiteral("()]"));
    }
    auto* builtins = new QTreeWidgetItem(m_dataTree, {QStringLiteral("系统变量")});
    const QList<std::pair<QString, QString>> variables = {
        {QStringLiteral("PAGE"), QStringLiteral("页码")},     {QStringLiteral("TOTALPAGES"), QStringLiteral("总页数")},
        {QStringLiteral("LINE"), QStringLiteral("行号")},     {QStringLiteral("DATE"), QStringLiteral("日期")},
        {QStringLiteral("TIME"), QStringLiteral("时间")},
    };
    for (const auto& [name, description] : variables) {
        auto* item = new QTreeWidgetItem(builtins, {name, description});
        item->setData(0, Qt::UserRole, u'[' + name + u']');
    }
    m_dataTree->expandAll();
}

void ReportDesigner::changed(bool structure)
{
    // Every edit passes here, so this is what makes closing the dialog ask about saving.
    m_modified = true;
    // Bands or objects were added, removed or replaced, so the tree no longer fits and everything
    // is rebuilt.
    if (structure) {
        rebuildTree();
        return;
    }
    // For a plain edit only the current item's text follows. The property panel is left alone,
    // because rebuilding it would delete the editor the user is typing in.
    if (QTreeWidgetItem* item = m_structure->currentItem()) {
        const Selection& s = m_selection;
        if (s.what == Selected::Object && bandAt(s.band) && s.object < bandAt(s.band)->objects.size())
            item->setText(0, objectTitle(bandAt(s.band)->objects[s.object]));
        else if (s.what == Selected::Band && bandAt(s.band))
            item->setText(0, bandTitle(s.band));
    }
    // A new height or paper size moves the bands, so they are placed again and not just repainted.
    m_canvas->relayout();
}

void ReportDesigner::updateActions()
{
    // Objects can also be added with a page selected, as long as it has a band: addObject then
    // uses the first one.
    const bool hasBand = m_selection.what == Selected::Band || m_selection.what == Selected::Object
        || !bandsOf(m_canvas->page()).isEmpty();
    for (QAction* a : {m_addText, m_addLine, m_addRect, m_addPicture})
        a->setEnabled(hasBand);
    m_delete->setEnabled(m_selection.what == Selected::Band || m_selection.what == Selected::Object);
    const bool hasPage = !m_template.pages.isEmpty();
    for (QAction* a : m_bandActions)
        a->setEnabled(hasPage);
}

// ---- edits -------------------------------------------------------------------------------------

void ReportDesigner::addObject(ObjectKind kind)
{
    BandRef target;
    // A selected object stands for its band, so the new object lands beside it.
    if (m_selection.what == Selected::Band || m_selection.what == Selected::Object) {
        target = m_selection.band;
    } else {
        const QList<BandRef> bands = bandsOf(m_canvas->page());
        if (bands.isEmpty())
            return;
        target = bands.front();
    }
    Band* band = bandAt(target);
    ReportObject o;
    o.kind = kind;
    switch (kind) {
    case ObjectKind::Text:
        // At most 6 mm high, less in a low band, but never under the least size: a band of 10 mm
        // gives 6, one of 4 gives 4, one of 0.5 gives 1.
        o.rect = QRectF(0, 0, 30, std::min(6.0, std::max(MinSizeMm, band->height)));
        o.text = QStringLiteral("文本");
        break;
    case ObjectKind::Line: o.rect = QRectF(0, 0, 30, 0); break;
    case ObjectKind::Rectangle: o.rect = QRectF(0, 0, 30, std::min(10.0, std::max(MinSizeMm, band->height))); break;
    case ObjectKind::Picture: o.rect = QRectF(0, 0, 20, std::min(20.0, std::max(MinSizeMm, band->height))); break;
    }
    band->objects.append(o);
    // The new object is last in the list and so on top. It is selected before changed rebuilds the
    // tree around the selection.
    m_selection = {Selected::Object, target, int(band->objects.size()) - 1};
    changed(true);
}

void ReportDesigner::addPageBand(Slot slot)
{
    const int page = m_canvas->page();
    if (page >= m_template.pages.size())
        return;
    BandRef ref{page, {}, slot, -1};
    // A page has at most one band of each of these kinds; when it is already there, it is only
    // selected.
    if (!bandAt(ref)) {
        PageTemplate& p = m_template.pages[page];
        Band band;
        band.height = 10;
        switch (slot) {
        case Slot::ReportTitle: band.kind = BandKind::ReportTitle; p.reportTitle = band; break;
        case Slot::PageHeader: band.kind = BandKind::PageHeader; p.pageHeader = band; break;
        case Slot::PageFooter: band.kind = BandKind::PageFooter; p.pageFooter = band; break;
        case Slot::ReportSummary: band.kind = BandKind::ReportSummary; p.reportSummary = band; break;
        default: return;
        }
    }
    m_selection = {Selected::Band, ref, -1};
    changed(true);
}

void ReportDesigner::addSection(const QString& dataSet, bool nested)
{
    const int page = m_canvas->page();
    if (page >= m_template.pages.size())
        return;
    PageTemplate& p = m_template.pages[page];
    QList<int> parent;
    if (nested) {
        if (m_selection.what != Selected::Band && m_selection.what != Selected::Object)
            return;
        // The new section goes under the section of the selected band. Bands of the page itself
        // have no section path, so nothing can be nested under them.
        parent = m_selection.band.section;
        if (parent.isEmpty())
            return;
    }
    // Data bands need names of their own, which sums refer to.
    QSet<QString> names;
    for (const BandRef& ref : bandsOf(page))
        if (ref.slot == Slot::Data)
            names << bandAt(ref)->name;
    int n = 1;
    // Takes the first free number: next to Data1 and Data3 the new band becomes Data2.
    while (names.contains(QStringLiteral("Data%1").arg(n)))
        ++n;
    DataSection section;
    section.dataSet = dataSet;
    section.data.kind = BandKind::Data;
    section.data.name = QStringLiteral("Data%1").arg(n);
    section.data.height = 6;
    // Refers to the list in the template itself, so the append below changes the template; a copy
    // would be lost.
    QList<DataSection>& list = parent.isEmpty() ? p.sections : sectionAt(p, parent)->details;
    list.append(section);
    // The parent's path plus the new last index: a first detail under section 1 gets {1, 0}.
    QList<int> path = parent;
    path << int(list.size()) - 1;
    m_selection = {Selected::Band, BandRef{page, path, Slot::Data, -1}, -1};
    changed(true);
}

void ReportDesigner::addSectionBand(Slot slot)
{
    if (m_selection.what != Selected::Band && m_selection.what != Selected::Object)
        return;
    const BandRef current = m_selection.band;
    // Page headers, titles and the like belong to no section, so these bands cannot be added from
    // there.
    DataSection* section = current.section.isEmpty() ? nullptr : sectionAt(m_template.pages[current.page], current.section);
    if (!section)
        return;
    Band band;
    band.height = 7;
    BandRef ref{current.page, current.section, slot, -1};
    switch (slot) {
    case Slot::ColumnHeader:
        // An existing column header is kept with its objects and only selected; the footer works
        // the same way.
        if (!section->columnHeader) {
            band.kind = BandKind::ColumnHeader;
            section->columnHeader = band;
        }
        break;
    case Slot::Footer:
        if (!section->footer) {
            band.kind = BandKind::Footer;
            section->footer = band;
        }
        break;
    // Groups are different: each call adds a new one, after the existing ones and therefore
    // innermost.
    case Slot::GroupHeader: {
        Group group;
        // A first condition the user then edits: the section's first field.
        group.condition = QStringLiteral("1");
        // The constant 1 stays when the data set is not among the known ones or has no fields;
        // otherwise the result looks like [主表.djbh].
        for (const NamedDataSet& set : m_dataSets)
            if (set.name.compare(section->dataSet, Qt::CaseInsensitive) == 0 && set.set && set.set->fieldCount() > 0)
                group.condition = u'[' + quotedName(set.name) + u'.' + quotedName(set.set->field(0).name) + u']';
        band.kind = BandKind::GroupHeader;
        group.header = band;
        section->groups.append(group);
        ref.group = int(section->groups.size()) - 1;
        break;
    }
    default: return;
    }
    m_selection = {Selected::Band, ref, -1};
    changed(true);
}

void ReportDesigner::deleteSelected()
{
    // A copy, because m_selection is set anew while the old value is still needed.
    const Selection sel = m_selection;
    if (sel.what == Selected::Object) {
        Band* band = bandAt(sel.band);
        if (!band || sel.object < 0 || sel.object >= band->objects.size())
            return;
        band->objects.removeAt(sel.object);
        // The band stays selected, so the next object can be added to it at once.
        m_selection = {Selected::Band, sel.band, -1};
        changed(true);
        return;
    }
    if (sel.what != Selected::Band)
        return;
    PageTemplate& page = m_template.pages[sel.band.page];
    // Null for bands of the page, whose cases do not use it; the other slots come with a section
    // path.
    DataSection* section = sel.band.section.isEmpty() ? nullptr : sectionAt(page, sel.band.section);
    switch (sel.band.slot) {
    case Slot::ReportTitle: page.reportTitle.reset(); break;
    case Slot::PageHeader: page.pageHeader.reset(); break;
    case Slot::PageFooter: page.pageFooter.reset(); break;
    case Slot::ReportSummary: page.reportSummary.reset(); break;
    case Slot::ColumnHeader: section->columnHeader.reset(); break;
    case Slot::Footer: section->footer.reset(); break;
    case Slot::GroupHeader:
    case Slot::GroupFooter: {
        Group& group = section->groups[sel.band.group];
        (sel.band.slot == Slot::GroupHeader ? group.header : group.footer).reset();
        // A group goes once both its bands are gone; as long as one of them is left, its condition
        // still counts.
        if (!group.header && !group.footer)
            section->groups.removeAt(sel.band.group);
        break;
    }
    case Slot::Data: {
        // The whole section goes, with its details.
        QList<int> parent = sel.band.section;
        // Splits the path into the list that holds the section and its place in it: {1, 0} becomes
        // parent {1} and index 0.
        const int index = parent.takeLast();
        QList<DataSection>& list = parent.isEmpty() ? page.sections : sectionAt(page, parent)->details;
        list.removeAt(index);
        break;
    }
    }
    // The old reference may now name nothing, or a section that moved up into its place, so the
    // selection goes back to the page.
    m_selection = {Selected::Page, BandRef{sel.band.page, {}, Slot::ReportTitle, -1}, -1};
    changed(true);
}

void ReportDesigner::insertIntoText(const QString& text)
{
    if (m_selection.what != Selected::Object)
        return;
    Band* band = bandAt(m_selection.band);
    if (!band || band->objects.at(m_selection.object).kind != ObjectKind::Text)
        return;
    // With the editor open the text goes in at its cursor, replacing any marked text.
    if (QPlainTextEdit* edit = m_properties->textEdit()) {
        edit->insertPlainText(text);  // its change signal updates the object
        edit->setFocus();
        return;
    }
    // Without an editor the text is added at the end of the object.
    band->objects[m_selection.object].text += text;
    changed();
}

// ---- the XML tab and saving --------------------------------------------------------------------

void ReportDesigner::showSource()
{
    // Text written by the dialog is no edit: the signal is held back and the flag cleared, so
    // leaving the tab untouched does not read the template again.
    const QSignalBlocker block(m_source);
    m_source->setPlainText(QString::fromUtf8(writeTemplate(m_template)));
    m_sourceEdited = false;
    m_sourceError->clear();
}

// Replaces the template by the one in the XML tab. On failure the template and the typed text stay
// as they are and the reason goes to error, which must not be null here, unlike in save.
bool ReportDesigner::applySource(QString* error)
{
    if (!m_sourceEdited)
        return true;
    const TemplateReadResult read = readTemplate(m_source->toPlainText().toUtf8());
    if (!read.ok()) {
        *error = QStringLiteral("模板代码有误：") + read.error;
        return false;
    }
    // The page count must stay the same, since the selection and the canvas hold page indexes that
    // are used without another check.
    if (read.value->pages.size() != m_template.pages.size()) {
        *error = QStringLiteral("模板代码有误：不能增加或删除页。");
        return false;
    }
    m_template = *read.value;
    m_sourceEdited = false;
    m_sourceError->clear();
    // The selected band or object may be missing from the new template; the selection then falls
    // back to its page before changed uses it.
    if (m_selection.what == Selected::Band && !bandAt(m_selection.band))
        m_selection = {Selected::Page, BandRef{m_selection.band.page, {}, Slot::ReportTitle, -1}, -1};
    if (m_selection.what == Selected::Object
        && (!bandAt(m_selection.band) || m_selection.object >= bandAt(m_selection.band)->objects.size()))
        m_selection = {Selected::Page, BandRef{m_selection.band.page, {}, Slot::ReportTitle, -1}, -1};
    changed(true);
    return true;
}

bool ReportDesigner::save(QString* error)
{
    QString why;
    // With the XML tab open the typed text has not been applied yet. On the design tab there is
    // nothing to do, as leaving the XML tab has already applied it.
    if (m_tabs->currentIndex() == 1 && !applySource(&why)) {
        m_sourceError->setText(why);
        if (error)
            *error = why;
        return false;
    }
    // What is saved must load again: the reader checks what the editor lets through.
    const QByteArray data = writeTemplate(m_template);
    const TemplateReadResult check = readTemplate(data);
    if (!check.ok()) {
        if (error)
            *error = QStringLiteral("模板有误，未保存：") + check.error;
        return false;
    }
    // The file comes before the report: if writing fails, the report keeps its old template and
    // the changes still count as unsaved.
    if (!writeTemplateFile(m_template, m_fileName, &why)) {
        if (error)
            *error = QStringLiteral("模板未能保存：") + why;
        return false;
    }
    // The report gets the template as read back, the same one that loading the saved data would
    // give.
    m_report.setTemplate(*check.value);
    m_modified = false;
    return true;
}

void ReportDesigner::reject()
{
    // Text typed in the XML tab counts as a change even before it is applied.
    if (m_modified || m_sourceEdited) {
        const auto answer = QMessageBox::question(this, QStringLiteral("报表设计"), QStringLiteral("模板已修改，要保存吗？"),
                                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel)
            return;
        if (answer == QMessageBox::Yes) {
            QString error;
            // A failed save keeps the dialog open, so the work is not lost. Answering no closes
            // it, and the report stays with the template it had at the last save.
            if (!save(&error)) {
                QMessageBox::warning(this, QStringLiteral("保存模板"), error);
                return;
            }
        }
    }
    QDialog::reject();
}

} // namespace report
