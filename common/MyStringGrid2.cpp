#include "common/MyStringGrid2.h"

#include "platform/grid/GridView.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <vector>

namespace {

constexpr int InitialCount = 5;

// The in-place editor with an ellipsis button at its right end.
class EllipsisEditor : public QWidget {
public:
    explicit EllipsisEditor(QWidget* parent)
        : QWidget(parent), edit(new QLineEdit(this)), button(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        edit->setFrame(false);
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        layout->addWidget(edit);
        layout->addWidget(button);
        setFocusProxy(edit);
    }

    QLineEdit* edit;
    QToolButton* button;
};

} // namespace

// The cells, row 0 and column 0 included. The view sees cell (col, row) of rows and columns
// from 1 as its item (row - 1, col - 1); row 0 and column 0 are its header texts.
class TMyStringGrid2::Model : public QAbstractTableModel {
public:
    explicit Model(TMyStringGrid2* grid)
        : QAbstractTableModel(grid),
          cells(InitialCount, std::vector<QString>(InitialCount)),
          aligns(InitialCount, taLeftJustify),
          m_grid(grid)
    {
    }

    std::vector<std::vector<QString>> cells; // [row][col]
    std::vector<TAlignment> aligns;          // one per column

    int rows() const { return int(cells.size()); }
    int cols() const { return int(aligns.size()); }
    bool holds(int col, int row) const { return col >= 0 && col < cols() && row >= 0 && row < rows(); }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows() - 1; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : cols() - 1; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return cells[row][col];
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(CellAlignment(aligns[col]));
        return {};
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        set(index.column() + 1, index.row() + 1, value.toString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::NoItemFlags;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        if (role != Qt::DisplayRole)
            return {};
        return orientation == Qt::Horizontal ? m_grid->DisplayText(section + 1, 0)
                                             : m_grid->DisplayText(0, section + 1);
    }

    void set(int col, int row, const QString& text)
    {
        if (!holds(col, row))
            return;
        cells[row][col] = text;
        if (row > 0 && col > 0) {
            const QModelIndex changed = index(row - 1, col - 1);
            emit dataChanged(changed, changed); // also refreshes an editor open on the cell
        } else if (row == 0 && col > 0) {
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        } else if (col == 0 && row > 0) {
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        }
    }

    // Applies `change` to every cell of rows 1.. and columns 1...
    void changeContent(const std::function<QString(const QString&)>& change)
    {
        if (rows() < 2 || cols() < 2)
            return;
        for (int row = 1; row < rows(); ++row)
            for (int col = 1; col < cols(); ++col)
                cells[row][col] = change(cells[row][col]);
        emit dataChanged(index(0, 0), index(rows() - 2, cols() - 2));
    }

    void setRows(int count)
    {
        count = std::max(count, 1);
        const int old = rows();
        if (count > old) {
            beginInsertRows({}, old - 1, count - 2);
            cells.resize(count, std::vector<QString>(cols()));
            endInsertRows();
        } else if (count < old) {
            beginRemoveRows({}, count - 1, old - 2);
            cells.resize(count);
            endRemoveRows();
        }
    }

    void setCols(int count)
    {
        count = std::max(count, 1);
        const int old = cols();
        if (count > old)
            beginInsertColumns({}, old - 1, count - 2);
        else if (count < old)
            beginRemoveColumns({}, count - 1, old - 2);
        else
            return;
        for (auto& row : cells)
            row.resize(count);
        aligns.resize(count, taLeftJustify);
        if (count > old)
            endInsertColumns();
        else
            endRemoveColumns();
    }

    void removeRow(int row)
    {
        beginRemoveRows({}, row - 1, row - 1);
        cells.erase(cells.begin() + row);
        endRemoveRows();
    }

private:
    TMyStringGrid2* m_grid;
};

// Creates the in-place editor of the style OnGetEditStyle chooses for the cell.
class TMyStringGrid2::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(TMyStringGrid2* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        TEditStyle style = esSimple;
        if (m_grid->m_onGetEditStyle)
            m_grid->m_onGetEditStyle(col, row, style);

        QWidget* editor = nullptr;
        if (style == esEllipsis) {
            auto* ellipsis = new EllipsisEditor(parent);
            connect(ellipsis->button, &QToolButton::clicked, m_grid, [grid = m_grid] { grid->editButtonClicked(); });
            ellipsis->edit->installEventFilter(const_cast<Delegate*>(this));
            editor = ellipsis;
        } else if (style == esPickList) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            QStringList items;
            if (m_grid->m_onGetPickListItems)
                m_grid->m_onGetPickListItems(col, row, items);
            combo->addItems(items);
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        m_grid->m_editor = editor;
        m_grid->applyEditorSettings();
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* ellipsis = dynamic_cast<EllipsisEditor*>(editor))
            ellipsis->edit->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setEditText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* ellipsis = dynamic_cast<EllipsisEditor*>(editor))
            model->setData(index, ellipsis->edit->text());
        else if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // The view watches the editor it was given for the focus leaving it, to write its text into
    // the cell; with the ellipsis editor the focus is on its line edit, so the line edit's
    // focus-out counts as the editor's.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(object);
        if (auto* ellipsis = edit ? dynamic_cast<EllipsisEditor*>(edit->parentWidget()) : nullptr) {
            // Keys reach the editor itself when its line edit passes them on.
            return event->type() == QEvent::FocusOut && QStyledItemDelegate::eventFilter(ellipsis, event);
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TMyStringGrid2* m_grid;
};

