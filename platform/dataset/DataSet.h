#pragma once
// The in-memory data set: typed fields, rows, a cursor, locate, editing, an index that orders the
// visible rows, a filter that hides rows, and sums. Rows are kept in the order they were loaded or
// added ("storage order"); the index and the filter only change which rows are visible and in
// which order. Field names are matched without regard to case everywhere.

#include "platform/dataset/Field.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

namespace ds {

using Row = std::vector<FieldValue>;

// Fields and rows in storage order, without cursor or view: what the packets and the database
// bridge produce and consume. Every row has one value per field, each held in the alternative
// of its field's type (or NULL).
struct Table {
    QList<Field> fields;
    std::vector<Row> rows;
};

struct SortKey {
    QString field;
    bool descending = false;
    bool operator==(const SortKey&) const = default;
};

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

class DataSet;

// One row, as a filter sees it.
class RowView {
public:
    RowView(const DataSet& set, const Row& row) : m_set(set), m_row(row) {}
    const FieldValue& value(int field) const { return m_row.at(size_t(field)); }
    const FieldValue& value(const QString& fieldName) const;

private:
    const DataSet& m_set;
    const Row& m_row;
};

using RowFilter = std::function<bool(const RowView&)>;

// A handle on one field of the current row (the pending values while editing).
class FieldRef {
public:
    FieldRef(DataSet& set, int field) : m_set(set), m_field(field) {}
    const Field& field() const;
    int index() const { return m_field; }
    const FieldValue& value() const;
    bool isNull() const { return ::isNull(value()); }
    // The value converted as convertValue does; NULL gives an empty text, 0, false or an invalid
    // date. A value that does not convert raises DataSetError.
    QString asString() const;
    int64_t asInteger() const;
    Currency asCurrency() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    QString displayText() const;
    void setValue(const FieldValue& value);

private:
    FieldValue converted(FieldType type) const;

    DataSet& m_set;
    int m_field;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Edit, Insert };

    explicit DataSet(QObject* parent = nullptr);

    // --- fields and content ---
    // Replaces fields and rows; index, filter and any pending edit are dropped and the cursor
    // goes to the first row. Raises DataSetError for duplicate or empty field names, or a row
    // whose width or values do not fit the fields.
    void load(Table table);
    // Fields without rows.
    void setFields(QList<Field> fields) { load(Table{std::move(fields), {}}); }
    void clear() { load(Table{}); }
    // The whole content in storage order (all rows, whatever the filter).
    Table table() const { return Table{m_fields, m_rows}; }

    const QList<Field>& fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    const Field& field(int index) const { return m_fields.at(index); }
    int fieldIndex(const QString& name) const;  // -1 when there is no such field
    // The index of a field that must exist; raises DataSetError("Field 'x' not found").
    int requireField(const QString& name) const;
    FieldRef fieldByName(const QString& name) { return FieldRef(*this, requireField(name)); }

    // Presentation of a field; the model follows.
    void setDisplayFormat(const QString& fieldName, const QString& format);
    void setDisplayName(const QString& fieldName, const QString& caption);
    void setVisible(const QString& fieldName, bool visible);
    void setReadOnly(const QString& fieldName, bool readOnly);

    // Rows in storage order, whatever the filter and the index.
    const std::vector<Row>& storedRows() const { return m_rows; }

    // --- visible rows and the cursor ---
    int recordCount() const { return int(m_view.size()); }
    bool isEmpty() const { return m_view.empty(); }
    // Visible row `pos` (0-based) of the visible order.
    const FieldValue& valueAt(int pos, int field) const { return m_rows[size_t(m_view.at(size_t(pos)))].at(size_t(field)); }
    QString displayTextAt(int pos, int field) const { return field < 0 ? QString() : m_fields[field].displayText(valueAt(pos, field)); }

    // 1-based number of the current row in the visible order, 0 when there are no rows.
    int recNo() const { return m_pos + 1; }
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();
    // Eof: next() was called on the last row, last() was called, or there are no rows.
    // Bof: first() or prior() on the first row, or no rows.
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Current row (pending values while editing). Raises DataSetError without a current row.
    const FieldValue& value(int field) const;
    const FieldValue& value(const QString& fieldName) const { return value(requireField(fieldName)); }

