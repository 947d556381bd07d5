/*
 * Collects cells as ready-made BIFF8 records in memory and writes them out as one .xls file. Each
 * write call on a Sheet ends in appendCell(), which adds a record to m_cells and widens the used
 * range; texts go to the SharedStrings table that the sheets of a workbook have in common, and
 * cells hold indexes into it. save() first sorts the sheets, then builds the global records, sets
 * the stream position of each sheet in them, and passes the lot to writeCompoundFile(). The sizes
 * computed beforehand must match the bytes written later.
 */
#include "platform/xls/WorkbookWriter.h"

#include "platform/xls/BiffRecords.h"
#include "platform/xls/CompoundFile.h"
#include "platform/xls/SharedStrings.h"

#include <QSaveFile>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace xls {

using namespace detail;

namespace {

// Cell formats (XF records). Every workbook starts with 15 style formats and the default cell
// format (index 15); ours follow it.
constexpr quint16 StyleFormatCount = 15;
constexpr quint16 GeneralStyle = 15;
constexpr quint16 DateStyle = 16;
constexpr quint16 DateTimeStyle = 17;
// These indexes follow the order of CellFormatNumberFormats, whose entry i becomes format 15 + i:
// two decimals make 18 + 2 = 20, entry 5, number format 2. A new entry in the middle of the table
// shifts the ones after it.
constexpr quint16 FirstDecimalsStyle = 18; // 0 to 4 decimals: 18 to 22

constexpr int MaxDecimals = 4;

// Number formats of our own (custom formats are numbered from 164) and the built-in ones used.
struct NumberFormat {
    quint16 index;
    const char* code;
};
constexpr NumberFormat CustomFormats[] = {
    {164, "yyyy-mm-dd"}, {165, "yyyy-mm-dd hh:mm:ss"}, {166, "0.0"}, {167, "0.000"}, {168, "0.0000"},
};
constexpr quint16 GeneralFormat = 0;
// The number format of each cell format from index 15 on.
constexpr quint16 CellFormatNumberFormats[] = {GeneralFormat, 164, 165, 1, 166, 2, 167, 168};

constexpr int FontRecordCount = 5; // font index 4 does not exist, so five records give 0-3 and 5

// Serial day number of the 1900 date system (1 is 1 January 1900). The system counts a
// 29 February 1900 that never was, so dates from 1 March 1900 on are days since 30 December 1899
// and earlier ones one less. Empty for dates it cannot hold.
std::optional<double> daySerial(const QDate& date)
{
    static const QDate epoch(1899, 12, 30);
    // 1 March 1900 is 61 days on and stays 61; 28 February is 60 and becomes 59, so serial 60 is
    // not produced. 1 January 1900 gives 2 - 1 = 1, and 31 December 1899 gives 0, which is
    // refused.
    qint64 days = epoch.daysTo(date);
    if (days < 61) {
        days -= 1;
        if (days < 1)
            return std::nullopt;
    }
    if (date > QDate(9999, 12, 31))
        return std::nullopt;
    return double(days);
}

// The compact RK form of a number, when it holds the value exactly.
std::optional<quint32> rkValue(double value)
{
    // An RK number keeps 30 bits of payload above two flag bits, hence the range from -2^29 to
    // 2^29 - 1 for a signed integer. Flag 2 marks an integer: 5 is stored as 5 * 4 + 2 = 22.
    constexpr double Limit = double(1 << 29);
    if (value == std::floor(value) && value >= -Limit && value < Limit)
        return (quint32(qint32(value)) << 2) | 2u;
    const double hundredths = value * 100;
    // Flag 1 adds a division by 100 on reading: 12.5 becomes 1250, stored as 1250 * 4 + 3 = 5003.
    // Dividing back and comparing turns down values whose product was merely rounded to a whole
    // number.
    if (hundredths == std::floor(hundredths) && hundredths >= -Limit && hundredths < Limit
        && double(qint32(hundredths)) / 100 == value)
        return (quint32(qint32(hundredths)) << 2) | 3u;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // What is left may be a double whose low 34 bits are zero; its upper 32 bits then end in two
    // zero flag bits. 0.125 is 0x3FC0000000000000 and is stored as 0x3FC00000.
    if ((bits & 0x3FFFFFFFFull) == 0)
        return quint32(bits >> 32);
    return std::nullopt;
}

QString sheetNameError(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("A worksheet name may not be empty");
    if (name.size() > 31)
        return QStringLiteral("The worksheet name \"%1\" is longer than 31 characters").arg(name);
    for (QChar c : name)
        if (QStringLiteral(":\\/?*[]").contains(c))
            return QStringLiteral("The worksheet name \"%1\" contains \"%2\", which Excel does not allow")
                .arg(name, c);
    if (name.startsWith(u'\'') || name.endsWith(u'\''))
        return QStringLiteral("The worksheet name \"%1\" starts or ends with an apostrophe").arg(name);
    return {};
}

void bofRecord(RecordWriter& w, quint16 substreamType)
{
    w.begin(RecordType::Bof);
    w.u16(0x0600);         // BIFF8
    w.u16(substreamType);  // 0x0005 workbook globals, 0x0010 worksheet
    w.u16(0x0DBB);         // build
    w.u16(0x07CC);         // year
    w.u32(0);              // file history flags
    w.u32(0x00000006);     // lowest BIFF version that reads every record
    w.end();
}

void styleFormatRecord(RecordWriter& w, quint16 font, quint8 ignoredAttributes)
{
    w.begin(RecordType::ExtendedFormat);
    w.u16(font);
    w.u16(GeneralFormat);
    w.u16(0xFFF5);                 // locked, style format, no parent
    w.u8(0x20);                    // general, bottom-aligned
    w.u8(0);
    w.u8(0);
    w.u8(ignoredAttributes);
    w.u32(0);                      // no borders
    w.u32(0);
    w.u16(0x20C0);                 // default pattern colours
    w.end();
}

void cellFormatRecord(RecordWriter& w, quint16 numberFormat)
{
    w.begin(RecordType::ExtendedFormat);
    w.u16(0);
    w.u16(numberFormat);
    w.u16(0x0001);                                  // locked, cell format, parent style 0
    w.u8(0x20);
    w.u8(0);
    w.u8(0);
    w.u8(numberFormat == GeneralFormat ? 0 : 0x04); // its own number format
    w.u32(0);
    w.u32(0);
    w.u16(0x20C0);
    w.end();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sheet

Sheet::Sheet(const QString& name, SharedStrings& strings) : m_name(name), m_strings(strings) {}

Sheet::~Sheet() = default;

void Sheet::setColumnWidth(int column, double characters)
{
    if (column < 0 || column >= MaxColumns)
        throw Error(QStringLiteral("Column %1 lies outside a worksheet of %2 columns")
                        .arg(column).arg(MaxColumns));
    // Stored in 1/256 of a character: 10 becomes 2560. The upper bound of 255 gives 65280, which
    // still fits 16 bits.
    m_widths[column] = quint16(std::lround(std::clamp(characters, 0.0, 255.0) * 256));
}

void Sheet::writeText(int row, int column, const QString& text)
{
    // An empty text makes an empty cell, as a spreadsheet stores it: no shared string.
    if (text.isEmpty()) {
        writeBlank(row, column);
        return;
    }
    // appendCell() checks too, but by then the text would be in the shared table; checking here
    // keeps a refused cell from adding a string.
    checkCell(row, column);
    QString cell = text;
    if (cell.size() > MaxTextLength) {
        cell.truncate(MaxTextLength);
        // The cut may fall inside a surrogate pair; the half left at the end is dropped, which
        // makes the text one unit shorter than MaxTextLength.
        if (cell.back().isHighSurrogate())
            cell.chop(1);
    }
    char index[4];
    qToLittleEndian<quint32>(m_strings.add(cell), index);
    appendCell(RecordType::LabelSst, row, column, GeneralStyle, index, 4);
    ++m_textCells;
}

void Sheet::writeNumber(int row, int column, double value)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Cell (%1, %2): a worksheet cannot hold the number %3")
                        .arg(row).arg(column).arg(value));
    writeRk(row, column, GeneralStyle, value);
}

