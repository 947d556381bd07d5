/*
 * Keeps a table in memory and offers a cursor, editing, sorting, filtering and sums over it. The
 * rows stay in storage order in m_rows, while m_view lists the storage numbers of the rows that
 * pass the filter, in index order, and m_pos is a position in m_view. An edit works on a separate
 * row, m_pending, which setValue() fills and post() stores; moving, searching and changing the
 * index or filter are refused until it is posted or cancelled. Changes to the view are announced
 * by signals before and after, so storage, view and cursor have to agree when the closing signal
 * goes out.
 */
#include "platform/dataset/DataSet.h"

#include "platform/dataset/ValueText.h"

#include <algorithm>

namespace ds {
namespace {

QString folded(const QString& name) { return name.toCaseFolded(); }

template <typename T>
int threeWay(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

QString typeMismatch(const FieldValue& value, const Field& field)
{
    return QStringLiteral("Value '%1' does not fit field '%2'").arg(plainText(value), field.name);
}

} // namespace

// Orders two cells for sorting and searching. Cells of one column hold NULL or the field's own
// type, as load() and setValue() see to, so different alternatives normally mean that one side is
// NULL. Text compares case-sensitively by character code, without regard to locale.
int compareValues(const FieldValue& a, const FieldValue& b)
{
    if (a.index() != b.index())
        return threeWay(a.index(), b.index());  // NULL is alternative 0, so it sorts first
    const auto visitor = [&b](const auto& v) -> int {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, FieldNull>)
            return 0;
        else if constexpr (std::is_same_v<T, QString>)
            return QString::compare(v, std::get<QString>(b));
        else
            return threeWay(v, std::get<T>(b));
    };
    return std::visit(visitor, a);
}

// ---------------------------------------------------------------------------------------------
// RowView and FieldRef

const FieldValue& RowView::value(const QString& fieldName) const { return value(m_set.requireField(fieldName)); }

// A FieldRef keeps a field number and no value. It reads through the data set on each call, so it
// follows the cursor, and during an edit it shows the pending row.
const Field& FieldRef::field() const { return m_set.field(m_field); }
const FieldValue& FieldRef::value() const { return m_set.value(m_field); }
QString FieldRef::displayText() const { return field().displayText(value()); }
void FieldRef::setValue(const FieldValue& value) { m_set.setValue(m_field, value); }

// Converts the current value as if the field had the wanted type, and throws when that is
// impossible. Size 8 gives an Integer target the widest of the sizes 2, 4 and 8; the source
// field's own size may have another meaning.
FieldValue FieldRef::converted(FieldType type) const
{
    Field target = field();
    target.type = type;
    target.size = 8;
    const std::optional<FieldValue> v = convertValue(value(), target);
    if (!v)
        throw DataSetError(typeMismatch(value(), target));
    return *v;
}

QString FieldRef::asString() const
{
    // Bytes are decoded as UTF-8 directly and bypass convertValue(). The other types go through
    // converted().
    if (std::holds_alternative<QByteArray>(value()))
        return QString::fromUtf8(std::get<QByteArray>(value()));
    const FieldValue v = converted(FieldType::String);
    return ::isNull(v) ? QString() : std::get<QString>(v);
}

int64_t FieldRef::asInteger() const
{
    const FieldValue v = converted(FieldType::Integer);
    // NULL comes back as 0 here, and as the empty, zero or false value in the sibling methods, so
    // a caller who must tell NULL from a stored 0 has to look at value().
    return ::isNull(v) ? 0 : std::get<int64_t>(v);
}

Currency FieldRef::asCurrency() const
{
    const FieldValue v = converted(FieldType::Fixed);
    return ::isNull(v) ? Currency() : std::get<Currency>(v);
}

double FieldRef::asFloat() const
{
    const FieldValue v = converted(FieldType::Float);
    return ::isNull(v) ? 0.0 : std::get<double>(v);
}

bool FieldRef::asBoolean() const
{
    const FieldValue v = converted(FieldType::Boolean);
    return ::isNull(v) ? false : std::get<bool>(v);
}

QDate FieldRef::asDate() const
{
    const FieldValue v = converted(FieldType::Date);
    return ::isNull(v) ? QDate() : std::get<QDate>(v);
}

QDateTime FieldRef::asDateTime() const
{
    const FieldValue v = converted(FieldType::DateTime);
    return ::isNull(v) ? QDateTime() : std::get<QDateTime>(v);
}

QByteArray FieldRef::asBytes() const
{
    const FieldValue v = converted(FieldType::Binary);
    return ::isNull(v) ? QByteArray() : std::get<QByteArray>(v);
}

// ---------------------------------------------------------------------------------------------
// Fields and content

DataSet::DataSet(QObject* parent) : QObject(parent) {}

// Replaces fields and rows. The checks run on the argument before a member is touched, so a throw
// leaves the old content, cursor and pending edit as they were. On success a pending edit is
// dropped without question, and the index and filter are cleared. The required flag is not checked
// here but in post().
void DataSet::load(Table table)
{
    QHash<QString, int> byName;
    for (int i = 0; i < table.fields.size(); ++i) {
        const Field& f = table.fields[i];
        if (f.name.isEmpty())
            throw DataSetError(QStringLiteral("Field %1 has no name").arg(i + 1));
        if (byName.contains(folded(f.name)))
            throw DataSetError(QStringLiteral("Field '%1' appears twice").arg(f.name));
        byName.insert(folded(f.name), i);
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const Row& row = table.rows[r];
        if (row.size() != size_t(table.fields.size()))
            throw DataSetError(QStringLiteral("Row %1 has %2 values for %3 fields")
                                   .arg(r + 1).arg(row.size()).arg(table.fields.size()));
        for (size_t f = 0; f < row.size(); ++f) {
            if (!holdsFieldType(row[f], table.fields[qsizetype(f)]))
                throw DataSetError(typeMismatch(row[f], table.fields[qsizetype(f)]));
        }
    }
    // Sent while the old content is still in place, so handlers see a consistent data set.
    emit aboutToReset();
    m_fields = std::move(table.fields);
    m_fieldByName = std::move(byName);
    m_rows = std::move(table.rows);
    m_indexKeys.clear();
    m_index.clear();
    // The filter and index were made for the old fields and must be gone before rebuildView()
    // would apply them to the new rows.
    m_filter = {};
    m_state = State::Browse;
    m_pending.clear();
    m_pendingRow = -1;
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit reset();
}

int DataSet::fieldIndex(const QString& name) const { return m_fieldByName.value(folded(name), -1); }

int DataSet::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataSetError(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

// Throws for an unknown name, so the setters below then change nothing and send no signal.
Field& DataSet::mutableField(const QString& name) { return m_fields[requireField(name)]; }

void DataSet::setDisplayFormat(const QString& fieldName, const QString& format)
{
    mutableField(fieldName).displayFormat = format;
    emit fieldsChanged();
}

void DataSet::setDisplayName(const QString& fieldName, const QString& caption)
{
    mutableField(fieldName).displayName = caption;
    emit fieldsChanged();
}

void DataSet::setVisible(const QString& fieldName, bool visible)
{
    mutableField(fieldName).visible = visible;
    emit fieldsChanged();
}

void DataSet::setReadOnly(const QString& fieldName, bool readOnly)
{
    mutableField(fieldName).readOnly = readOnly;
    emit fieldsChanged();
}

// ---------------------------------------------------------------------------------------------
// Cursor

void DataSet::requireBrowse(const char* operation) const
{
    if (m_state != State::Browse)
        throw DataSetError(QStringLiteral("%1 needs the pending edit to be posted or cancelled first")
                               .arg(QLatin1String(operation)));
}

void DataSet::requireCurrent() const
{
    if (m_pos < 0)
        throw DataSetError(QStringLiteral("The data set has no current row"));
}

// Clears both end flags unless the view is empty. Reaching the last row therefore does not set
// m_eof; it takes one more next(). With two rows, a loop of first() and next() until the end
// visits positions 0 and 1, and the third step stays on 1 and sets m_eof.
void DataSet::moveTo(int pos)
{
    m_pos = pos;
    m_bof = m_view.empty();
    m_eof = m_view.empty();
}

void DataSet::setRecNo(int recNo)
{
    requireBrowse("Moving");
    // recNo counts from 1 and is clamped: with 5 rows, 9 leads to position 4 and 0 to position 0.
    // The test for an empty view also protects std::clamp, whose upper bound must not be below the
    // lower one.
    if (!m_view.empty())
        moveTo(std::clamp(recNo, 1, recordCount()) - 1);
}

// Also used by remove(), postEdit() and resetView() to bring the cursor to -1 when the view has
// become empty. It refuses to run during an edit, so those callers must be back in Browse by then.
void DataSet::first()
{
    requireBrowse("Moving");
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
}

void DataSet::last()
{
    requireBrowse("Moving");
    // Gives -1 for an empty view, the same value first() uses for no current row.
    m_pos = recordCount() - 1;
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next()
{
    requireBrowse("Moving");
    if (m_pos + 1 < recordCount()) {
        moveTo(m_pos + 1);
    } else {
        m_eof = true;
    }
}

void DataSet::prior()
{
    requireBrowse("Moving");
    if (m_pos > 0) {
        moveTo(m_pos - 1);
    } else {
        m_bof = true;
    }
}

const FieldValue& DataSet::value(int field) const
{
    // A pending row is read whatever m_pos says, which lets a new row be filled in while the view
    // is empty.
    if (m_state != State::Browse)
        return m_pending.at(size_t(field));
    requireCurrent();
    return m_rows[size_t(m_view[size_t(m_pos)])].at(size_t(field));
}

// Searches the view from its first row and moves to the first match; without a match the cursor
// stays where it is. Field names are separated by semicolons, so "City;Zip" needs two values.
// Wrong arguments throw, while a value that cannot be converted to its field's type simply finds
// nothing.
bool DataSet::locate(const QString& keyFields, const QList<FieldValue>& values, LocateOptions options)
{
    requireBrowse("Locate");
    struct Key {
        int field;
        FieldValue needle;
        bool text;
    };
    std::vector<Key> keys;
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty())
        throw DataSetError(QStringLiteral("Locate needs at least one key field"));
    if (names.size() != values.size())
        throw DataSetError(QStringLiteral("Locate on '%1' needs %2 values, got %3")
                               .arg(keyFields).arg(names.size()).arg(values.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const int f = requireField(names[i].trimmed());
        const std::optional<FieldValue> needle = convertValue(values[i], m_fields[f]);
        if (!needle)
            return false;  // no cell of this field can hold the value
        const FieldType t = m_fields[f].type;
        keys.push_back({f, *needle, t == FieldType::String || t == FieldType::Text});
    }
    const Qt::CaseSensitivity cs = options.testFlag(LocateOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool partial = options.testFlag(LocateOption::PartialKey);
    const auto matches = [&](const Row& row) {
        for (const Key& k : keys) {
            const FieldValue& cell = row[size_t(k.field)];
            // Case and partial matching apply when both sides are text. Otherwise compareValues()
            // decides, so a NULL value finds NULL cells and no others.
            if (k.text && !isNull(k.needle) && !isNull(cell)) {
                const QString& s = std::get<QString>(cell);
                const QString& n = std::get<QString>(k.needle);
                if (partial ? !s.startsWith(n, cs) : s.compare(n, cs) != 0)
                    return false;
            } else if (compareValues(cell, k.needle) != 0) {
                return false;
            }
        }
        return true;
    };
    for (size_t pos = 0; pos < m_view.size(); ++pos) {
        if (matches(m_rows[size_t(m_view[pos])])) {
            moveTo(int(pos));
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Editing

void DataSet::edit()
{
    requireBrowse("Edit");
    requireCurrent();
    // The storage number is remembered, not the view position, because post() may have to give the
    // row another position. The stored row stays unchanged until then.
    m_pendingRow = m_view[size_t(m_pos)];
    m_pending = m_rows[size_t(m_pendingRow)];
    m_state = State::Edit;
}

void DataSet::append()
{
    requireBrowse("Append");
    m_pending.assign(size_t(fieldCount()), FieldValue(FieldNull{}));
    m_pendingRow = int(m_rows.size());
    m_state = State::Insert;
}

// The new row takes the storage place of the current one, which moves up by one on post(). Without
// a current row it goes to the end, as with append().
void DataSet::insert()
{
    requireBrowse("Insert");
    m_pending.assign(size_t(fieldCount()), FieldValue(FieldNull{}));
    m_pendingRow = m_pos < 0 ? int(m_rows.size()) : m_view[size_t(m_pos)];
    m_state = State::Insert;
}

void DataSet::setValue(int field, const FieldValue& value)
{
    if (m_state == State::Browse)
        throw DataSetError(QStringLiteral("Values can only be set while editing"));
    const Field& f = m_fields.at(field);
    if (f.readOnly)
        throw DataSetError(QStringLiteral("Field '%1' cannot be modified").arg(f.name));
    // The value is converted to the field's type before it is stored; if that fails, the pending
    // cell keeps its former value.
    std::optional<FieldValue> v = convertValue(value, f);
    if (!v)
        throw DataSetError(typeMismatch(value, f));
    m_pending[size_t(field)] = std::move(*v);
}

void DataSet::post()
{
    if (m_state == State::Browse)
        throw DataSetError(QStringLiteral("There is no pending edit to post"));
    // Checked before the state changes, so after a throw the edit is still open and can be
    // completed or cancelled.
    for (int f = 0; f < fieldCount(); ++f) {
        if (m_fields[f].required && isNull(m_pending[size_t(f)]))
            throw DataSetError(QStringLiteral("Field '%1' must have a value").arg(m_fields[f].name));
    }
    const bool inserting = m_state == State::Insert;
    const int row = m_pendingRow;
    // The edit is closed before the row is stored. During an edit, first() would refuse to run and
    // value() would read the emptied m_pending in the signal handlers.
    Row values = std::move(m_pending);
    m_state = State::Browse;
    m_pending.clear();
    m_pendingRow = -1;
    const bool visible = passesFilter(values);
    if (inserting)
        postInsert(std::move(values), row, visible);
    else
        postEdit(std::move(values), row, visible);
}

void DataSet::postInsert(Row values, int row, bool visible)
{
    // Rows stored from `row` on move up by one; the new row sorts before them on ties.
    const int slot = visible ? viewSlotFor(values, row, -1) : -1;
    if (visible)
        emit rowAboutToBeInserted(slot);
    m_rows.insert(m_rows.begin() + row, std::move(values));
    // Renumber before the new row's own number goes in, or that would be shifted too. Without an
    // index, inserting at row 1 turns {0, 1, 2} into {0, 2, 3}, and then into {0, 1, 2, 3}.
    for (int& r : m_view) {
        if (r >= row)
            ++r;
    }
    // A row hidden by the filter changes the storage only: the view keeps its length, the cursor
    // its row, and no signal is sent.
    if (!visible)
        return;
    m_view.insert(m_view.begin() + slot, row);
    moveTo(slot);
    emit rowInserted(slot);
}

void DataSet::postEdit(Row values, int row, bool visible)
{
    const int oldPos = viewPosOf(row);
    // The slot is counted as if the row were absent, so it equals oldPos exactly when the row
    // keeps its place. With keys 10, 20, 30, changing 20 to 25 gives slot 1 again, while changing
    // 10 to 25 gives slot 1 against the old position 0.
    const int slot = visible ? viewSlotFor(values, row, oldPos) : -1;
    if (slot == oldPos) {
        m_rows[size_t(row)] = std::move(values);
        moveTo(slot);
        emit rowChanged(slot);
        return;
    }
    // The row leaves its place: hidden by the filter, or moved by the index.
    emit rowAboutToBeRemoved(oldPos);
    m_view.erase(m_view.begin() + oldPos);
    m_rows[size_t(row)] = std::move(values);
    if (!visible) {
        // The cursor goes to the row that moved into the gap, or to the last row if there is none.
        if (m_view.empty())
            first();
        else
            moveTo(std::min(oldPos, recordCount() - 1));
        emit rowRemoved(oldPos);
        return;
    }
    // Between the two pairs of signals the view is one row shorter, so the cursor must be valid
    // for handlers of rowRemoved().
    moveTo(std::min(oldPos, recordCount() - 1));
    emit rowRemoved(oldPos);
    emit rowAboutToBeInserted(slot);
    m_view.insert(m_view.begin() + slot, row);
    moveTo(slot);
    emit rowInserted(slot);
}

// Drops the pending row; storage, view and cursor were not touched by the edit, so nothing else
// needs undoing. Without an edit it has no effect.
void DataSet::cancel()
{
    m_state = State::Browse;
    m_pending.clear();
    m_pendingRow = -1;
}

void DataSet::remove()
{
    requireBrowse("Delete");
    requireCurrent();
    const int pos = m_pos;
    const int row = m_view[size_t(pos)];
    emit rowAboutToBeRemoved(pos);
    m_rows.erase(m_rows.begin() + row);
    m_view.erase(m_view.begin() + pos);
    // Storage numbers above the removed row drop by one. Removing row 0 from the view {2, 0, 1}
    // leaves {2, 1}, which becomes {1, 0}.
    for (int& r : m_view) {
        if (r > row)
            --r;
    }
    if (m_view.empty())
        first();
    else
        moveTo(std::min(pos, recordCount() - 1));
    emit rowRemoved(pos);
}

// ---------------------------------------------------------------------------------------------
// Index, filter and sums

bool DataSet::passesFilter(const Row& row) const { return !m_filter || m_filter(RowView(*this, row)); }

// Compares by the index keys in turn; a descending key reverses the order, so NULL comes last
// there. Ties go by storage number, even under a descending key. Two different rows are thus never
// equal, which gives std::sort one definite result and lets viewSlotFor() find the same place.
bool DataSet::indexLess(const Row& a, int aRow, const Row& b, int bRow) const
{
    for (const ResolvedKey& k : m_index) {
        int c = compareValues(a[size_t(k.field)], b[size_t(k.field)]);
        if (k.descending)
            c = -c;
        if (c != 0)
            return c < 0;
    }
    return aRow < bRow;
}

// Rows are collected in storage order, which is already the final order without an index. The
// cursor is not adjusted, so callers must set m_pos afterwards.
void DataSet::rebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.size());
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (passesFilter(m_rows[size_t(r)]))
            m_view.push_back(r);
    }
    if (!m_index.empty()) {
        std::sort(m_view.begin(), m_view.end(),
                  [this](int a, int b) { return indexLess(m_rows[size_t(a)], a, m_rows[size_t(b)], b); });
    }
}

int DataSet::viewSlotFor(const Row& row, int storageRow, int skip) const
{
    // Binary search over the visible rows without the one at `skip`.
    const int count = recordCount() - (skip >= 0 ? 1 : 0);
    // Maps positions past the gap one further: with skip 1, position 0 stays 0 and position 1
    // reads entry 2. The row being edited is left out because its stored values are still the old
    // ones.
    const auto at = [&](int i) { return m_view[size_t(skip >= 0 && i >= skip ? i + 1 : i)]; };
    int low = 0;
    int high = count;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int r = at(mid);
        // Without an index the view ascends by storage number, so comparing the numbers is enough.
        const bool before = m_index.empty() ? r < storageRow : indexLess(m_rows[size_t(r)], r, row, storageRow);
        if (before)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

int DataSet::viewPosOf(int storageRow) const
{
    // A linear search, as an indexed view is not sorted by storage number. A row the filter hides
    // gives -1.
    const auto it = std::find(m_view.begin(), m_view.end(), storageRow);
    return it == m_view.end() ? -1 : int(it - m_view.begin());
}

void DataSet::resetView(const std::function<void()>& change)
{
    // The current row is remembered by storage number, because its view position may be different
    // after the rebuild. If the new filter hides it, the cursor goes to the first row.
    const int current = m_pos < 0 ? -1 : m_view[size_t(m_pos)];
    emit aboutToReset();
    change();
    rebuildView();
    const int pos = current < 0 ? -1 : viewPosOf(current);
    if (pos >= 0)
        moveTo(pos);
    else
        first();
    emit reset();
}

void DataSet::setIndex(const QList<SortKey>& keys)
{
    requireBrowse("Changing the index");
    // Names are resolved before resetView() starts, so an unknown field throws before a signal is
    // sent or the old index is replaced. An empty list brings back storage order.
    std::vector<ResolvedKey> resolved;
    for (const SortKey& k : keys)
        resolved.push_back({requireField(k.field), k.descending});
    resetView([&] {
        m_indexKeys = keys;
        m_index = std::move(resolved);
    });
}

void DataSet::setFilter(RowFilter filter)
{
    requireBrowse("Changing the filter");
    // An empty filter function lets each row pass, so it serves to remove the filter.
    resetView([&] { m_filter = std::move(filter); });
}

// Adds up the stored values of the visible rows; a pending edit is not included until it is
// posted. NULL cells fail the get_if test and are skipped, so a column without values gives 0. The
// result has the field's own type.
FieldValue DataSet::sum(const QString& fieldName) const
{
    const int f = requireField(fieldName);
    const Field& field = m_fields[f];
    const auto overflow = [&] { return DataSetError(QStringLiteral("The sum of field '%1' is out of range").arg(field.name)); };
    switch (field.type) {
    // Sums the raw ten-thousandths, which keeps the total exact: 1.25 and 2.50 add up as 12 500 +
    // 25 000 = 37 500, that is 3.75. Leaving the int64 range throws instead of wrapping around.
    case FieldType::Fixed: {
        int64_t total = 0;
        for (int r : m_view) {
            if (const auto* c = std::get_if<Currency>(&m_rows[size_t(r)][size_t(f)])) {
                if (__builtin_add_overflow(total, c->raw(), &total))
                    throw overflow();
            }
        }
        return Currency::fromRaw(total);
    }
    case FieldType::Integer: {
        int64_t total = 0;
        for (int r : m_view) {
            if (const auto* i = std::get_if<int64_t>(&m_rows[size_t(r)][size_t(f)])) {
                if (__builtin_add_overflow(total, *i, &total))
                    throw overflow();
            }
        }
        return total;
    }
    case FieldType::Float: {
        double total = 0;
        for (int r : m_view) {
            if (const auto* d = std::get_if<double>(&m_rows[size_t(r)][size_t(f)]))
                total += *d;
        }
        return total;
    }
    default:
        throw DataSetError(QStringLiteral("Field '%1' is not numeric and has no sum").arg(field.name));
    }
}

} // namespace ds
