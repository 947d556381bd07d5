/*
 * A table view whose first shown columns stay in place while the rest scroll. A second view lies
 * over the left edge, sharing the model, selection and vertical position, and shows only the
 * frozen columns. syncFrozenColumns brings order, widths and visibility of that view in line with
 * the main header, which is the authority. m_boundary, the visual position where the frozen
 * columns end, is set there and read by the other methods.
 */
#include "platform/grid/GridView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace grid {

// The view over the frozen columns. It takes no keyboard focus: keys go to the main view,
// which knows all columns; an edit the main view starts in a frozen column opens here, where
// the cell is visible.
class FrozenColumnsView : public QTableView {
public:
    explicit FrozenColumnsView(GridView* main) : QTableView(main), m_main(main) {}

    // Gives the main view access to the protected edit of the base class.
    bool editFromMain(const QModelIndex& index, EditTrigger trigger, QEvent* event)
    {
        return QTableView::edit(index, trigger, event);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QTableView::mousePressEvent(event);
        // An open editor keeps the focus; taking it away would make the delegate commit and close
        // it.
        if (state() != EditingState)
            m_main->setFocus();
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // The focus moves on only after the base class has finished with the editor and its hint.
        QTableView::closeEditor(editor, hint);
        m_main->setFocus();
    }

private:
    GridView* m_main;
};

// Without this the style's own minimum would widen narrow columns; a width of 5 still becomes 8.
void AllowNarrowSections(QHeaderView* header)
{
    header->setMinimumSectionSize(8);
}

namespace {

void configureHeader(QHeaderView* header)
{
    AllowNarrowSections(header);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignCenter);
}

void configureView(QTableView* view)
{
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Both views get their fixed row height from here; if the heights differed, the frozen cells
    // would drift away from their rows.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    view->setWordWrap(false);
    configureHeader(view->horizontalHeader());
}

} // namespace

GridView::GridView(QWidget* parent)
    : QTableView(parent), m_frozen(new FrozenColumnsView(this)), m_separator(new QWidget(this))
{
    configureView(this);
    // Only the main header lets the user move columns; the frozen one just copies its order.
    horizontalHeader()->setSectionsMovable(true);

    configureView(m_frozen);
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->hide();

    m_separator->setAutoFillBackground(true);
    QPalette line = m_separator->palette();
    line.setColor(QPalette::Window, palette().color(QPalette::Dark));
    m_separator->setPalette(line);
    m_separator->hide();

    // The two bars drive each other without looping, because setValue emits nothing when the value
    // is unchanged.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_frozen->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &GridView::onSectionMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridView::onSectionResized);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int newSize) {
                // A drag in the frozen header sets the main column's width, and onSectionResized
                // passes it back, where it is no longer a change. Size 0 means hiding, not a new
                // width.
                if (!m_syncing && newSize > 0)
                    setColumnWidth(logical, newSize);
            });
}

GridView::~GridView()
{
    // As the parts are hidden and deleted after this destructor, they must not call back.
    horizontalHeader()->disconnect(this);
    m_frozen->horizontalHeader()->disconnect(this);
}

// Each view needs its own delegate: a view answers its delegate's commitData and closeEditor
// signals, so with a shared one both would react to the same editor.
void GridView::attach(QAbstractItemModel* model, QAbstractItemDelegate* delegate,
                      QAbstractItemDelegate* frozenDelegate)
{
    setModel(model);
    setItemDelegate(delegate);
    m_frozen->setModel(model);
    m_frozen->setItemDelegate(frozenDelegate);
    // setModel gave the frozen view a selection model of its own. It is replaced by the main
    // view's, so that both highlight the same rows, and then deleted, as the view does not do
    // that.
    QItemSelectionModel* own = m_frozen->selectionModel();
    m_frozen->setSelectionModel(selectionModel());
    delete own;
    connect(model, &QAbstractItemModel::modelReset, this, &GridView::syncFrozenColumns);
}

QTableView* GridView::frozenView() const { return m_frozen; }

void GridView::setFrozenColumnCount(int count)
{
    m_frozenCount = std::max(0, count);
    syncFrozenColumns();
}

// Turns a count of shown columns into a visual position. With the order A, B (hidden), C, D and a
// count of 2, C is the second one shown and the result is 3, so B lies within the range. A count
// above the number of shown columns freezes them all.
int GridView::frozenBoundary() const
{
    if (m_frozenCount <= 0)
        return 0;
    const QHeaderView* header = horizontalHeader();
    int shown = 0;
    for (int v = 0; v < header->count(); ++v) {
        if (!header->isSectionHidden(header->logicalIndex(v)) && ++shown == m_frozenCount)
            return v + 1;
    }
    return header->count();
}

// Compares with the stored boundary, so after columns are hidden or shown the answer is current
// only once syncFrozenColumns has run.
bool GridView::isFrozenColumn(int column) const
{
    return column >= 0 && horizontalHeader()->visualIndex(column) < m_boundary;
}