void Sheet::writeCurrency(int row, int column, Currency value, int decimals)
{
    // The decimals choose just how the number is shown: 2 gives style 20, and 7 is clamped to 4
    // and gives 22. The stored value is not rounded to them.
    writeRk(row, column, quint16(FirstDecimalsStyle + std::clamp(decimals, 0, MaxDecimals)),
            value.toDouble());
}

void Sheet::writeDate(int row, int column, const QDate& date)
{
    if (!date.isValid()) {
        writeBlank(row, column);
        return;
    }
    if (const auto serial = daySerial(date))
        writeRk(row, column, DateStyle, *serial);
    else
        writeText(row, column, date.toString(QStringLiteral("yyyy-MM-dd")));
}

void Sheet::writeDateTime(int row, int column, const QDateTime& dateTime)
{
    if (!dateTime.isValid()) {
        writeBlank(row, column);
        return;
    }
    // The time is the fraction of the day, so noon on 1 January 1900 is 1 + 43200000 / 86400000 =
    // 1.5. The clock time is taken as dateTime shows it, without a change of time zone.
    if (const auto serial = daySerial(dateTime.date()))
        writeRk(row, column, DateTimeStyle,
                *serial + dateTime.time().msecsSinceStartOfDay() / 86400000.0);
    else
        writeText(row, column, dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

void Sheet::checkCell(int row, int column)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        throw Error(QStringLiteral("Cell (%1, %2) lies outside a worksheet of %3 rows and %4 columns")
                        .arg(row).arg(column).arg(MaxRows).arg(MaxColumns));
}

// An empty cell that still replaces what an earlier write put there.
void Sheet::writeBlank(int row, int column)
{
    appendCell(RecordType::Blank, row, column, GeneralStyle, nullptr, 0);
}

void Sheet::writeRk(int row, int column, quint16 style, double value)
{
    char bytes[8];
    if (const auto rk = rkValue(value)) {
        qToLittleEndian<quint32>(*rk, bytes);
        appendCell(RecordType::Rk, row, column, style, bytes, 4);
    } else {
        qToLittleEndian<double>(value, bytes);
        appendCell(RecordType::Number, row, column, style, bytes, 8);
    }
}

// Writes the row at byte 4, the column at 6, the style at 8 and the value from 10 on; putInOrder()
// reads rows and columns back from these places. valueSize may be at most 8, the room left in the
// buffer.
void Sheet::appendCell(quint16 type, int row, int column, quint16 style, const char* value,
                       int valueSize)
{
    checkCell(row, column);
    char record[RecordHeaderSize + 6 + 8];
    qToLittleEndian<quint16>(type, record);
    qToLittleEndian<quint16>(quint16(6 + valueSize), record + 2);
    qToLittleEndian<quint16>(quint16(row), record + 4);
    qToLittleEndian<quint16>(quint16(column), record + 6);
    qToLittleEndian<quint16>(style, record + 8);
    if (valueSize > 0)
        std::memcpy(record + 10, value, valueSize);
    m_cells.append(record, 10 + valueSize);

    // The key numbers the cells row by row. An equal key also clears m_inOrder, as a second write
    // of a cell leaves two records, of which putInOrder() must drop one.
    const int key = row * MaxColumns + column;
    if (key <= m_lastKey)
        m_inOrder = false;
    m_lastKey = std::max(m_lastKey, key);
    m_firstRow = std::min(m_firstRow, row);
    m_lastRow = std::max(m_lastRow, row);
    m_firstColumn = std::min(m_firstColumn, column);
    m_lastColumn = std::max(m_lastColumn, column);
}

// Leaves m_cells with one record per cell, in row and column order. save() has to call it before
// sizes and text counts are taken, because it can change both.
void Sheet::putInOrder()
{
    if (m_inOrder)
        return;
    struct Cell {
        int key;
        qsizetype offset;
        int size;
    };
    std::vector<Cell> cells;
    for (qsizetype at = 0; at < m_cells.size();) {
        const char* p = m_cells.constData() + at;
        const int size = RecordHeaderSize + qFromLittleEndian<quint16>(p + 2);
        cells.push_back({qFromLittleEndian<quint16>(p + 4) * MaxColumns + qFromLittleEndian<quint16>(p + 6),
                         at, size});
        at += size;
    }
    // Stable, so that of two writes of one cell the later stays last and is kept.
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
    QByteArray ordered;
    ordered.reserve(m_cells.size());
    // Counted anew, since a text replaced by another write no longer counts: a text and then a
    // number in one cell brings the count from 1 to 0.
    m_textCells = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Equal keys are neighbours after the sort; skipping while the next key is the same leaves
        // the last write.
        if (i + 1 < cells.size() && cells[i + 1].key == cells[i].key)
            continue;
        const char* p = m_cells.constData() + cells[i].offset;
        if (qFromLittleEndian<quint16>(p) == RecordType::LabelSst)
            ++m_textCells;
        ordered.append(p, cells[i].size);
    }
    m_cells = ordered;
    m_inOrder = true;
}

