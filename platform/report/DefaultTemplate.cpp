/*
 * Turns a DefaultTemplateSpec into a one-page report template. Builder first chooses the
 * orientation, then fixes the page width and the column edges; the bands are built after that
 * because each of them places its objects by these shared values. Texts from the spec that must
 * print as they are pass through literal, while values become bracketed expressions made with
 * fieldRef. The totals refer to the line band by its name, so the band and the sums have to use
 * the same constant.
 */
#include "platform/report/DefaultTemplate.h"

#include <algorithm>
#include <cmath>

namespace report {
namespace {

// Column widths come as grid pixels at 96 to the inch; 80 pixels are about 21.2 mm.
constexpr double MmPerPixel = 25.4 / 96;
constexpr double NumberColumnWidth = 10;
constexpr double HeaderCellHeight = 6;
constexpr double TableRowHeight = 6.5;
constexpr double TableHeaderHeight = 7;
constexpr int HeaderFieldsPerRow = 3;
// A name of its own keeps the blank rows out of the sums, which name the Lines band.
const char* const BlankRowsBand = "BlankRows";

// An opening bracket starts an expression in a report text, so it is doubled to print as itself:
// "a[b" becomes "a[[b".
QString literal(const QString& text)
{
    QString out = text;
    return out.replace(u'[', QLatin1String("[["));
}

// The field name goes in quotes and a quote inside it is doubled, so names with spaces or signs
// stay one name: 从表 and je give 从表."je".
QString fieldRef(const QString& dataSet, const QString& field)
{
    QString quoted = field;
    quoted.replace(u'"', QLatin1String("\"\""));
    return dataSet + QLatin1String(".\"") + quoted + u'"';
}

// 2 gives "#,##0.00" and 0 gives "#,##0". A negative count gives no picture, which leaves the
// format to the data set.
QString picture(int decimals)
{
    if (decimals < 0)
        return {};
    return decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0');
}

ReportObject textObject(const QRectF& rect, const QString& text, double size = 9, bool bold = false, HAlign align = HAlign::Left)
{
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.rect = rect;
    o.text = text;
    o.font.size = size;
    o.font.bold = bold;
    o.hAlign = align;
    return o;
}

ReportObject cell(const QRectF& rect, const QString& text, HAlign align, bool bold = false)
{
    ReportObject o = textObject(rect, text, 9, bold, align);
    o.borders.left = o.borders.top = o.borders.right = o.borders.bottom = true;
    return o;
}

// The rectangle holds the two end points, so a level line has height 0.
ReportObject line(QPointF from, QPointF to, double width = 0.2)
{
    ReportObject o;
    o.kind = ObjectKind::Line;
    o.rect = QRectF(from, to);
    o.lineWidth = width;
    return o;
}

// source points into the spec's column list, so the spec must outlive the Builder and stay
// unchanged meanwhile.
struct Column {
    double left;
    double width;
    const ColumnDescription* source;  // null for the line number column
};

class Builder {
public:
    explicit Builder(const DefaultTemplateSpec& spec) : m_spec(spec) {}

    Template build()
    {
        PageTemplate page;
        page.setup.marginLeft = page.setup.marginRight = 15;
        page.setup.marginTop = page.setup.marginBottom = 12;
        const bool numbered = !m_spec.lineNumberCaption.isEmpty();
        // The width the columns would take at their grid size, with 10 pixels as the least for
        // each. A tenth too much is still squeezed into portrait: with 180 mm to print on the
        // limit is 198 mm, so a number column and eight columns of 80 pixels (179.3 mm) fit, and
        // nine (200.5 mm) turn the page.
        double natural = numbered ? NumberColumnWidth : 0;
        for (const ColumnDescription& c : m_spec.lineColumns)
            natural += std::max(c.width, 10) * MmPerPixel;
        if (natural > page.setup.printableWidth() * 1.1)
            page.setup.orientation = Orientation::Landscape;
        // Read after the orientation is settled, since turning the page changes it. layColumns
        // must then run before any band of the table is built, as those walk m_columns.
        m_width = page.setup.printableWidth();
        layColumns(numbered);

        page.pageHeader = headerBand();
        if (hasTable()) {
            DataSection lines;
            lines.dataSet = m_spec.lineDataSet;
            lines.data = rowBand(DefaultLinesBand, false);
            lines.columnHeader = columnHeaderBand();
            page.sections.append(lines);
            if (!m_spec.blankRowDataSet.isEmpty()) {
                // The blank rows go on with the table: its titles head only the pages they
                // continue onto.
                DataSection blank;
                blank.dataSet = m_spec.blankRowDataSet;
                blank.data = rowBand(BlankRowsBand, true);
                blank.columnHeader = columnHeaderBand();
                blank.columnHeader->printAtStart = false;
                page.sections.append(blank);
            }
        }
        page.reportSummary = summaryBand();
        // The totals close the table: they take its last row along rather than stand alone.
        page.reportSummary->keepWithData = hasTable();
        if (!m_spec.pageNumberText.isEmpty()) {
            Band footer;
            footer.kind = BandKind::PageFooter;
            footer.height = 7;
            ReportObject number = textObject(QRectF(0, 1, m_width, 5), m_spec.pageNumberText, 8, false, HAlign::Center);
            number.color = QColor(0x55, 0x55, 0x55);
            footer.objects.append(number);
            page.pageFooter = footer;
        }
        Template t;
        t.name = m_spec.name;
        t.pages.append(page);
        return t;
    }

private:
    bool hasTable() const { return !m_spec.lineDataSet.isEmpty() && !m_spec.lineColumns.isEmpty(); }

