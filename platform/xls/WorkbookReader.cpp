/*
 * Turns what FreeXL hands out into Qt values and its error codes into xls::Error texts. open()
 * takes the handle, settles the date system and the sheet names, then selects the first sheet;
 * selectSheet() sets the bounds that cell() checks before it asks FreeXL for a value. Dates and
 * times come back as text and pass through realDate() and realTime(). m_handle is owned here and
 * given back by close(), which open() and the destructor also call.
 */
#include "platform/xls/WorkbookReader.h"

#include <QCalendar>
#include <QFile>
#include <freexl.h>
#include <utility>

namespace xls {

namespace {

QString describe(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("the file does not exist or cannot be read");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("not enough memory to read it");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("it is not an Excel 97-2003 workbook");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("it is not a complete Excel 97-2003 workbook");
    case FREEXL_UNSUPPORTED_CHARSET:
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("its text uses a character set that cannot be read");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
        return QStringLiteral("there is no such worksheet");
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return QStringLiteral("the cell lies outside the worksheet");
    default:
        return QStringLiteral("the workbook is damaged (FreeXL error %1)").arg(code);
    }
}

// FreeXL gives dates and times as texts that it computes from the serial day number. It counts
// the days with a leap year in every fourth year, as the Julian calendar does, so from 1 March
// 2100 on its dates run ahead of the real ones; and a time that rounds up to the next day comes
// as "24:00:00". These two map its texts back to the values the workbook holds.

// "yyyy-mm-dd" as FreeXL counts it, in the 1900 or the 1904 date system.
QDate realDate(const QString& text, bool dates1904)
{
    const QStringList parts = text.split(u'-');
    if (parts.size() != 3)
        return {};
    const QCalendar fourYearLeaps(QCalendar::System::Julian);
    const QDate counted(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), fourYearLeaps);
    if (!counted.isValid())
        return {};
    // The distance from the epoch is taken in the calendar that made the text and then laid off in
    // the real one: "2100-02-29" becomes 1 March 2100.
    if (dates1904)
        return QDate(1904, 1, 1).addDays(QDate(1904, 1, 1, fourYearLeaps).daysTo(counted));
    // Days after 1 January 1900; the 1900 system counts a 29 February 1900 that never was.
    const qint64 days = QDate(1900, 1, 1, fourYearLeaps).daysTo(counted);
    // "1900-02-29" is 59 days on and has no real date. "1900-02-28" (58) stays as it is, while
    // "1900-03-01" (60) loses the extra day and gives 59 days after 1 January, which is 1 March.
    if (days == 59)
        return {};
    return QDate(1900, 1, 1).addDays(days < 59 ? days : days - 1);
}

// "hh:mm:ss", and whether it meant the start of the next day.
std::pair<QTime, int> realTime(const QString& text)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        return {QTime(), 0};
    // "24:00:00" makes 86400 seconds, which splits into 00:00:00 and 1 day to carry; "23:59:59"
    // makes 86399 and carries 0.
    const int seconds = parts[0].toInt() * 3600 + parts[1].toInt() * 60 + parts[2].toInt();
    return {QTime(0, 0).addSecs(seconds % 86400), seconds / 86400};
}

} // namespace

WorkbookReader::~WorkbookReader()
{
    close();
}