QByteArray Sheet::leadingRecords() const
{
    QByteArray out;
    RecordWriter w(out);
    bofRecord(w, 0x0010);
    for (const auto& [column, width] : m_widths) {
        w.begin(RecordType::ColumnInfo);
        w.u16(quint16(column));
        w.u16(quint16(column));
        w.u16(width);
        w.u16(GeneralStyle);
        w.u16(0);
        w.u16(0);
        w.end();
    }
    w.begin(RecordType::Dimensions);
    // The ends are one past the last used row and column: cells in rows 0 to 9 give 0 and 10. An
    // empty sheet gives zeros, as its minimum and maximum hold no cell yet.
    const bool empty = isEmpty();
    w.u32(empty ? 0 : quint32(m_firstRow));
    w.u32(empty ? 0 : quint32(m_lastRow + 1));
    w.u16(empty ? 0 : quint16(m_firstColumn));
    w.u16(empty ? 0 : quint16(m_lastColumn + 1));
    w.u16(0);
    w.end();
    return out;
}

QByteArray Sheet::trailingRecords(bool active) const
{
    QByteArray out;
    RecordWriter w(out);
    w.begin(RecordType::Window2);
    // Grid lines, headers, zeros, outline symbols, default grid colour; the active sheet is
    // also selected and shown.
    w.u16(active ? 0x06B6 : 0x00B6);
    w.u16(0);       // top row
    w.u16(0);       // left column
    w.u16(0x40);    // grid line colour
    w.u16(0);
    w.u16(0);       // zoom in page break preview
    w.u16(0);       // zoom in normal view
    w.u32(0);
    w.end();
    w.empty(RecordType::Eof);
    return out;
}

