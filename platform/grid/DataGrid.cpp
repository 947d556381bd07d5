/*
 * Assembles the grid from a model over the data set, a scrolling view with a frozen companion, a
 * footer and a separate scroll bar, and joins them by signals. Column settings live in the model,
 * while order and visibility on screen belong to the view's header, so methods here often combine
 * the two. The current row is kept equal to the data set's cursor in both directions:
 * showCurrentRecord carries the cursor to the view and onCurrentChanged carries the view's row
 * back. A flag blocks the second direction while the model's rows are changing.
 */
#include "platform/grid/DataGrid.h"

#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/GridModel.h"
#include "platform/grid/GridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>

namespace grid {

// Members are initialised in the order the header declares them; the footer takes the view and the
// model, so both must stay declared before it.
DataGrid::DataGrid(QWidget* parent)
    : QFrame(parent),
      m_model(new GridModel(this)),
      m_view(new GridView(this)),
      m_delegate(new GridDelegate(this)),
      m_frozenDelegate(new GridDelegate(this)),
      m_footer(new GridFooter(m_view, m_model, this)),
      m_scrollBar(new QScrollBar(Qt::Horizontal, this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    // Connected before the views attach: while the rows change, the selection model moves its
    // current index in the middle of the change, which must not move the data set's cursor.
    const auto changing = [this] { m_modelChanging = true; };
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, changing);
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, changing);

    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->attach(m_model, m_delegate, m_frozenDelegate);

    // Qt calls slots in the order they were connected, so connecting this after attach lets the
    // views finish with a change first. The flag is cleared before the record is shown, otherwise
    // onCurrentChanged would return early and currentRowChanged would not be emitted.
    const auto changed = [this] {
        m_modelChanging = false;
        showCurrentRecord();
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, changed);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, changed);
    // The selection model is fetched after attach because a Qt view creates a new one when its
    // model is set.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::onCurrentChanged);

    // The footer repaints whenever a column or its total may have moved or changed.
    const auto repaintFooter = [this] { m_footer->update(); };
    connect(m_model, &GridModel::footerChanged, m_footer, repaintFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, m_footer, repaintFooter);
    connect(m_view->horizontalHeader(), &QHeaderView::sectionMoved, m_footer, repaintFooter);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, repaintFooter);
    // Widths dragged by the user are stored in the model, which is where column() and
    // columnsInVisualOrder() read them.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { m_model->setColumnWidth(column, size); });

    // The view's own horizontal scroll bar stays hidden; this one sits below the footer.
    QScrollBar* inner = m_view->horizontalScrollBar();
    connect(inner, &QScrollBar::rangeChanged, this, &DataGrid::syncScrollBar);
    // The two bars drive each other without looping, because setValue emits nothing when the value
    // is unchanged.
    connect(inner, &QScrollBar::valueChanged, m_scrollBar, &QScrollBar::setValue);
    connect(m_scrollBar, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    m_scrollBar->setObjectName(QStringLiteral("gridScrollBar"));
    m_scrollBar->hide();
    m_footer->hide();

    for (QHeaderView* header : {m_view->horizontalHeader(), m_view->frozenView()->horizontalHeader()})
        connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onTitleClicked);
    // The cast gives both list elements one type, which a range-for over a braced list requires.
    for (QTableView* v : {static_cast<QTableView*>(m_view), m_view->frozenView()}) {
        connect(v, &QAbstractItemView::activated, this,
                [this](const QModelIndex& index) { emit rowActivated(index.row()); });
    }
    connect(m_model, &GridModel::editFailed, this, &DataGrid::editFailed);
    for (GridDelegate* delegate : {m_delegate, m_frozenDelegate}) {
        connect(delegate, &GridDelegate::editButtonClicked, this, [this](const QModelIndex& index) {
            // index.column() is the column's place in the model, so the field found is right even
            // after the user has moved columns.
            emit editButtonClicked(index.row(), m_model->columns().at(index.column()).field);
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_scrollBar);
    setFocusProxy(m_view);
}

DataGrid::~DataGrid()
{
    // The parts outlive this object's own destructor (QWidget hides and deletes them later),
    // and hiding them still makes them signal: nothing may reach this object any more.
    const QObject* senders[] = {m_model, m_view->selectionModel(), m_view->horizontalScrollBar(),
                                m_view->horizontalHeader(), m_view->frozenView()->horizontalHeader(),
                                m_view, m_view->frozenView(), m_delegate, m_frozenDelegate, m_scrollBar};
    for (const QObject* sender : senders)
        sender->disconnect(this);
}

void DataGrid::setDataSet(ds::DataSet* set) { m_model->setDataSet(set); }
ds::DataSet* DataGrid::dataSet() const { return m_model->dataSet(); }

QTableView* DataGrid::view() const { return m_view; }
QTableView* DataGrid::frozenView() const { return m_view->frozenView(); }

void DataGrid::syncScrollBar()
{
    const QScrollBar* inner = m_view->horizontalScrollBar();
    m_scrollBar->setRange(inner->minimum(), inner->maximum());
    m_scrollBar->setPageStep(inner->pageStep());
    m_scrollBar->setSingleStep(inner->singleStep());
    // The value comes after the range, since a scroll bar clamps its value to the range it has at
    // that moment.
    m_scrollBar->setValue(inner->value());
    m_scrollBar->setVisible(inner->maximum() > inner->minimum());
}

// --- columns ---

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    // The model goes first: the layout step reads the columns back from it and needs the header to
    // have their sections.
    m_model->setColumns(columns);
    applyColumnLayout();
}

