/*
 * Turns a template and its data sets into pages of placed items. Names and expressions are first
 * compiled into bands and sections; then layOutAll walks the sections row by row, and each band is
 * evaluated, measured and put at a cursor that moves down the page. Expressions call back into the
 * Preparer, so the current rows, the scope and the active sections must be set before a band is
 * laid. A report that shows its page count is either patched afterwards or laid out again.
 * Failures travel as exceptions to prepareReport, which returns them as a message.
 */
#include "platform/report/Preparer.h"

#include "platform/dataset/DataSet.h"
#include "platform/report/EmbeddedText.h"
#include "platform/report/Expression.h"
#include "platform/report/TextLayout.h"
#include "platform/report/Values.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>

namespace report {
namespace {

// Tolerance in millimetres when a band is tested against the page bottom, so that sums of rounded
// heights do not push an exactly fitting band to the next page.
constexpr double Epsilon = 1e-6;
// Layouts of a report whose page count changes its layout; a template that never settles on
// one count keeps the last.
constexpr int MaxLayoutPasses = 4;
constexpr int MaxImageSide = 10000;

// Thrown from compiling and laying out alike. It does not derive from std::exception, so
// prepareReport catches it with a handler of its own.
struct PrepareFailure {
    QString message;
};

// Pictures come from templates and data; their size is checked before they are decoded.
QImage decodeImage(const QByteArray& data)
{
    if (data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size comes from the reader before any pixels are decoded. Data whose size cannot be told
    // this way is refused as well, and the result is a null image.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxImageSide || size.height() > MaxImageSide)
        return {};
    return reader.read();
}

// `source` points into the template, which therefore has to outlive the Preparer. A picture with
// fixed data is decoded once into `image` and shared by the items made from it.
struct CompiledObject {
    const ReportObject* source = nullptr;
    EmbeddedText text;
    // A text that shows the page count and moves nothing, written in when the count is known.
    bool deferred = false;
    std::optional<Expression> visibleIf;
    std::optional<Expression> imageSource;
    QImage image;
};

struct CompiledBand {
    const Band* source = nullptr;
    QString where;  // for messages
    std::optional<Expression> visibleIf;
    std::vector<CompiledObject> objects;
};

struct Section;

struct CompiledGroup {
    Expression condition;
    std::optional<CompiledBand> header;
    std::optional<CompiledBand> footer;
    bool keepTogether = false;
};

// The first half is fixed by compiling, the second is filled anew by printSection. Sections are
// held by unique_ptr so that their addresses stay put: details, m_sectionById, m_active and
// BandScope keep plain pointers to them.
struct Section {
    const DataSection* source = nullptr;
    int id = 0;
    int dataSet = -1;
    Section* master = nullptr;
    std::vector<std::pair<int, int>> links;  // detail field, master field
    CompiledBand data;
    std::optional<CompiledBand> columnHeader;
    std::optional<CompiledBand> footer;
    std::vector<CompiledGroup> groups;
    std::vector<std::unique_ptr<Section>> details;

    // State of the current run
    bool active = false;
    bool headerShown = false;
    std::vector<int> rows;                       // visible positions in the data set
    // Indexed by position in `rows`, then by group level, not by the row number of the data set.
    std::vector<std::vector<FieldValue>> keys;   // group values per row
    std::vector<std::pair<int, int>> groupRange; // per group level: [first, end) in rows
    int line = 0;
};

struct CompiledPage {
    const PageTemplate* source = nullptr;
    std::optional<CompiledBand> title, header, footer, summary;
    std::vector<std::unique_ptr<Section>> sections;
};

// Which rows an aggregate sees depends on the band being printed.
struct BandScope {
    enum Kind { Plain, Group, Page } kind = Plain;
    const Section* section = nullptr;
    int level = 0;
};

// What a deferred text reads when it is written in: the rows, page and line it was laid at.
struct Frozen {
    const CompiledObject* object = nullptr;
    QString where;
    // The current row of each data set, not just the section's own, since a text may read fields
    // of several.
    std::vector<int> rows;
    FieldValue page, line;
};

struct LaidBand {
    double height = 0;
    std::vector<PageItem> items;
    std::vector<std::pair<size_t, Frozen>> deferred;  // index in items
};

// A deferred text on its page.
struct Deferred {
    size_t page = 0, item = 0;
    Frozen frozen;
};

// Sizes are enough to go back, without copies of pages, because laying out appends to these lists
// and leaves earlier entries alone.
struct Snapshot {
    size_t pages;
    size_t items;
    size_t pageRows;
    double y;
    double bottom;
    bool content;
};

// Serves one run: run() adds to the compiled pages and moves the output away at its end. As the
// EvaluationContext it answers expressions from the layout state of the moment, so the same
// expression gives another value once the current row, page or scope has changed.
class Preparer : public EvaluationContext {
public:
    Preparer(const QList<NamedDataSet>& dataSets, const FunctionRegistry& functions, const QDateTime& now)
        : m_functions(functions), m_now(now)
    {
        for (const NamedDataSet& d : dataSets) {
            Source s;
            s.name = d.name;
            s.set = d.set;
            for (const FieldAlias& a : d.aliases)
                s.aliases.insert(a.alias.toCaseFolded(), a.field);
            // The stored number is the index the source gets two lines down; FieldSlot and
            // m_currentRow use the same index. Of two data sets whose names differ only in case,
            // the later one is found.
            m_dataSetByName.insert(d.name.toCaseFolded(), int(m_sources.size()));
            m_sources.push_back(std::move(s));
        }
    }

    std::shared_ptr<PreparedReport> run(const Template& tmpl)
    {
        if (tmpl.pages.isEmpty())
            throw PrepareFailure{QStringLiteral("模板中没有页面")};
        for (const PageTemplate& p : tmpl.pages)
            m_pages.push_back(compilePage(p));
        // The page count is known after a first layout. Unless it decides what is shown or how
        // high something grows, the layout with it is the same and only the texts that show it
        // are written again. Otherwise the report is laid out again with the count, until the
        // count it comes to is the one it was laid out with.
        m_deferring = m_needsPageCount && !m_layoutNeedsPageCount;
        layOutAll();
        if (m_deferring) {
            m_knownTotal = int(m_output.size());
            writeDeferred();
        } else if (m_needsPageCount) {
            // At most three further layouts follow the first. If it gives 3 pages, the next is
            // laid with 3; should that give 4, another is laid with 4, and when it comes to 4
            // again the loop ends.
            for (int pass = 1; pass < MaxLayoutPasses && m_knownTotal != int(m_output.size()); ++pass) {
                m_knownTotal = int(m_output.size());
                layOutAll();
            }
        }
        auto report = std::make_shared<PreparedReport>();
        report->name = tmpl.name;
        report->pages = std::move(m_output);
        return report;
    }

    // --- EvaluationContext ---
    FieldValue fieldValue(const FieldSlot& slot) const override { return valueAt(m_currentRow, slot); }

    // A row of -1, as an empty data set has, reads as NULL rather than failing, so a title or
    // header can name fields of a set without records.
    FieldValue valueAt(const std::vector<int>& rows, const FieldSlot& slot) const
    {
        const int row = rows[size_t(slot.dataSet)];
        const ds::DataSet* set = m_sources[size_t(slot.dataSet)].set;
        if (row < 0 || row >= set->recordCount())
            return FieldNull{};
        return set->valueAt(row, slot.field);
    }

    QString fieldText(const FieldSlot& slot, const FieldValue& value) const override
    {
        return m_sources[size_t(slot.dataSet)].set->field(slot.field).displayText(value);
    }

    FieldValue builtin(Builtin which) const override
    {
        switch (which) {
        // startPage appends the page before anything is put on it, so the number of pages so far
        // is the current page number, counted from 1.
        case Builtin::Page: return int64_t(m_output.size());
        // Until a layout has finished, the total is not known and the pages so far stand in for
        // it.
        case Builtin::TotalPages: return int64_t(m_knownTotal > 0 ? m_knownTotal : int(m_output.size()));
        // The innermost printing section gives the line; outside any section it is 0.
        case Builtin::Line: return int64_t(m_active.empty() ? 0 : m_active.back()->line);
        case Builtin::Date: return m_now.date();
        case Builtin::Time: return QTime(m_now.time().hour(), m_now.time().minute(), m_now.time().second());
        }
        return FieldNull{};
    }

    // Runs an aggregate by making each row in scope the current one and calling `visit`, which
    // reads fields through fieldValue as usual. `band` is the section id that resolveBand gave out
    // when the expression was bound.
    void forEachRow(int band, const std::function<void()>& visit) override
    {
        const Section& s = *m_sectionById[size_t(band)];
        // The rows are collected before the current row is moved, as finding them can depend on
        // the current rows.
        const std::vector<int> rows = scopeRows(s);
        // Counted before reading, so the limit stops a huge aggregate before its work begins.
        // resetState leaves the counter alone, so repeated layouts add to the same sum.
        m_aggregateRows += qint64(rows.size());
        if (m_aggregateRows > MaxAggregateRows)
            throw PrepareFailure{QStringLiteral("报表的合计与计数将读取超过%1行，已停止").arg(MaxAggregateRows)};
        int& current = m_currentRow[size_t(s.dataSet)];
        const int saved = current;
        // Puts the current row back even when `visit` throws; otherwise the rest of the band would
        // read the last row visited.
        struct Restore {
            int& slot;
            int value;
            ~Restore() { slot = value; }
        } restore{current, saved};
        for (int row : rows) {
            current = row;
            visit();
        }
    }

private:
    struct Source {
        QString name;
        const ds::DataSet* set = nullptr;
        QHash<QString, QString> aliases;  // folded alias -> field name
    };

    // Resolves the names of the expressions of one band.
    class Resolver : public NameResolver {
    public:
        Resolver(const Preparer& p, const Section* own) : m_p(p), m_own(own) {}

        std::optional<FieldSlot> resolveField(const QString& dataSet, const QString& field, QString& error) const override
        {
            const int set = m_p.m_dataSetByName.value(dataSet.toCaseFolded(), -1);
            if (set < 0) {
                error = QStringLiteral("未知的数据集“%1”").arg(dataSet);
                return std::nullopt;
            }
            const int f = m_p.fieldIndex(set, field);
            if (f < 0) {
                error = QStringLiteral("数据集“%1”中没有字段“%2”").arg(dataSet, field);
                return std::nullopt;
            }
            return FieldSlot{set, f};
        }

        // An aggregate without a band name means the section that owns the expression. Titles,
        // page headers and footers and the summary are compiled without an owner, so there the
        // name is required.
        std::optional<int> resolveBand(const QString& name) const override
        {
            if (name.isEmpty())
                return m_own ? std::optional<int>(m_own->id) : std::nullopt;
            const int id = m_p.m_sectionByName.value(name.toCaseFolded(), -1);
            return id < 0 ? std::nullopt : std::optional<int>(id);
        }

        const ReportFunction* resolveFunction(const QString& name) const override { return m_p.m_functions.find(name); }

    private:
        const Preparer& m_p;
        const Section* m_own;
    };

    // An alias goes before a real field of the same name. When the alias leads to a field the set
    // does not have, the name itself is still tried.
    int fieldIndex(int set, const QString& name) const
    {
        const Source& s = m_sources[size_t(set)];
        const QString aliased = s.aliases.value(name.toCaseFolded());
        if (!aliased.isEmpty()) {
            const int f = s.set->fieldIndex(aliased);
            if (f >= 0)
                return f;
        }
        return s.set->fieldIndex(name);
    }

    // ---------- compiling ----------

    static QString quoted(const QString& name) { return name.isEmpty() ? QString() : QStringLiteral("“%1”").arg(name); }

    // Used for visibility conditions, picture sources and group conditions. Each of these can
    // change what is printed, so a page count in one sets both flags and rules out writing texts
    // in afterwards. Error positions count from 0 and are shown from 1.
    Expression compileExpression(const QString& text, const Resolver& resolver, const QString& where)
    {
        Expression e = Expression::parse(text);
        if (e.error() || !e.bind(resolver))
            throw PrepareFailure{QStringLiteral("%1：%2（位于“%4”的第%3个字符）").arg(where, e.error()->message).arg(e.error()->position + 1).arg(text)};
        m_needsPageCount = m_needsPageCount || e.usesTotalPages();
        m_layoutNeedsPageCount = m_layoutNeedsPageCount || e.usesTotalPages();
        return e;
    }

    CompiledBand compileBand(const Band& band, const QString& where, const Section* own)
    {
        const Resolver resolver(*this, own);
        CompiledBand c;
        c.source = &band;
        c.where = where;
        if (!band.visibleIf.trimmed().isEmpty())
            c.visibleIf = compileExpression(band.visibleIf, resolver, where);
        int index = 0;
        for (const ReportObject& o : band.objects) {
            ++index;
            const QString objectWhere = QStringLiteral("%1，对象%2").arg(where, o.name.isEmpty() ? QString::number(index) : QStringLiteral("“%1”").arg(o.name));
            CompiledObject co;
            co.source = &o;
            if (!o.visibleIf.trimmed().isEmpty())
                co.visibleIf = compileExpression(o.visibleIf, resolver, objectWhere);
            if (o.kind == ObjectKind::Text) {
                co.text = EmbeddedText::parse(o.text);
                if (co.text.error() || !co.text.bind(resolver))
                    throw PrepareFailure{QStringLiteral("%1：%2（位于“%4”的第%3个字符）").arg(objectWhere, co.text.error()->message).arg(co.text.error()->position + 1).arg(o.text)};
                if (co.text.usesTotalPages()) {
                    m_needsPageCount = true;
                    // The text can wait only if its box keeps its height whatever the count reads,
                    // and if it has no aggregates, whose rows depend on a scope that is gone by
                    // then. Otherwise the report has to be laid out again with the count.
                    co.deferred = o.stretch == Stretch::None && !co.text.usesAggregates();
                    m_layoutNeedsPageCount = m_layoutNeedsPageCount || !co.deferred;
                }
            } else if (o.kind == ObjectKind::Picture) {
                if (!o.imageSource.trimmed().isEmpty())
                    co.imageSource = compileExpression(o.imageSource, resolver, objectWhere);
                else
                    co.image = decodeImage(o.imageData);
            }
            c.objects.push_back(std::move(co));
        }
        return c;
    }

    // Numbers the section and its details depth first; the id is its index in m_sectionById, so it
    // must be taken before the push. Of two data bands with the same name, the later one is found.
    std::unique_ptr<Section> declareSection(const DataSection& d, Section* master)
    {
        auto s = std::make_unique<Section>();
        s->source = &d;
        s->id = int(m_sectionById.size());
        s->master = master;
        m_sectionById.push_back(s.get());
        if (!d.data.name.isEmpty())
            m_sectionByName.insert(d.data.name.toCaseFolded(), s->id);
        for (const DataSection& detail : d.details)
            s->details.push_back(declareSection(detail, s.get()));
        return s;
    }

    void compileSection(Section& s)
    {
        const DataSection& d = *s.source;
        const QString name = quoted(d.data.name);
        s.dataSet = m_dataSetByName.value(d.dataSet.toCaseFolded(), -1);
        if (s.dataSet < 0)
            throw PrepareFailure{QStringLiteral("数据区%1：未知的数据集“%2”").arg(name, d.dataSet)};
        for (const LinkField& link : d.links) {
            const int detail = fieldIndex(s.dataSet, link.detailField);
            // The master's data set is already resolved here, because a section compiles its
            // details last.
            const int master = fieldIndex(s.master->dataSet, link.masterField);
            if (detail < 0 || master < 0)
                throw PrepareFailure{QStringLiteral("数据区%1：关联%2=%3中有未知的字段").arg(name, link.detailField, link.masterField)};
            s.links.emplace_back(detail, master);
        }
        s.data = compileBand(d.data, QStringLiteral("数据区%1").arg(name), &s);
        if (d.columnHeader)
            s.columnHeader = compileBand(*d.columnHeader, QStringLiteral("数据区%1的列标题").arg(name), &s);
        if (d.footer)
            s.footer = compileBand(*d.footer, QStringLiteral("数据区%1的尾部").arg(name), &s);
        const Resolver resolver(*this, &s);
        for (const Group& g : d.groups) {
            CompiledGroup cg;
            const QString where = QStringLiteral("数据区%1的分组").arg(name);
            cg.condition = compileExpression(g.condition, resolver, where);
            if (g.header)
                cg.header = compileBand(*g.header, QStringLiteral("数据区%1的分组头").arg(name), &s);
            if (g.footer)
                cg.footer = compileBand(*g.footer, QStringLiteral("数据区%1的分组尾").arg(name), &s);
            cg.keepTogether = g.keepTogether;
            s.groups.push_back(std::move(cg));
        }
        for (auto& detail : s.details)
            compileSection(*detail);
    }

    CompiledPage compilePage(const PageTemplate& p)
    {
        CompiledPage c;
        c.source = &p;
        // Every band name is known before any expression refers to one.
        for (const DataSection& d : p.sections)
            c.sections.push_back(declareSection(d, nullptr));
        for (auto& s : c.sections)
            compileSection(*s);
        if (p.reportTitle)
            c.title = compileBand(*p.reportTitle, QStringLiteral("报表标题"), nullptr);
        if (p.pageHeader) {
            c.header = compileBand(*p.pageHeader, QStringLiteral("页眉"), nullptr);
            // Leaving the header off the last page frees its space there, so the layout depends on
            // which page is the last.
            m_needsPageCount = m_needsPageCount || !p.pageHeader->printOnLastPage;
            m_layoutNeedsPageCount = m_layoutNeedsPageCount || !p.pageHeader->printOnLastPage;
        }
        // A footer missing from the last page needs no page count: its space stays reserved and
        // finishPage is told which page is the last.
        if (p.pageFooter)
            c.footer = compileBand(*p.pageFooter, QStringLiteral("页脚"), nullptr);
        if (p.reportSummary)
            c.summary = compileBand(*p.reportSummary, QStringLiteral("报表合计"), nullptr);
        return c;
    }

    // ---------- evaluating ----------

    FieldValue evaluate(const Expression& e, const QString& where)
    {
        try {
            return e.evaluate(*this);
        } catch (const EvaluationFailure& f) {
            throw PrepareFailure{QStringLiteral("%1：%2（位于第%3个字符）").arg(where, f.error().message).arg(f.error().position + 1)};
        }
    }

    bool condition(const Expression& e, const QString& where)
    {
        const FieldValue v = evaluate(e, where);
        try {
            return truthOf(v);
        } catch (const ValueError& error) {
            throw PrepareFailure{QStringLiteral("%1：%2").arg(where, error.message())};
        }
    }

    std::vector<int> allRows(int set) const
    {
        std::vector<int> rows(size_t(m_sources[size_t(set)].set->recordCount()));
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = int(i);
        return rows;
    }

    // Rows of a detail section that belong to its master's current row.
    std::vector<int> linkedRows(const Section& s) const
    {
        if (s.links.empty())
            return allRows(s.dataSet);
        const ds::DataSet& set = *m_sources[size_t(s.dataSet)].set;
        std::vector<FieldValue> masterValues;
        for (const auto& link : s.links)
            masterValues.push_back(fieldValue(FieldSlot{s.master->dataSet, link.second}));
        std::vector<int> rows;
        for (int r = 0; r < set.recordCount(); ++r) {
            bool match = true;
            for (size_t k = 0; k < s.links.size() && match; ++k)
                match = ds::compareValues(set.valueAt(r, s.links[k].first), masterValues[k]) == 0;
            if (match)
                rows.push_back(r);
        }
        return rows;
    }

    // Order matters here. A group's range holds only for its own section; another section named in
    // the same band falls through to the later cases. Those are the rows of a section being
    // printed, then for a detail the rows linked to its master's current row, and last the whole
    // data set, as in a report summary.
    std::vector<int> scopeRows(const Section& s) const
    {
        if (m_scope.kind == BandScope::Group && m_scope.section == &s) {
            const auto [first, end] = s.groupRange[size_t(m_scope.level)];
            return std::vector<int>(s.rows.begin() + first, s.rows.begin() + end);
        }
        if (m_scope.kind == BandScope::Page) {
            std::vector<int> rows;
            for (const auto& [section, row] : m_pageRows.back())
                if (section == s.id)
                    rows.push_back(row);
            return rows;
        }
        if (s.active)
            return s.rows;
        if (s.master && s.master->active)
            return linkedRows(s);
        return allRows(s.dataSet);
    }

    // The object's text and its single value as `context` gives them.
    static void evaluateText(const CompiledObject& co, const QString& where, EvaluationContext& context, PageItem& item)
    {
        const ReportObject& o = *co.source;
        try {
            item.text = co.text.evaluate(context, o.displayFormat, &item.value);
        } catch (const EvaluationFailure& f) {
            throw PrepareFailure{QStringLiteral("%1：%2（位于“%4”的第%3个字符）").arg(where, f.error().message).arg(f.error().position + 1).arg(o.text)};
        }
    }

    PageItem makeItem(const CompiledObject& co, const QString& where)
    {
        const ReportObject& o = *co.source;
        PageItem item;
        // Still relative to the band's top left corner; put() moves it to its place on the page.
        item.rect = o.rect;
        switch (o.kind) {
        case ObjectKind::Text:
            item.kind = ItemKind::Text;
            evaluateText(co, where, *this, item);
            item.style = TextStyle{o.font, o.color, o.hAlign, o.vAlign, o.wordWrap};
            item.borders = o.borders;
            item.fill = o.fill;
            break;
        case ObjectKind::Line:
            item.kind = ItemKind::Line;
            item.lineWidth = o.lineWidth;
            item.lineColor = o.lineColor;
            break;
        case ObjectKind::Rectangle:
            item.kind = ItemKind::Rectangle;
            item.lineWidth = o.lineWidth;
            item.lineColor = o.lineColor;
            item.fill = o.fill;
            break;
        case ObjectKind::Picture: {
            item.kind = ItemKind::Picture;
            item.keepAspect = o.keepAspect;
            if (co.imageSource) {
                const FieldValue v = evaluate(*co.imageSource, where);
                // A value of another type, NULL included, leaves the picture null, and drawPicture
                // skips it.
                if (const auto* bytes = std::get_if<QByteArray>(&v))
                    item.image = decodeImage(*bytes);
            } else {
                item.image = co.image;
            }
            break;
        }
        }
        return item;
    }

    bool bandVisible(const CompiledBand& band)
    {
        return !band.visibleIf || condition(*band.visibleIf, band.where);
    }

    // Evaluates the band's objects and finds its height without touching the page, which lets
    // place() and measure() lay a band and discard the result. In a band of 6 mm, a stretching
    // text at 1 mm that needs 9.5 mm raises the height to 10.5 mm. Objects without stretch do not
    // raise it.
    LaidBand layBand(const CompiledBand& band)
    {
        LaidBand out;
        double height = band.source->height;
        std::vector<size_t> fills;
        int index = 0;
        for (const CompiledObject& co : band.objects) {
            ++index;
            const QString where = QStringLiteral("%1，对象%2").arg(band.where, co.source->name.isEmpty() ? QString::number(index) : QStringLiteral("“%1”").arg(co.source->name));
            if (co.visibleIf && !condition(*co.visibleIf, where))
                continue;
            PageItem item = makeItem(co, where);
            // The text evaluated just now is provisional. The index is taken before the item is
            // appended, and hidden objects do not count in it.
            if (m_deferring && co.deferred)
                out.deferred.emplace_back(out.items.size(), Frozen{&co, where, m_currentRow, builtin(Builtin::Page), builtin(Builtin::Line)});
            const Stretch stretch = co.source->stretch;
            if (stretch != Stretch::None) {
                if (item.kind == ItemKind::Text && !item.text.isEmpty()) {
                    const double need = m_text.height(item.text, item.style, item.rect.width());
                    if (need > item.rect.height())
                        item.rect.setHeight(need);
                }
                // A line that runs upwards has a negative height, so its lower end is the larger
                // of top and bottom.
                height = std::max(height, std::max(item.rect.top(), item.rect.bottom()));
                if (stretch == Stretch::Fill)
                    fills.push_back(out.items.size());
            }
            out.items.push_back(std::move(item));
        }
        // Filling waits until the band's height is final, as an object later in the list may still
        // raise it. On a rectangle of negative height the top is the lower end, so that is the
        // edge to move.
        for (size_t i : fills) {
            QRectF& r = out.items[i].rect;
            if (r.height() >= 0)
                r.setBottom(height);
            else
                r.setTop(height);
        }
        out.height = height;
        return out;
    }

    // ---------- laying out ----------

    const PageSetup& setup() const { return m_page->source->setup; }
    int pageNumber() const { return int(m_output.size()); }

    // During the first layout the total is 0, so no page is taken for the last one.
    bool headerPrints(int page) const
    {
        const Band& b = *m_page->header->source;
        if (page == 1 && !b.printOnFirstPage)
            return false;
        return !(m_knownTotal > 0 && page == m_knownTotal && !b.printOnLastPage);
    }

    bool footerReserved(int page) const { return m_page->footer && !(page == 1 && !m_page->footer->source->printOnFirstPage); }

    // Places laid items at the cursor, cut to the space left above the page footer.
    void put(LaidBand laid)
    {
        const double room = std::max(0.0, m_bottom - m_y);
        const double height = std::min(laid.height, room);
        std::vector<PageItem>& items = m_output.back().items;
        auto next = laid.deferred.begin();
        for (size_t i = 0; i < laid.items.size(); ++i) {
            PageItem& item = laid.items[i];
            // The deferred list is in item order, so one iterator keeps pace with the loop. It
            // advances before the cut can drop the item; a later advance would leave it stuck
            // there, and the texts after it would not be found.
            Frozen* frozen = next != laid.deferred.end() && next->first == i ? &(next++)->second : nullptr;
            if (height < laid.height) {
                if (std::min(item.rect.top(), item.rect.bottom()) >= height)
                    continue;
                if (item.rect.bottom() > height)
                    item.rect.setBottom(height);
            }
            item.rect.translate(setup().marginLeft, m_y);
            items.push_back(std::move(item));
            // The index within the band is exchanged for the index on the page, as earlier bands
            // and dropped items shift it.
            if (frozen)
                m_deferred.push_back(Deferred{m_output.size() - 1, items.size() - 1, std::move(*frozen)});
        }
        m_y += height;
    }

    // A band at a fixed place that never moves to another page (headers, footers).
    void placeFixed(const CompiledBand& band, BandScope scope)
    {
        const BandScope saved = std::exchange(m_scope, scope);
        if (bandVisible(band))
            put(layBand(band));
        m_scope = saved;
    }

    // A band that flows: it moves to a new page when it does not fit, together with
    // `reserveAfter` mm of what must follow it (a header's first row). Headers do not count as
    // content: a page holding only headers takes the next band whatever its size.
    bool place(const CompiledBand& band, BandScope scope, double reserveAfter = 0, bool content = true)
    {
        const BandScope saved = std::exchange(m_scope, scope);
        bool placed = false;
        if (bandVisible(band)) {
            LaidBand laid = layBand(band);
            // At 250 mm, a band of 20 mm with 10 mm reserved ends at 280 and moves on if the
            // bottom is 277. Without m_content a band higher than the page would ask for new pages
            // without end; on a page free of content it is placed and cut instead.
            if (m_content && m_y + laid.height + reserveAfter > m_bottom + Epsilon) {
                newPage();
                laid = layBand(band);  // page numbers may have changed
            }
            put(std::move(laid));
            // Marked after the page change, since newPage clears the flag. A row sets it; a group
            // or column header does not, so a first row too high to fit stays beneath its headers.
            m_content = m_content || content;
            placed = true;
        }
        m_scope = saved;
        return placed;
    }

    // Order counts: the page is appended before its number is read, and the footer's space is
    // taken off before anything is placed. The title comes above the page header and counts as
    // content. Column headers of the sections being printed follow, outermost first, so rows that
    // continue here have their headings.
    void startPage()
    {
        if (int(m_output.size()) >= MaxPreparedPages)
            throw PrepareFailure{QStringLiteral("报表将超过%1页，已停止").arg(MaxPreparedPages)};
        m_output.push_back(PreparedPage{setup().size(), {}});
        m_pageRows.emplace_back();
        const int page = pageNumber();
        m_y = setup().marginTop;
        m_bottom = setup().size().height() - setup().marginBottom;
        if (footerReserved(page))
            m_bottom -= m_page->footer->source->height;
        m_content = false;
        if (m_titlePending) {
            // Cleared first, so that the title is printed once, on the first page made from this
            // page template.
            m_titlePending = false;
            placeFixed(*m_page->title, BandScope{});
            m_content = true;
        }
        if (m_page->header && headerPrints(page))
            placeFixed(*m_page->header, BandScope{BandScope::Page});
        for (const Section* s : m_active)
            if (s->headerShown && s->columnHeader)
                placeFixed(*s->columnHeader, BandScope{});
    }

    // Moves the cursor into the strip that startPage reserved. On a page of 297 mm with a 10 mm
    // margin and an 8 mm footer, rows end at 279 and the footer fills 279 to 287. By now the
    // page's rows are recorded, so page aggregates in the footer see them all.
    void finishPage(bool last)
    {
        const int page = pageNumber();
        if (!footerReserved(page) || (last && !m_page->footer->source->printOnLastPage))
            return;
        m_y = setup().size().height() - setup().marginBottom - m_page->footer->source->height;
        m_bottom = setup().size().height() - setup().marginBottom;
        placeFixed(*m_page->footer, BandScope{BandScope::Page});
    }

    void newPage()
    {
        finishPage(false);
        startPage();
    }

    Snapshot snapshot() const
    {
        return Snapshot{m_output.size(), m_output.back().items.size(), m_pageRows.back().size(), m_y, m_bottom, m_content};
    }

    // Cuts the lists back to the snapshot. Page indexes start at 0 while `pages` is a count, hence
    // the + 1 in the comparison: after a snapshot of 3 pages with 10 items on the last, the text
    // at page 2, item 10 goes and the one at item 9 stays. Popping from the end suffices as
    // deferred texts are added in page and item order.
    void restore(const Snapshot& s)
    {
        m_output.resize(s.pages);
        m_pageRows.resize(s.pages);
        m_output.back().items.resize(s.items);
        m_pageRows.back().resize(s.pageRows);
        // The items taken back take their deferred texts with them.
        while (!m_deferred.empty() && std::pair(m_deferred.back().page + 1, m_deferred.back().item) >= std::pair(s.pages, s.items))
            m_deferred.pop_back();
        m_y = s.y;
        m_bottom = s.bottom;
        m_content = s.content;
    }

    // Runs `body`; when it spilled onto another page, runs it again from the top of a new page.
    void keepTogether(const std::function<void()>& body)
    {
        // Nothing but headers is above, so a new page would offer no more room.
        if (!m_content) {
            body();
            return;
        }
        const Snapshot before = snapshot();
        body();
        if (m_output.size() == before.pages)
            return;
        restore(before);
        newPage();
        body();
    }

    // The height a band would take here, 0 when it is hidden.
    double measure(const CompiledBand& band)
    {
        const BandScope saved = std::exchange(m_scope, BandScope{});
        const double height = bandVisible(band) ? layBand(band).height : 0;
        m_scope = saved;
        return height;
    }

    // True when nothing prints between the last row of `s` and the report summary: `s` is a
    // section of the page and the sections after it have no rows.
    bool lastBeforeSummary(const Section& s) const
    {
        if (s.master || !s.details.empty())
            return false;
        bool after = false;
        for (const auto& other : m_page->sections) {
            if (after && m_sources[size_t(other->dataSet)].set->recordCount() > 0)
                return false;
            // Set after the test, so that `s` does not count as one of the sections behind it.
            after = after || other.get() == &s;
        }
        return true;
    }

    // What must share the page with the last row of `s`: its footer when that keeps with its
    // data and, when nothing prints between, a summary that does, with the group footers before
    // them.
    double keptWithLastRow(Section& s)
    {
        const bool footerKept = s.footer && s.footer->source->keepWithData;
        const bool summaryKept = m_page->summary && m_page->summary->source->keepWithData && lastBeforeSummary(s);
        if (!footerKept && !summaryKept)
            return 0;
        double height = 0;
        for (const CompiledGroup& g : s.groups)
            height += g.footer ? g.footer->source->height : 0;
        // Measured even if just the summary is to be kept, because the footer prints between the
        // row and the summary.
        if (s.footer)
            height += measure(*s.footer);
        if (summaryKept)
            height += measure(*m_page->summary);
        return height;
    }

    void printRow(Section& s, int index)
    {
        auto body = [&] {
            // Row and line come first: both the measuring of what follows and the band itself read
            // them.
            m_currentRow[size_t(s.dataSet)] = s.rows[size_t(index)];
            s.line = index + 1;
            const double kept = index + 1 == int(s.rows.size()) ? keptWithLastRow(s) : 0;
            // The row is recorded after placing, so it belongs to the page the band ended up on. A
            // hidden row is not recorded and so does not enter page aggregates.
            if (place(s.data, BandScope{}, kept))
                m_pageRows.back().emplace_back(s.id, s.rows[size_t(index)]);
            for (auto& detail : s.details)
                printSection(*detail);
        };
        if (s.source->keepTogether)
            keepTogether(body);
        else
            body();
    }

    // Splits rows [first, end) into groups at `level` and calls itself for the next level inside
    // each group; past the last level it prints the rows. An inner group therefore ends wherever
    // an outer one does.
    void printRows(Section& s, int level, int first, int end)
    {
        if (level == int(s.groups.size())) {
            for (int i = first; i < end; ++i)
                printRow(s, i);
            return;
        }
        const CompiledGroup& g = s.groups[size_t(level)];
        for (int i = first; i < end;) {
            int j = i + 1;
            // Groups are runs of equal neighbours and nothing is sorted here: the keys A, A, B, A
            // make three groups, [0, 2), [2, 3) and [3, 4).
            while (j < end && ds::compareValues(s.keys[size_t(j)][size_t(level)], s.keys[size_t(i)][size_t(level)]) == 0)
                ++j;
            auto body = [&, i, j] {
                // Set before the header, whose aggregates already read the whole group.
                s.groupRange[size_t(level)] = {i, j};
                const BandScope scope{BandScope::Group, &s, level};
                if (g.header) {
                    // A header reads the group's first row and a footer its last. Line numbers
                    // count from 1, so the first row has line i + 1 and the last, at j - 1, has
                    // line j.
                    m_currentRow[size_t(s.dataSet)] = s.rows[size_t(i)];
                    s.line = i + 1;
                    // Reserves the template height of one data row, so the header does not stay
                    // behind alone at the foot of a page.
                    place(*g.header, scope, s.source->data.height, false);
                }
                printRows(s, level + 1, i, j);
                if (g.footer) {
                    m_currentRow[size_t(s.dataSet)] = s.rows[size_t(j - 1)];
                    s.line = j;
                    place(*g.footer, scope);
                }
            };
            if (g.keepTogether)
                keepTogether(body);
            else
                body();
            i = j;
        }
    }

    // Prints a section with its headers, groups and footer for the rows it has now; a detail comes
    // here once per master row, so its state is set up from scratch. Without rows nothing prints,
    // not even the column header or footer.
    void printSection(Section& s)
    {
        std::vector<int> rows = s.master ? linkedRows(s) : allRows(s.dataSet);
        if (rows.empty())
            return;
        s.rows = std::move(rows);
        s.line = 0;
        s.active = true;
        s.headerShown = false;
        m_active.push_back(&s);
        int& current = m_currentRow[size_t(s.dataSet)];
        s.keys.assign(s.rows.size(), {});
        s.groupRange.assign(s.groups.size(), {0, 0});
        // Group values of all rows are worked out beforehand, because printRows must look ahead to
        // find where a group ends before it prints the header.
        for (size_t i = 0; i < s.rows.size() && !s.groups.empty(); ++i) {
            current = s.rows[i];
            for (const CompiledGroup& g : s.groups)
                s.keys[i].push_back(evaluate(g.condition, s.data.where + QStringLiteral("，分组条件")));
        }
        current = s.rows.front();
        if (s.columnHeader && s.columnHeader->source->printAtStart)
            place(*s.columnHeader, BandScope{}, s.source->data.height, false);
        // Set after the header is placed: if that placing starts a new page, startPage would
        // otherwise print the header and place() would print it again. With printAtStart off, the
        // header appears on the following pages only.
        s.headerShown = true;
        printRows(s, 0, 0, int(s.rows.size()));
        // Printing rows leaves the current row on one of them, so the footer sets it to the last
        // explicitly.
        current = s.rows.back();
        if (s.footer)
            place(*s.footer, BandScope{});
        m_active.pop_back();
        s.active = false;
        s.headerShown = false;
    }

    // Reads what a deferred text read where it was laid, with the page count now known.
    class FrozenContext : public EvaluationContext {
    public:
        FrozenContext(const Preparer& p, const Frozen& f) : m_p(p), m_f(f) {}
        FieldValue fieldValue(const FieldSlot& slot) const override { return m_p.valueAt(m_f.rows, slot); }
        QString fieldText(const FieldSlot& slot, const FieldValue& value) const override { return m_p.fieldText(slot, value); }
        FieldValue builtin(Builtin which) const override
        {
            if (which == Builtin::Page)
                return m_f.page;
            if (which == Builtin::Line)
                return m_f.line;
            // The total falls through to the Preparer, which has the final count by now; date and
            // time are fixed for the whole run.
            return m_p.builtin(which);
        }
        // Texts with aggregates are never deferred.
        void forEachRow(int, const std::function<void()>&) override { throw std::logic_error("aggregate in a deferred text"); }

    private:
        const Preparer& m_p;
        const Frozen& m_f;
    };

    // Has to run after m_knownTotal is set and before run() moves the pages out, since the stored
    // indexes point into m_output.
    void writeDeferred()
    {
        for (const Deferred& d : m_deferred) {
            FrozenContext context(*this, d.frozen);
            evaluateText(*d.frozen.object, d.frozen.where, context, m_output[d.page].items[d.item]);
        }
    }

    // Makes each layout start alike. The known total is kept on purpose: it is what the next
    // layout is run with.
    void resetState()
    {
        m_output.clear();
        m_pageRows.clear();
        m_deferred.clear();
        m_active.clear();
        m_currentRow.assign(m_sources.size(), -1);
        // The first row is current from the start, so titles and page headers outside any section
        // can show fields of it; an empty set gets -1 and reads as NULL.
        for (size_t i = 0; i < m_sources.size(); ++i)
            m_currentRow[i] = m_sources[i].set->recordCount() > 0 ? 0 : -1;
        m_scope = BandScope{};
    }

    void layOutAll()
    {
        resetState();
        for (size_t p = 0; p < m_pages.size(); ++p) {
            // The footer of the page before must be printed while m_page still points to its own
            // template page, which supplies its band and margins.
            if (p > 0)
                finishPage(false);
            m_page = &m_pages[p];
            m_titlePending = m_page->title.has_value();
            startPage();
            for (auto& s : m_page->sections)
                printSection(*s);
            // By now no section is active, so aggregates in the summary cover the whole data set.
            if (m_page->summary)
                place(*m_page->summary, BandScope{});
        }
        finishPage(true);
    }

    const FunctionRegistry& m_functions;
    QDateTime m_now;
    std::vector<Source> m_sources;
    QHash<QString, int> m_dataSetByName;
    QHash<QString, int> m_sectionByName;
    // Not owning: the sections belong to m_pages or to their master section.
    std::vector<Section*> m_sectionById;
    std::vector<CompiledPage> m_pages;
    bool m_needsPageCount = false;
    bool m_layoutNeedsPageCount = false;  // the page count decides what is shown or how high
    bool m_deferring = false;             // texts showing the page count are written in at the end
    std::vector<Deferred> m_deferred;
    // Stays 0 until a first layout has finished; headerPrints and builtin test for that.
    int m_knownTotal = 0;
    TextLayouter m_text;

    // Layout state
    std::vector<PreparedPage> m_output;
    std::vector<std::vector<std::pair<int, int>>> m_pageRows;  // per page: (section, row) printed
    std::vector<Section*> m_active;                             // sections printing, outermost first
    std::vector<int> m_currentRow;                              // per data set: visible row or -1
    const CompiledPage* m_page = nullptr;
    BandScope m_scope;
    double m_y = 0;
    double m_bottom = 0;
    bool m_content = false;  // something besides headers is on the current page
    qint64 m_aggregateRows = 0;  // rows read by aggregates so far, over both passes
    bool m_titlePending = false;
};

} // namespace

PrepareResult prepareReport(const Template& tmpl, const QList<NamedDataSet>& dataSets,
                            const FunctionRegistry& functions, const QDateTime& now)
{
    PrepareResult result;
    for (const NamedDataSet& d : dataSets) {
        // The Preparer follows these pointers without testing them, so a null one is turned into a
        // message before it is built.
        if (!d.set) {
            result.error = QStringLiteral("缺少数据集“%1”").arg(d.name);
            return result;
        }
    }
    try {
        Preparer preparer(dataSets, functions, now);
        result.report = preparer.run(tmpl);
    } catch (const PrepareFailure& f) {
        result.error = f.message;
    } catch (const std::exception& e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

} // namespace report