int GridView::frozenWidth() const
{
    int width = 0;
    const QHeaderView* header = horizontalHeader();
    for (int v = 0; v < m_boundary; ++v)
        width += header->sectionSize(header->logicalIndex(v));  // hidden sections have size 0
    return width;
}

void GridView::syncFrozenColumns()
{
    const QHeaderView* header = horizontalHeader();
    QHeaderView* frozenHeader = m_frozen->horizontalHeader();
    // Comes first, since isFrozenColumn and frozenWidth below read it.
    m_boundary = frozenBoundary();
    // Showing a frozen section again restores its old width and reports it as a resize; the flag
    // keeps that stale width from reaching the main view.
    m_syncing = true;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        // After step v, positions 0 to v match the main header, and later moves only take sections
        // from further right.
        frozenHeader->moveSection(frozenHeader->visualIndex(logical), v);
    }
    for (int c = 0; c < header->count(); ++c) {
        const bool shown = isFrozenColumn(c) && !isColumnHidden(c);
        m_frozen->setColumnHidden(c, !shown);
        if (shown)
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    m_syncing = false;
    const bool active = frozenWidth() > 0;
    m_frozen->setVisible(active);
    m_separator->setVisible(active);
    updateFrozenGeometry();
    viewport()->update();
}

void GridView::updateFrozenGeometry()
{
    // Asks whether the frozen view would be visible within this one, which also holds before the
    // grid itself is shown.
    if (!m_frozen->isVisibleTo(this))
        return;
    const int x = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    const int y = frameWidth();
    const int width = frozenWidth();
    // Ends at the bottom of the viewport, so the horizontal scroll bar stays uncovered. The header
    // heights must match for the rows to line up.
    const int height = viewport()->height() + horizontalHeader()->height();
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->setGeometry(x, y, width, height);
    m_separator->setGeometry(x + width, y, SeparatorWidth, height);
    m_frozen->raise();
    m_separator->raise();
}

// Undoes a move that starts or ends among the frozen columns: with a boundary of 2, a move from 4
// to 1 is reversed, one from 3 to 5 stands. This applies to moves made by code too, unless the
// frozen count is 0.
void GridView::onSectionMoved(int, int from, int to)
{
    if (m_revertingMove)
        return;
    if (from < m_boundary || to < m_boundary) {
        // Moving the section back emits sectionMoved again; the flag ends that nested call at
        // once.
        m_revertingMove = true;
        horizontalHeader()->moveSection(to, from);
        m_revertingMove = false;
    }
    syncFrozenColumns();
}

void GridView::onSectionResized(int logical, int, int newSize)
{
    if (isFrozenColumn(logical) && newSize > 0) {
        m_frozen->setColumnWidth(logical, newSize);
        updateFrozenGeometry();
    }
}

void GridView::setRowSelect(bool rows)
{
    m_rowSelect = rows;
    const auto behavior = rows ? SelectRows : SelectItems;
    setSelectionBehavior(behavior);
    m_frozen->setSelectionBehavior(behavior);
}

void GridView::setMultiSelect(bool multi)
{
    const auto mode = multi ? ExtendedSelection : SingleSelection;
    setSelectionMode(mode);
    m_frozen->setSelectionMode(mode);
}

// The base class knows nothing of the frozen view on top, so its horizontal scrolling is corrected
// afterwards.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    QScrollBar* bar = horizontalScrollBar();
    if (isFrozenColumn(index.column())) {
        // A frozen cell is always in view horizontally; only the rows scroll.
        const int keep = bar->value();
        QTableView::scrollTo(index, hint);
        bar->setValue(keep);
        return;
    }
    QTableView::scrollTo(index, hint);
    // A cell scrolled to the left edge would lie under the frozen columns.
    const int hiddenBy = frozenWidth() - visualRect(index).left();
    // With 150 frozen pixels and a cell starting at 100, the bar goes back by 50 and the cell
    // starts at 150. This works because the bar counts in pixels.
    if (hiddenBy > 0)
        bar->setValue(bar->value() - hiddenBy);
}

// QTableView changes the row on Home and End only with Ctrl; without it they move within the row,
// as they still do when single cells are selected.
QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Selecting whole rows, Home and End go to the first and last row.
    if (m_rowSelect && (action == MoveHome || action == MoveEnd))
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

// An editor opened by the main view in a frozen column would be hidden under the frozen view, so
// the request goes there with its trigger and event.
bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (index.isValid() && isFrozenColumn(index.column()) && m_frozen->isVisibleTo(this))
        return m_frozen->editFromMain(index, trigger, event);
    return QTableView::edit(index, trigger, event);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

// Catches changes of headers and scroll bars that alter the viewport without resizing the widget.
void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    updateFrozenGeometry();
}

} // namespace grid