    static double x0(bool numbered) { return numbered ? NumberColumnWidth : 0; }

    // Shares the page width among the columns in proportion to their pixel widths. With 180 mm, a
    // number column and widths 80 and 160, the room is 170 mm: the first column ends at 10 + 56.7
    // = 66.7 and the second at 180.
    void layColumns(bool numbered)
    {
        double natural = 0;
        for (const ColumnDescription& c : m_spec.lineColumns)
            natural += std::max(c.width, 10);
        const double room = m_width - (numbered ? NumberColumnWidth : 0);
        double x = 0;
        if (numbered) {
            m_columns.push_back(Column{0, NumberColumnWidth, nullptr});
            x = NumberColumnWidth;
        }
        // Edges on tenths of a millimetre; the last column ends exactly at the right margin.
        double share = 0;
        for (const ColumnDescription& c : m_spec.lineColumns) {
            share += natural > 0 ? room * std::max(c.width, 10) / natural : 0;
            const double right = &c == &m_spec.lineColumns.back() ? m_width : x0(numbered) + std::round(share * 10) / 10;
            m_columns.push_back(Column{x, right - x, &c});
            x = right;
        }
    }

    Band headerBand()
    {
        Band b;
        b.kind = BandKind::PageHeader;
        // y runs down the band; a part whose text is empty takes no height, and what follows moves
        // up.
        double y = 0;
        if (!m_spec.companyName.isEmpty()) {
            // The company name and details are not passed through literal because they may hold
            // expressions.
            b.objects.append(textObject(QRectF(0, y, m_width, 8), m_spec.companyName, 15, true, HAlign::Center));
            y += 8.5;
        }
        if (!m_spec.companyDetails.isEmpty()) {
            b.objects.append(textObject(QRectF(0, y, m_width, 5), m_spec.companyDetails, 8, false, HAlign::Center));
            y += 6;
        }
        if (!m_spec.title.isEmpty()) {
            b.objects.append(textObject(QRectF(0, y, m_width, 8), literal(m_spec.title), 14, true, HAlign::Center));
            // A double rule under the title, about as wide as the title itself.
            const double half = std::round(std::min(m_width / 2, 2.8 * double(m_spec.title.size()) + 6) * 10) / 10;
            const double mid = m_width / 2;
            b.objects.append(line(QPointF(mid - half, y + 8.3), QPointF(mid + half, y + 8.3), 0.3));
            b.objects.append(line(QPointF(mid - half, y + 9.0), QPointF(mid + half, y + 9.0), 0.3));
            y += 11;
        }
        // Rounded down to a tenth so that three cells never exceed the page width.
        const double cellWidth = std::floor(m_width / HeaderFieldsPerRow * 10) / 10;
        int index = 0;
        for (const ColumnDescription& f : m_spec.headerFields) {
            const int row = index / HeaderFieldsPerRow, column = index % HeaderFieldsPerRow;
            // The last field (a remark, a list of conditions) takes the rest of its row and
            // wraps: below it the band grows rather than the text being cut.
            const bool last = index + 1 == m_spec.headerFields.size();
            // Of five fields the last has index 4, so it stands in row 1, column 1; with cells of
            // 60 mm on 180 mm it gets the remaining 120.
            const double width = last ? m_width - column * cellWidth : cellWidth;
            ReportObject o = textObject(QRectF(column * cellWidth, y + row * HeaderCellHeight, width, HeaderCellHeight),
                                        literal(f.caption) + QStringLiteral("：[") + fieldRef(m_spec.headerDataSet, f.field) + u']');
            o.displayFormat = picture(f.decimals);
            if (last) {
                o.wordWrap = true;
                o.stretch = Stretch::Grow;
            }
            b.objects.append(o);
            ++index;
        }
        // Rows rounded up: five fields take two rows, no fields take none.
        y += HeaderCellHeight * ((index + HeaderFieldsPerRow - 1) / HeaderFieldsPerRow);
        b.height = y + 2;
        return b;
    }

    Band columnHeaderBand()
    {
        Band b;
        b.kind = BandKind::ColumnHeader;
        b.height = TableHeaderHeight;
        for (const Column& c : m_columns) {
            ReportObject o = cell(QRectF(c.left, 0, c.width, TableHeaderHeight),
                                  literal(c.source ? c.source->caption : m_spec.lineNumberCaption), HAlign::Center, true);
            o.fill = QColor(0xf0, 0xf0, 0xf0);
            o.stretch = Stretch::Fill;
            o.wordWrap = true;
            b.objects.append(o);
        }
        return b;
    }

