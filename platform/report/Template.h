#pragma once
// The layout model of a report template. All lengths are millimetres; object positions are
// relative to their band, band contents span the page's printable width.
//
// A page lays out, in this order: the report title (first page only), the page header (top of
// every page), its data sections one after the other, and the report summary; the page footer
// sits at the bottom of every page. A data section prints its data band once per row of a
// named data set, with an optional column header (repeated at the top of each new page while
// the section runs), group headers and footers on expressions, nested detail sections after
// each row, and a footer after the last row.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace report {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// How an object's height follows its content: None keeps the designed height; Grow makes a
// text as tall as its wrapped lines need (never shorter than designed); Fill grows like Grow
// and then reaches down to the band's final bottom, so that the cells of one table row share
// one height.
enum class Stretch { None, Grow, Fill };

enum class ObjectKind { Text, Line, Rectangle, Picture };

struct FontSpec {
    QString family = QStringLiteral("Noto Sans CJK SC");
    double size = 9;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec&) const = default;
};

struct Borders {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;  // mm
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const Borders&) const = default;
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rect;           // mm within the band; a line runs from topLeft to bottomRight
    QString visibleIf;     // expression; empty: always shown
    Stretch stretch = Stretch::None;

    // Text
    QString text;          // with [expressions]
    FontSpec font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Center;
    bool wordWrap = false;
    QString displayFormat; // number picture ("#,##0.00") or date picture ("yyyy-mm-dd")

    // Text and rectangle
    Borders borders;
    QColor fill;           // invalid: no fill

    // Line and rectangle
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;

    // Picture: embedded image data, or an expression giving the image bytes (a binary field)
    QByteArray imageData;
    QString imageSource;
    bool keepAspect = true;

    bool operator==(const ReportObject&) const = default;
};

enum class BandKind { ReportTitle, PageHeader, ColumnHeader, Data, GroupHeader, GroupFooter, Footer, PageFooter, ReportSummary };

struct Band {
    BandKind kind = BandKind::Data;
    QString name;             // data bands: what aggregates name
    double height = 10;
    QString visibleIf;        // expression; empty: always printed
    bool printOnFirstPage = true;  // page header and footer
    bool printOnLastPage = true;   // page header and footer
    // Column header: printed where its section starts; false prints it only on the pages the
    // section continues onto (a section that goes on with the table of the one before it).
    bool printAtStart = true;
    // Report summary and data-band footer: never alone at the top of a page; when it does not
    // fit under the last row before it, that row moves to the next page with it.
    bool keepWithData = false;
    QList<ReportObject> objects;
    bool operator==(const Band&) const = default;
};

struct Group {
    QString condition;        // a new group starts where the value changes
    std::optional<Band> header;
    std::optional<Band> footer;
    bool keepTogether = false;  // start on a new page rather than split, when it fits on one
    bool operator==(const Group&) const = default;
};

struct LinkField {
    QString detailField;
    QString masterField;
    bool operator==(const LinkField&) const = default;
};

struct DataSection {
    Band data;                  // kind Data; printed once per row
    QString dataSet;
    // A nested section prints, for each row of its master, the rows whose detail fields equal
    // the master's fields; without links it prints all its rows under every master row.
    QList<LinkField> links;
    bool keepTogether = false;  // a row and its details stay on one page when they fit on one
    std::optional<Band> columnHeader;
    std::optional<Band> footer;
    QList<Group> groups;        // outermost first
    QList<DataSection> details;
    // Defined where the type is complete: QList compares only element types known comparable.
    bool operator==(const DataSection& other) const;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    QSizeF paper{210, 297};     // portrait width and height, mm
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;

    QSizeF size() const { return orientation == Orientation::Portrait ? paper : paper.transposed(); }
    double printableWidth() const { return size().width() - marginLeft - marginRight; }
    double printableHeight() const { return size().height() - marginTop - marginBottom; }
    bool operator==(const PageSetup&) const = default;
};

struct PageTemplate {
    QString name;
    PageSetup setup;
    std::optional<Band> reportTitle;
    std::optional<Band> pageHeader;
    std::optional<Band> pageFooter;
    std::optional<Band> reportSummary;
    QList<DataSection> sections;
    bool operator==(const PageTemplate&) const = default;
};

struct Template {
    QString name;
    QList<PageTemplate> pages;
    bool operator==(const Template&) const = default;
};

} // namespace report