void DataGrid::applyColumnLayout()
{
    // The header keeps moves, widths and hidden sections across a model reset; a new column
    // set starts from its own.
    QHeaderView* header = m_view->horizontalHeader();
    const QList<GridColumn>& columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        // Going upwards, each step puts section c in its final place and leaves those before it
        // alone. A header showing 2, 0, 1 becomes 0, 2, 1 and then 0, 1, 2.
        header->moveSection(header->visualIndex(c), c);
        m_view->setColumnHidden(c, !columns[c].visible);
        m_view->setColumnWidth(c, columns[c].width);
    }
    m_view->syncFrozenColumns();
    m_footer->update();
}

int DataGrid::columnCount() const { return m_model->columnCount(); }
GridColumn DataGrid::column(int column) const { return m_model->columns().at(column); }

int DataGrid::columnOf(const QString& field) const
{
    const QList<GridColumn>& columns = m_model->columns();
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QList<GridColumn> DataGrid::columnsInVisualOrder() const
{
    QList<GridColumn> ordered;
    const QHeaderView* header = m_view->horizontalHeader();
    for (int v = 0; v < header->count(); ++v)
        ordered << column(header->logicalIndex(v));
    return ordered;
}

int DataGrid::visualIndex(int column) const { return m_view->horizontalHeader()->visualIndex(column); }

void DataGrid::setFrozenColumnCount(int count)
{
    m_view->setFrozenColumnCount(count);
    m_footer->update();
}

int DataGrid::frozenColumnCount() const { return m_view->frozenColumnCount(); }

// --- footer ---

void DataGrid::setFooterVisible(bool visible) { m_footer->setVisible(visible); }
// isVisibleTo gives the footer's own setting even while the grid itself is not on screen, where
// isVisible would be false.
bool DataGrid::isFooterVisible() const { return m_footer->isVisibleTo(this); }

void DataGrid::setColumnFooter(int column, FooterKind kind, const QString& text, Qt::Alignment alignment)
{
    m_model->setFooter(column, kind, text, alignment);
}

QString DataGrid::footerText(int column) const { return m_model->footerText(column); }

// --- sorting ---

void DataGrid::setSortsLocally(bool local) { m_sortsLocally = local; }
void DataGrid::setSortMarks(const QList<ds::SortKey>& keys) { m_model->setSortMarks(keys); }
QList<ds::SortKey> DataGrid::sortMarks() const { return m_model->sortMarks(); }

QString DataGrid::headerText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void DataGrid::onTitleClicked(int column)
{
    const QString field = m_model->columns().at(column).field;
    ds::DataSet* set = m_model->dataSet();
    // A column whose field the data set lacks cannot be sorted here, but the click is still
    // signalled below.
    if (m_sortsLocally && set && set->fieldIndex(field) >= 0) {
        const QList<ds::SortKey>& marks = m_model->sortMarks();
        // Only a single mark on this field counts as a repeated click; with several marks, or one
        // on another field, sorting starts again ascending. Repeated clicks therefore give
        // ascending, descending, ascending.
        const bool sameField = marks.size() == 1 && marks[0].field.compare(field, Qt::CaseInsensitive) == 0;
        const ds::SortKey key{field, sameField && !marks[0].descending};
        set->setIndex({key});
        m_model->setSortMarks({key});
    }
    emit titleClicked(field);
}

// --- editing ---

void DataGrid::setReadOnly(bool readOnly)
{
    m_model->setReadOnly(readOnly);
    m_view->viewport()->update();
    m_view->frozenView()->viewport()->update();
}

bool DataGrid::isReadOnly() const { return m_model->isReadOnly(); }
void DataGrid::setCellReadOnly(CellReadOnly test) { m_model->setCellReadOnly(std::move(test)); }

void DataGrid::setCellEditStyle(CellEditStyle style)
{
    // With no style given, this stays an empty function, and both delegates receive that in place
    // of any earlier one.
    GridDelegate::EditStyleOf styleOf;
    if (style) {
        styleOf = [this, style = std::move(style)](const QModelIndex& index) {
            return style(index.row(), m_model->columns().at(index.column()).field);
        };
    }
    m_delegate->setEditStyle(styleOf);
    m_frozenDelegate->setEditStyle(styleOf);
}

// --- rows and selection ---

void DataGrid::setRowSelect(bool rows) { m_view->setRowSelect(rows); }
bool DataGrid::rowSelect() const { return m_view->rowSelect(); }
void DataGrid::setMultiSelect(bool multi) { m_view->setMultiSelect(multi); }
bool DataGrid::multiSelect() const { return m_view->selectionMode() == QAbstractItemView::ExtendedSelection; }

int DataGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // An invalid current index has column -1, which makes the loop below pick the leftmost column
    // that is not hidden. If all are hidden, the row is not changed.
    int column = m_view->currentIndex().column();
    const QHeaderView* header = m_view->horizontalHeader();
    for (int v = 0; column < 0 && v < header->count(); ++v) {
        if (!header->isSectionHidden(header->logicalIndex(v)))
            column = header->logicalIndex(v);
    }
    if (column < 0)
        return;
    QItemSelectionModel::SelectionFlags command = QItemSelectionModel::ClearAndSelect;
    if (rowSelect())
        command |= QItemSelectionModel::Rows;
    // Setting the index fires currentRowChanged, so this call also moves the data set's cursor
    // through onCurrentChanged.
    m_view->selectionModel()->setCurrentIndex(m_model->index(row, column), command);
}