// Builds the records just to measure them. The result must equal what writeTo() writes with the
// same flag, because the positions of the later sheets and the size given to writeCompoundFile()
// rest on it.
qint64 Sheet::streamSize(bool active) const
{
    return leadingRecords().size() + m_cells.size() + trailingRecords(active).size();
}

bool Sheet::writeTo(QIODevice& out, bool active) const
{
    for (const QByteArray& part : {leadingRecords(), m_cells, trailingRecords(active)})
        if (out.write(part) != part.size())
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------
// WorkbookWriter

WorkbookWriter::WorkbookWriter() : m_strings(std::make_unique<SharedStrings>()) {}

WorkbookWriter::~WorkbookWriter() = default;

Sheet& WorkbookWriter::addSheet(const QString& name)
{
    if (const QString error = sheetNameError(name); !error.isEmpty())
        throw Error(error);
    for (const auto& sheet : m_sheets)
        if (sheet->name().compare(name, Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("The workbook already has a worksheet named \"%1\"").arg(sheet->name()));
    // The vector holds pointers, so the Sheet returned stays in place when more are added;
    // TableWriter keeps its address across calls.
    m_sheets.push_back(std::unique_ptr<Sheet>(new Sheet(name, *m_strings)));
    return *m_sheets.back();
}

QByteArray WorkbookWriter::globalRecords(std::vector<qsizetype>& sheetOffsetPositions) const
{
    QByteArray out;
    RecordWriter w(out);
    bofRecord(w, 0x0005);

    w.begin(RecordType::CodePage);
    w.u16(1200);            // UTF-16
    w.end();

    w.begin(RecordType::Window1);
    w.u16(0);               // window position and size
    w.u16(0);
    w.u16(0x4000);
    w.u16(0x2000);
    w.u16(0x0038);          // scroll bars and sheet tabs shown
    w.u16(0);               // active sheet
    w.u16(0);               // first visible tab
    w.u16(1);               // selected sheets
    w.u16(600);             // tab bar width ratio
    w.end();

    w.begin(RecordType::DateMode);
    w.u16(0);               // 1900 date system
    w.end();

    for (int i = 0; i < FontRecordCount; ++i) {
        w.begin(RecordType::Font);
        w.u16(240);         // 12 points, in twentieths
        w.u16(0);
        w.u16(0x7FFF);      // automatic colour
        w.u16(400);         // normal weight
        w.u16(0);
        w.u8(0);
        w.u8(0);
        w.u8(0x86);         // Simplified Chinese character set
        w.u8(0);
        w.shortString(QStringLiteral("宋体"));
        w.end();
    }

    for (const NumberFormat& format : CustomFormats) {
        w.begin(RecordType::Format);
        w.u16(format.index);
        w.longString(QString::fromLatin1(format.code));
        w.end();
    }

    styleFormatRecord(w, 0, 0x00);
    for (quint16 i = 1; i < StyleFormatCount; ++i)
        styleFormatRecord(w, i <= 2 ? 1 : i <= 4 ? 2 : 0, 0xF4);
    for (quint16 numberFormat : CellFormatNumberFormats)
        cellFormatRecord(w, numberFormat);

    w.begin(RecordType::Style);
    w.u16(0x8000);          // built-in style of format 0
    w.u8(0);                // "Normal"
    w.u8(0xFF);
    w.end();

    for (const auto& sheet : m_sheets) {
        w.begin(RecordType::BoundSheet);
        sheetOffsetPositions.push_back(w.position());
        w.u32(0);           // stream position of the sheet, set once all sizes are known
        w.u8(0);            // visible
        w.u8(0);            // worksheet
        w.shortString(sheet->name());
        w.end();
    }

    // The counts are those putInOrder() left. The string table is appended to out itself, since
    // its index records positions counted from the first byte of the stream; nothing may be
    // inserted ahead of it later.
    quint32 textCells = 0;
    for (const auto& sheet : m_sheets)
        textCells += sheet->textCellCount();
    m_strings->appendRecords(out, textCells);

    w.empty(RecordType::Eof);
    return out;
}

void WorkbookWriter::save(const QString& path)
{
    if (m_sheets.empty())
        throw Error(QStringLiteral("A workbook needs at least one worksheet"));
    for (const auto& sheet : m_sheets)
        sheet->putInOrder();

    std::vector<qsizetype> offsetPositions;
    QByteArray globals = globalRecords(offsetPositions);
    qint64 streamSize = globals.size();
    for (size_t i = 0; i < m_sheets.size(); ++i) {
        // The running total is where sheet i starts: with 2000 bytes of globals and a first sheet
        // of 500, the fields get 2000 and 2500. Writing over the zeros keeps the size of globals
        // unchanged.
        qToLittleEndian<quint32>(quint32(streamSize), globals.data() + offsetPositions[i]);
        streamSize += m_sheets[i]->streamSize(i == 0);
    }
    // Checked before the file is opened, so a workbook that is too large leaves the disk
    // untouched.
    if (streamSize > 0x7FFFFFFF)
        throw Error(QStringLiteral("The workbook is too large for an Excel 97-2003 file"));

    // QSaveFile writes to a temporary file and puts it in place on commit(); when an error is
    // thrown before that, an existing file at path stays as it was.
    QSaveFile file(path);
    const auto fail = [&](const QString& why) {
        return Error(QStringLiteral("Cannot write the workbook %1: %2").arg(path, why));
    };
    if (!file.open(QIODevice::WriteOnly))
        throw fail(file.errorString());
    const bool written = writeCompoundFile(file, QStringLiteral("Workbook"), streamSize, [&](QIODevice& out) {
        // Same order and same active sheet as in the loop that set the positions: globals, then
        // the sheets, the first one active.
        if (out.write(globals) != globals.size())
            return false;
        for (size_t i = 0; i < m_sheets.size(); ++i)
            if (!m_sheets[i]->writeTo(out, i == 0))
                return false;
        return true;
    });
    if (!written)
        throw fail(file.errorString());
    if (!file.commit())
        throw fail(file.errorString());
}

} // namespace xls