TMyStringGrid2::TMyStringGrid2(QWidget* parent) : QTableView(parent), m_model(new Model(this))
{
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);

    QHeaderView* captions = horizontalHeader();
    grid::AllowNarrowSections(captions);
    captions->setDefaultSectionSize(DefaultColWidth);
    captions->setFixedHeight(DefaultRowHeight);
    captions->setHighlightSections(false);
    QHeaderView* numbers = verticalHeader();
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setDefaultSectionSize(DefaultRowHeight);
    numbers->setHighlightSections(false);
    numbers->setFixedWidth(m_col0Width);

    // Cell (0, 0) is the view's corner button; it shows XuHaoLieBiaoTi.
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (m_corner)
        m_corner->installEventFilter(this);
}

TMyStringGrid2::~TMyStringGrid2() = default;

int TMyStringGrid2::ColCount() const
{
    return m_model->cols();
}

void TMyStringGrid2::setColCount(int count)
{
    m_model->setCols(count);
}

int TMyStringGrid2::RowCount() const
{
    return m_model->rows();
}

void TMyStringGrid2::setRowCount(int count)
{
    m_model->setRows(count);
}

QString TMyStringGrid2::Cells(int ACol, int ARow) const
{
    return m_model->holds(ACol, ARow) ? m_model->cells[ARow][ACol] : QString();
}

void TMyStringGrid2::setCells(int ACol, int ARow, const QString& text)
{
    m_model->set(ACol, ARow, text);
}

QString TMyStringGrid2::DisplayText(int ACol, int ARow) const
{
    if (!m_model->holds(ACol, ARow))
        return {};
    if (ACol > 0)
        return m_model->cells[ARow][ACol];
    if (ARow == 0)
        return m_xuHaoLieBiaoTi;
    const QString& text = m_model->cells[ARow][0];
    return text.trimmed().isEmpty() ? QString::number(ARow) : text;
}

int TMyStringGrid2::ColWidths(int ACol) const
{
    if (ACol == 0)
        return m_col0Width;
    return ACol > 0 && ACol < ColCount() ? columnWidth(ACol - 1) : 0;
}

void TMyStringGrid2::setColWidths(int ACol, int width)
{
    if (ACol == 0) {
        m_col0Width = width;
        verticalHeader()->setFixedWidth(width);
    } else if (ACol > 0 && ACol < ColCount()) {
        setColumnWidth(ACol - 1, width);
    }
}

TAlignment TMyStringGrid2::ColAligns(int Index) const
{
    return m_model->aligns[Index >= 0 && Index < ColCount() ? Index : 0];
}

void TMyStringGrid2::setColAligns(int Index, TAlignment value)
{
    if (Index < 0 || Index >= ColCount())
        return;
    m_model->aligns[Index] = value;
    viewport()->update();
}

int TMyStringGrid2::Col() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.column() + 1 : 1;
}

int TMyStringGrid2::Row() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void TMyStringGrid2::setCurrentCell(int ACol, int ARow)
{
    if (ACol > 0 && ARow > 0 && m_model->holds(ACol, ARow))
        setCurrentIndex(m_model->index(ARow - 1, ACol - 1));
}

QRect TMyStringGrid2::CellRect(int ACol, int ARow) const
{
    if (!m_model->holds(ACol, ARow))
        return {};
    // Column 0 lies over the row numbers, the others over the viewport; likewise for rows.
    const QHeaderView* numbers = verticalHeader();
    const QHeaderView* captions = horizontalHeader();
    int left, width, clipLeft, clipWidth;
    if (ACol == 0) {
        if (numbers->isHidden())
            return {};
        left = clipLeft = numbers->x();
        width = clipWidth = numbers->width();
    } else {
        if (isColumnHidden(ACol - 1))
            return {};
        left = viewport()->x() + columnViewportPosition(ACol - 1);
        width = columnWidth(ACol - 1);
        clipLeft = viewport()->x();
        clipWidth = viewport()->width();
    }
    int top, height, clipTop, clipHeight;
    if (ARow == 0) {
        if (captions->isHidden())
            return {};
        top = clipTop = captions->y();
        height = clipHeight = captions->height();
    } else {
        if (isRowHidden(ARow - 1))
            return {};
        top = viewport()->y() + rowViewportPosition(ARow - 1);
        height = rowHeight(ARow - 1);
        clipTop = viewport()->y();
        clipHeight = viewport()->height();
    }
    return QRect(left, top, width, height).intersected(QRect(clipLeft, clipTop, clipWidth, clipHeight));
}

