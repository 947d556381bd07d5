#include "client/documents/StarterTemplates.h"

#include "common/QvClasses.h"
#include "platform/report/TemplateXml.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace {

// The header fields a printed document shows, in the order it shows them; a kind prints those
// its header preset shows. Approval, settlement and entry bookkeeping stay off the paper.
const char* const PrintedHeaderFields[] = {
    "DJBH", "YWRQ", "WLDW", "JSR", "DDH", "DFLXR", "DFDH", "DFDZ", "CYDW", "CYR", "CYDH", "YDHM",
    "SSJE", "SFJE", "DZJE", "JMJE", "DJJE", "CKSM", "RKSM", "PDSM", "BZ",
};

// Where the amount in capitals comes from, first match: the money received or paid of a
// settlement, the lines' amount, the amount of a document without lines. Warehouse documents
// carry no money and get no such line.
const char* const AmountFields[] = {"SSJE", "SFJE", "JE", "DJJE"};

// Grid widths in pixels for the template's proportions: the presets give every column the same.
struct FieldWidth {
    const char* field;
    int width;
};
const FieldWidth Widths[] = {
    {"SPMC", 150}, {"XHGG", 100}, {"DW", 45}, {"FX", 45}, {"BZ", 110}, {"XSDH", 120}, {"CGDH", 120}, {"DJLX2", 90},
};
constexpr int TextWidth = 90;
constexpr int NumberWidth = 70;

bool isField(const TColInfo_qv& col, const char* field)
{
    return col.DbZdm.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

// The column a print form offers under a caption: any preset column not always hidden.
const TColInfo_qv* printedColumn(const TCols_qv& cols, const char* field)
{
    for (const TColInfo_qv& col : cols.ColInfos)
        if (isField(col, field) && col.XSFS != lxsBiYin)
            return &col;
    return nullptr;
}

QList<report::ColumnDescription> headerFields(const TDanJuKindInfo& kind, const TCols_qv& header)
{
    QList<report::ColumnDescription> fields;
    for (const char* field : PrintedHeaderFields) {
        // With lines, the document's amount is their total, printed under them.
        if (kind.HasLines() && qstrcmp(field, "DJJE") == 0)
            continue;
        if (const TColInfo_qv* col = printedColumn(header, field))
            fields << StarterColumn(*col);
    }
    return fields;
}

// Every shown line column but the line number, which the template counts itself (an assembly
// numbers its in and out lines apart): texts first, then numbers, the remark last. Amounts and
// quantities are totalled, unit prices not; an assembly's quantities run both ways, so there
// nothing is.
QList<report::ColumnDescription> lineColumns(const TDanJuKindInfo& kind, const TCols_qv& lines)
{
    QList<report::ColumnDescription> texts, numbers, remark;
    for (const TColInfo_qv& col : lines.ColInfos) {
        if (col.XSFS == lxsBiYin || isField(col, "XH"))
            continue;
        report::ColumnDescription c = StarterColumn(col);
        if (isField(col, "BZ")) {
            remark << c;
        } else if (col.Sjlx == sjlxXs) {
            c.sum = !isField(col, "DJ") && kind.Kind != TDanJuKind::SangPinCaiZhuangDan;
            numbers << c;
        } else {
            texts << c;
        }
    }
    return texts + numbers + remark;
}

QString amountCaption(const TDanJuKindInfo& kind, const TCols_qv& header, const TCols_qv& lines)
{
    for (const char* field : AmountFields) {
        if (kind.HasLines())
            if (const TColInfo_qv* col = printedColumn(lines, field))
                return col->CxXsm;
        if (const TColInfo_qv* col = printedColumn(header, field))
            return col->CxXsm;
    }
    return {};
}

}  // namespace

QString StarterCompanyName()
{
    return QStringLiteral("[系统设置.公司名称]");
}