    // Moves to the first visible row whose key fields (names separated by ";") equal the values,
    // one value per field; values are converted to the field's type first. CaseInsensitive
    // and PartialKey (the cell starts with the value) apply to text fields. Stays put and gives
    // false when no row matches.
    bool locate(const QString& keyFields, const QList<FieldValue>& values, LocateOptions options = {});
    bool locate(const QString& keyField, const FieldValue& value, LocateOptions options = {})
    {
        return locate(keyField, QList<FieldValue>{value}, options);
    }

    // --- editing: edit/append/insert start a pending row, post stores it, cancel drops it ---
    State state() const { return m_state; }
    void edit();
    // A new row, stored at the end on post.
    void append();
    // A new row, stored before the current row on post (at the end when there are no rows).
    void insert();
    // Sets a value of the pending row, converted to the field's type; raises DataSetError
    // outside an edit, for a read-only field or for a value that does not convert.
    void setValue(int field, const FieldValue& value);
    void setValue(const QString& fieldName, const FieldValue& value) { setValue(requireField(fieldName), value); }
    // Stores the pending row; a required field without a value raises DataSetError and keeps the
    // edit open. With an index the row takes its place in the order; a row the filter hides
    // leaves the visible rows. The cursor follows the row while it stays visible.
    void post();
    void cancel();
    // Deletes the current row; the cursor stays at the same position (the next row).
    void remove();

    // --- order and filter of the visible rows ---
    // Orders the visible rows by these fields (stable: equal keys keep storage order; NULL
    // first when ascending). Text compares by character codes, case-sensitively.
    void setIndex(const QList<SortKey>& keys);
    void clearIndex() { setIndex({}); }
    QList<SortKey> index() const { return m_indexKeys; }
    void setFilter(RowFilter filter);
    void clearFilter() { setFilter({}); }
    bool isFiltered() const { return bool(m_filter); }

    // Sum of a numeric field over the visible rows, NULLs skipped: Currency for fixed point
    // (exact), int64 for integers, double for floats. Raises DataSetError for other fields and
    // when the sum leaves the type's range.
    FieldValue sum(const QString& fieldName) const;

signals:
    // Each change of the visible rows comes as a pair: "about to" before the data set changes,
    // then the change itself, so that a model can keep its views consistent throughout.
    // Fields, or the visible rows as a whole, change (load, index, filter).
    void aboutToReset();
    void reset();
    // One visible row appears or disappears at visible position pos.
    void rowAboutToBeInserted(int pos);
    void rowInserted(int pos);
    void rowAboutToBeRemoved(int pos);
    void rowRemoved(int pos);
    // The values of visible row pos changed.
    void rowChanged(int pos);
    // Presentation of fields changed (captions, display formats, visibility, read-only).
    void fieldsChanged();

private:
    friend class RowView;
    friend class FieldRef;

    struct ResolvedKey {
        int field;
        bool descending;
    };

    void requireBrowse(const char* operation) const;
    void requireCurrent() const;
    Field& mutableField(const QString& name);
    void postInsert(Row values, int row, bool visible);
    void postEdit(Row values, int row, bool visible);
    bool passesFilter(const Row& row) const;
    // Whether row a (stored at aRow) comes before row b (at bRow) in the index order; storage
    // order breaks ties.
    bool indexLess(const Row& a, int aRow, const Row& b, int bRow) const;
    void rebuildView();
    // Visible position where `row`, stored at storageRow, belongs among the visible rows but the
    // one at visible position `skip` (-1: none).
    int viewSlotFor(const Row& row, int storageRow, int skip) const;
    int viewPosOf(int storageRow) const;
    // Replaces the view and content wholesale between aboutToReset and reset, keeping the
    // cursor on the same stored row when it stays visible.
    void resetView(const std::function<void()>& change);
    void moveTo(int pos);

    QList<Field> m_fields;
    QHash<QString, int> m_fieldByName;  // folded name -> index
    std::vector<Row> m_rows;
    std::vector<int> m_view;  // visible position -> storage row
    QList<SortKey> m_indexKeys;
    std::vector<ResolvedKey> m_index;
    RowFilter m_filter;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Browse;
    Row m_pending;
    int m_pendingRow = -1;  // storage row being edited, or where an insert goes
};

// Orders two values of one field: NULL first, then by value (text by character codes).
int compareValues(const FieldValue& a, const FieldValue& b);

} // namespace ds

Q_DECLARE_OPERATORS_FOR_FLAGS(ds::LocateOptions)