    Band rowBand(const char* name, bool blank)
    {
        Band b;
        b.kind = BandKind::Data;
        b.name = QLatin1String(name);
        b.height = TableRowHeight;
        for (const Column& c : m_columns) {
            // The number column prints the running line number, or on blank rows the number field
            // when the spec names one. The other cells of a blank row stay empty but keep their
            // borders.
            QString text;
            if (!c.source)
                text = blank ? (m_spec.blankRowNumberField.isEmpty() ? QString() : u'[' + fieldRef(m_spec.blankRowDataSet, m_spec.blankRowNumberField) + u']')
                             : QStringLiteral("[LINE]");
            else if (!blank)
                text = u'[' + fieldRef(m_spec.lineDataSet, c.source->field) + u']';
            ReportObject o = cell(QRectF(c.left, 0, c.width, TableRowHeight), text, c.source ? c.source->alignment : HAlign::Center);
            if (c.source)
                o.displayFormat = picture(c.source->decimals);
            o.stretch = Stretch::Fill;
            o.wordWrap = true;
            b.objects.append(o);
        }
        return b;
    }

    // Only columns marked as summed count; a plain line column with the same name gives null, and
    // the amount is then read from the header.
    const ColumnDescription* summedColumn(const QString& field) const
    {
        for (const ColumnDescription& c : m_spec.lineColumns)
            if (c.sum && c.field.compare(field, Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    QString sumOf(const ColumnDescription& c) const
    {
        return QStringLiteral("SUM(%1, %2)").arg(fieldRef(m_spec.lineDataSet, c.field), QLatin1String(DefaultLinesBand));
    }

    Band summaryBand()
    {
        Band b;
        b.kind = BandKind::ReportSummary;
        double y = 0;
        if (hasTable()) {
            // The cells left of the first summed column merge into one caption cell. When that
            // column starts at the left edge there is no room for a caption, and it is left out.
            auto firstSum = std::find_if(m_columns.begin(), m_columns.end(), [](const Column& c) { return c.source && c.source->sum; });
            if (firstSum != m_columns.end()) {
                const double captionWidth = firstSum->left;
                if (captionWidth > 0)
                    b.objects.append(cell(QRectF(0, y, captionWidth, TableHeaderHeight), literal(m_spec.totalCaption), HAlign::Center, true));
                // From there on each column gets a cell, empty when it has no sum, so the frame
                // runs on to the right margin.
                for (auto c = firstSum; c != m_columns.end(); ++c) {
                    const QString text = c->source && c->source->sum ? u'[' + sumOf(*c->source) + u']' : QString();
                    ReportObject o = cell(QRectF(c->left, y, c->width, TableHeaderHeight), text, c->source ? c->source->alignment : HAlign::Center, true);
                    if (c->source)
                        o.displayFormat = picture(c->source->decimals);
                    b.objects.append(o);
                }
                y += TableHeaderHeight;
            }
        }
        if (!m_spec.amountInWordsFunction.isEmpty() && !m_spec.amountField.isEmpty()) {
            // The table's own total is preferred, so the words agree with the figure in the total
            // row.
            const ColumnDescription* summed = hasTable() ? summedColumn(m_spec.amountField) : nullptr;
            const QString amount = summed ? sumOf(*summed) : fieldRef(m_spec.headerDataSet, m_spec.amountField);
            ReportObject o = cell(QRectF(0, y, m_width, TableHeaderHeight),
                                  literal(m_spec.amountInWordsCaption) + QStringLiteral("[%1(%2)]").arg(m_spec.amountInWordsFunction, amount),
                                  HAlign::Left, true);
            // Under a total row that row's bottom border already draws this edge.
            o.borders.top = y == 0;
            b.objects.append(o);
            y += TableHeaderHeight;
        }
        if (!m_spec.signatures.isEmpty()) {
            y += 5;
            // With 180 mm and four signatures a slot is 45 mm. A label of four characters with its
            // colon takes 3.6 * 4 + 2 = 16.4 mm, and the line runs from there to 5 mm before the
            // next slot. A long label stops at 60 percent of the slot, which leaves part of it for
            // the line.
            const double slot = std::floor(m_width / double(m_spec.signatures.size()) * 10) / 10;
            for (int i = 0; i < m_spec.signatures.size(); ++i) {
                const QString label = literal(m_spec.signatures[i]) + QStringLiteral("：");
                const double labelWidth = std::round(std::min(slot * 0.6, 3.6 * double(label.size()) + 2) * 10) / 10;
                b.objects.append(textObject(QRectF(i * slot, y, labelWidth, 7), label));
                b.objects.append(line(QPointF(i * slot + labelWidth, y + 5.5), QPointF((i + 1) * slot - 5, y + 5.5)));
            }
            y += 7;
        }
        // Keeps the band at least 1 mm high when it has neither totals, words nor signatures.
        b.height = std::max(y, 1.0);
        return b;
    }

    const DefaultTemplateSpec& m_spec;
    double m_width = 0;
    std::vector<Column> m_columns;
};

} // namespace

// The Builder lives only for this call, so its references into the spec do not outlast it.
Template makeDefaultTemplate(const DefaultTemplateSpec& spec) { return Builder(spec).build(); }

} // namespace report