void TMyStringGrid2::setXuHaoLieBiaoTi(const QString& caption)
{
    m_xuHaoLieBiaoTi = caption;
    if (m_corner)
        m_corner->update();
}

void TMyStringGrid2::setButtonWidth(int width)
{
    m_buttonWidth = width;
    applyEditorSettings();
}

void TMyStringGrid2::setDropDownRows(int rows)
{
    m_dropDownRows = rows;
    applyEditorSettings();
}

void TMyStringGrid2::applyEditorSettings()
{
    if (auto* ellipsis = dynamic_cast<EllipsisEditor*>(m_editor.data())) {
        if (m_buttonWidth > 0)
            ellipsis->button->setFixedWidth(m_buttonWidth);
    } else if (auto* combo = qobject_cast<QComboBox*>(m_editor.data())) {
        if (m_dropDownRows > 0)
            combo->setMaxVisibleItems(m_dropDownRows);
    }
}

void TMyStringGrid2::editButtonClicked()
{
    if (m_onEditButtonClick)
        m_onEditButtonClick(this, Col(), Row());
}

void TMyStringGrid2::AppendRows(int appendRowCount)
{
    setRowCount(RowCount() + appendRowCount);
}

void TMyStringGrid2::DelContent()
{
    m_model->changeContent([](const QString&) { return QString(); });
}

void TMyStringGrid2::DelRowContent(int vRow)
{
    if (vRow <= 0 || vRow >= RowCount())
        return;
    for (int col = 1; col < ColCount(); ++col)
        setCells(col, vRow, QString());
}

void TMyStringGrid2::DelRow(int vRow)
{
    if (vRow <= 0 || vRow >= RowCount())
        return;
    m_model->removeRow(vRow);
}

void TMyStringGrid2::DelRowKeepingOne(int vRow)
{
    if (RowCount() <= 2)
        DelRowContent(vRow);
    else
        DelRow(vRow);
}

void TMyStringGrid2::TrimContent()
{
    m_model->changeContent([](const QString& text) { return text.trimmed(); });
}

int TMyStringGrid2::GetColByCX(int AX) const
{
    for (int col = 0; col < ColCount() - 1; ++col) {
        const QRect cell = CellRect(col, 0);
        if (!cell.isEmpty() && AX >= cell.left() && AX < cell.left() + cell.width())
            return col;
    }
    return ColCount() - 1;
}

int TMyStringGrid2::GetRowByCY(int AY) const
{
    for (int row = 0; row < RowCount() - 1; ++row) {
        const QRect cell = CellRect(0, row);
        if (!cell.isEmpty() && AY > cell.top() && AY < cell.top() + cell.height())
            return row;
    }
    return RowCount() - 1;
}

void TMyStringGrid2::GetCellByCoordinate(int AX, int AY, int& ACol, int& ARow) const
{
    ACol = GetColByCX(AX);
    ARow = GetRowByCY(AY);
}

int TMyStringGrid2::GetCanInputContentRow(const QStringList& EmptyField)
{
    std::vector<int> cols;
    for (const QString& caption : EmptyField)
        cols.push_back(ColOfCaption(caption));
    for (int row = 1; row < RowCount(); ++row) {
        const bool blank = std::all_of(cols.begin(), cols.end(),
                                       [&](int col) { return Cells(col, row).trimmed().isEmpty(); });
        if (blank)
            return row;
    }
    AppendRows(1);
    return RowCount() - 1;
}

int TMyStringGrid2::ColOfCaption(const QString& Field) const
{
    for (int col = 0; col < ColCount(); ++col)
        if (m_model->cells[0][col] == Field)
            return col;
    return -1;
}

void TMyStringGrid2::SetCellValue(const QString& Field, int Row, const QString& Value)
{
    setCells(ColOfCaption(Field), Row, Value);
}

void TMyStringGrid2::SetCellValue(const QString& Field, int Row, Currency Value)
{
    SetCellValue(Field, Row, Value.toSqlText());
}

QString TMyStringGrid2::GetCellValue(const QString& Field, int Row) const
{
    return Cells(ColOfCaption(Field), Row);
}

Currency TMyStringGrid2::GetCellValue(const QString& Field, int Row, Currency Default) const
{
    return Currency::parse(GetCellValue(Field, Row)).value_or(Default);
}

bool TMyStringGrid2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_corner && event->type() == QEvent::Paint) {
        paintCorner();
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void TMyStringGrid2::paintCorner()
{
    QStyleOptionHeader option;
    option.initFrom(m_corner);
    option.rect = m_corner->rect();
    option.position = QStyleOptionHeader::OnlyOneSection;
    option.text = m_xuHaoLieBiaoTi;
    option.textAlignment = Qt::AlignCenter;
    QPainter painter(m_corner);
    m_corner->style()->drawControl(QStyle::CE_Header, &option, &painter, m_corner);
}