QList<int> DataGrid::selectedRows() const
{
    // Selected cells can form several ranges over one row; the set keeps each row once and in
    // ascending order.
    std::set<int> rows;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.insert(r);
    }
    if (rows.empty() && currentRow() >= 0)
        rows.insert(currentRow());
    return {rows.begin(), rows.end()};
}

void DataGrid::showCurrentRecord()
{
    const ds::DataSet* set = m_model->dataSet();
    // recNo counts from 1 and grid rows from 0. The comparison also protects a multi-row
    // selection, which setCurrentRow would replace with the one row.
    if (set && set->recNo() > 0 && set->recNo() - 1 != currentRow())
        setCurrentRow(set->recNo() - 1);
}

void DataGrid::onCurrentChanged(const QModelIndex& current)
{
    if (m_modelChanging || !current.isValid())
        return;
    ds::DataSet* set = m_model->dataSet();
    // The cursor moves only in the Browse state and only when it is elsewhere, so a row that came
    // from showCurrentRecord does not set it again. The signal below is emitted either way.
    if (set && set->state() == ds::DataSet::State::Browse && set->recNo() != current.row() + 1)
        set->setRecNo(current.row() + 1);
    emit currentRowChanged(current.row());
}

void DataGrid::exportToXls(const QString& path, const QString& sheetName) const
{
    QList<GridColumn> shown;
    for (const GridColumn& c : columnsInVisualOrder()) {
        if (c.visible)
            shown << c;
    }
    // The namespace is needed because the member of the same name hides the free function.
    grid::exportToXls(m_model->dataSet(), shown, path, sheetName);
}

} // namespace grid