void WorkbookReader::open(const QString& path)
{
    close();
    // The message is built from the parameter, because close() has cleared m_path by the time some
    // of these errors are thrown.
    const auto fail = [&](const QString& why) {
        return Error(QStringLiteral("Cannot read the workbook %1: %2").arg(path, why));
    };
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
    // A handle that comes together with an error code is released here, as m_handle does not hold
    // it yet and close() would miss it.
    if (opened != FREEXL_OK || !handle) {
        if (handle)
            freexl_close(handle);
        // FreeXL reports some damaged workbooks as success without a handle.
        throw fail(opened != FREEXL_OK ? describe(opened) : QStringLiteral("the workbook is damaged"));
    }
    m_handle = handle;
    m_path = path;

    unsigned int info = 0;
    if (freexl_get_info(m_handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK
        && info == FREEXL_BIFF_OBFUSCATED) {
        close();
        throw fail(QStringLiteral("it is password-protected"));
    }
    // When the query fails, the 1900 system is assumed. cell() needs this flag to choose the epoch
    // in realDate().
    m_dates1904 = freexl_get_info(m_handle, FREEXL_BIFF_DATEMODE, &info) == FREEXL_OK
                  && info == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheetCount = 0;
    if (const int rc = freexl_get_info(m_handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount); rc != FREEXL_OK) {
        close();
        throw fail(describe(rc));
    }
    for (unsigned int i = 0; i < sheetCount; ++i) {
        const char* name = nullptr;
        if (const int rc = freexl_get_worksheet_name(m_handle, quint16(i), &name); rc != FREEXL_OK) {
            close();
            throw fail(describe(rc));
        }
        // A sheet without a name still gets an entry, so that positions in the list stay equal to
        // FreeXL's sheet indexes.
        m_sheetNames << QString::fromUtf8(name ? name : "");
    }
    if (sheetCount > 0)
        selectSheet(0);
}

// Can be called repeatedly or with nothing open. With m_selected at -1, cell() throws before it
// would use the released handle.
void WorkbookReader::close()
{
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_path.clear();
    m_sheetNames.clear();
    m_selected = -1;
    m_rows = m_columns = 0;
    m_dates1904 = false;
}

void WorkbookReader::selectSheet(int index)
{
    if (!m_handle)
        throw Error(QStringLiteral("No workbook is open"));
    if (index < 0 || index >= m_sheetNames.size())
        throw Error(QStringLiteral("The workbook %1 has no worksheet %2").arg(m_path).arg(index));
    unsigned int rows = 0;
    unsigned short columns = 0;
    int rc = freexl_select_active_worksheet(m_handle, quint16(index));
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(m_handle, &rows, &columns);
    if (rc != FREEXL_OK)
        throw Error(QStringLiteral("Cannot read worksheet %1 of %2: %3").arg(index).arg(m_path, describe(rc)));
    m_selected = index;
    m_rows = int(rows);
    m_columns = columns;
}

CellValue WorkbookReader::cell(int row, int column) const
{
    // This test comes first because the messages below look up m_sheetNames[m_selected].
    if (m_selected < 0)
        throw Error(QStringLiteral("No worksheet is selected"));
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw Error(QStringLiteral("Cell (%1, %2) lies outside the %3 rows and %4 columns of worksheet \"%5\"")
                        .arg(row).arg(column).arg(m_rows).arg(m_columns).arg(m_sheetNames[m_selected]));
    FreeXL_CellValue value;
    if (const int rc = freexl_get_cell_value(m_handle, unsigned(row), quint16(column), &value); rc != FREEXL_OK)
        throw Error(QStringLiteral("Cannot read cell (%1, %2) of worksheet \"%3\": %4")
                        .arg(row).arg(column).arg(m_sheetNames[m_selected], describe(rc)));
    // A lambda, so that text_value is read just for the types that have text; the value is a
    // union, in which a number would be taken for a pointer.
    const auto text = [&] { return QString::fromUtf8(value.value.text_value); };
    switch (value.type) {
    case FREEXL_CELL_INT:
        return qint64(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return value.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return text();
    case FREEXL_CELL_DATE:
        return realDate(text(), m_dates1904);
    case FREEXL_CELL_DATETIME: {
        // "yyyy-mm-dd hh:mm:ss"
        const QDate date = realDate(text().left(10), m_dates1904);
        // A time rounded up moves the date on: "1999-12-31 24:00:00" gives 1 January 2000,
        // 00:00:00. An invalid date gives an invalid QDateTime.
        const auto [time, nextDay] = realTime(text().mid(11));
        return date.isValid() ? QDateTime(date.addDays(nextDay), time) : QDateTime();
    }
    case FREEXL_CELL_TIME:
        // Without a date there is nothing to carry into, so "24:00:00" gives 00:00:00.
        return realTime(text()).first;
    default:
        return std::monostate{};
    }
}

} // namespace xls