QString StarterCompanyDetails()
{
    // Parts the settings leave empty are left out.
    return QStringLiteral("[IIF(系统设置.公司地址 <> '', '地址：' + 系统设置.公司地址, '')]"
                          "[IIF(系统设置.电话 <> '', '　电话：' + 系统设置.电话, '')]"
                          "[IIF(系统设置.传真 <> '', '　传真：' + 系统设置.传真, '')]");
}

const TColPreset& ColPresetOf(TLbzdSetProcedure preset)
{
    const auto presets = ColPresets();
    const auto found = std::find_if(presets.begin(), presets.end(), [&](const TColPreset& p) { return p.Procedure == preset; });
    if (found == presets.end())
        throw std::logic_error("a column preset outside the preset table");
    return *found;
}

TCols_qv StarterColumns(TLbzdSetProcedure preset)
{
    TCols_qv cols;
    ApplyColPreset(cols, ColPresetOf(preset), TXtszInfo{});
    return cols;
}

report::ColumnDescription StarterColumn(const TColInfo_qv& col)
{
    report::ColumnDescription c;
    c.field = col.CxXsm;
    c.caption = col.CxXsm;
    const bool number = col.Sjlx == sjlxXs;
    c.width = number ? NumberWidth : TextWidth;
    for (const FieldWidth& w : Widths)
        if (isField(col, w.field))
            c.width = w.width;
    c.alignment = number ? report::HAlign::Right : c.width < 60 ? report::HAlign::Center : report::HAlign::Left;
    c.decimals = number ? col.XSWS : -1;
    return c;
}

report::DefaultTemplateSpec DanJuStarterSpec(const TDanJuKindInfo& kind)
{
    const TCols_qv header = StarterColumns(kind.ZbzdSetPro);
    const TCols_qv lines = kind.HasLines() ? StarterColumns(kind.CbzdSetPro) : TCols_qv{};

    report::DefaultTemplateSpec spec;
    spec.name = kind.KindName();
    spec.title = kind.KindName();
    spec.companyName = StarterCompanyName();
    spec.companyDetails = StarterCompanyDetails();
    spec.headerDataSet = QStringLiteral("主表");
    spec.headerFields = headerFields(kind, header);
    if (kind.HasLines()) {
        spec.lineDataSet = QStringLiteral("从表");
        spec.lineColumns = lineColumns(kind, lines);
        spec.lineNumberCaption = QStringLiteral("序号");
        spec.blankRowDataSet = QStringLiteral("空行");
        spec.blankRowNumberField = QStringLiteral("序号");
    }
    spec.amountField = amountCaption(kind, header, lines);
    if (!spec.amountField.isEmpty())
        spec.amountInWordsFunction = QStringLiteral("f数字转大写金额");
    // Goods handed to or taken from a partner are signed for by the partner's side too.
    const bool goodsWithPartner = printedColumn(header, "WLDW") && printedColumn(lines, "SPMC");
    spec.signatures = {QStringLiteral("制单人"), QStringLiteral("审核人"), QStringLiteral("经手人")};
    if (goodsWithPartner)
        spec.signatures << QStringLiteral("签收人");
    return spec;
}

QList<TStarterTemplate> DanJuStarterTemplates()
{
    QList<TStarterTemplate> templates;
    for (const TDanJuKindInfo& kind : DanJuKinds())
        templates.append({{QString::fromLatin1(kind.MuBanLeiXin), kind.KindName()}, report::makeDefaultTemplate(DanJuStarterSpec(kind))});
    return templates;
}

QMap<QString, QByteArray> StarterTemplateFiles(const QList<TStarterTemplate>& templates)
{
    QMap<QString, QByteArray> files;
    QList<TStarterTemplateEntry> entries;
    for (const TStarterTemplate& t : templates) {
        entries << t.Entry;
        files.insert(t.Entry.FileName(), report::writeTemplate(t.Layout));
    }
    files.insert(QString::fromLatin1(StarterTemplateListName), WriteStarterTemplateList(entries));
    return files;
}
