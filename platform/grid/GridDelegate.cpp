/*
 * Draws grid cells and turns clicks, keys and editor actions into writes to the model. The model's
 * CheckStateRole value picks the path: when it is valid, paint draws a centred box and editorEvent
 * toggles it through setData; otherwise both use the base class. Painting and hit testing share
 * checkRect, so the box reacts where it is drawn.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/grid/GridModel.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPersistentModelIndex>

namespace grid {
namespace {

// An option may come without a widget; the application's style then stands in.
QStyle* styleOf(const QStyleOptionViewItem& option)
{
    return option.widget ? option.widget->style() : QApplication::style();
}

QIcon ellipsisIcon(const QPalette& palette)
{
    QPixmap pixmap(16, 16);
    // A new QPixmap has undefined pixels, so it is cleared before the text is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(palette.color(QPalette::Text));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("…"));
    return QIcon(pixmap);
}

} // namespace

// The style reports a size for the indicator only when the option has the check feature, which the
// option passed to editorEvent lacks, so it is set on a copy. A 16 x 16 box in a 64 x 20 cell lies
// 24 pixels from the left and 2 from the top.
QRect GridDelegate::checkRect(const QStyleOptionViewItem& option)
{
    QStyleOptionViewItem o = option;
    o.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QSize size = styleOf(o)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, o.widget).size();
    return QStyle::alignedRect(o.direction, Qt::AlignCenter, size, o.rect);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Without a width there is nothing to fit the text into, so it stays whole.
    if (option->rect.width() <= 0 || !index.data(GridModel::IsDateTimeRole).toBool())
        return;
    // The room an item view leaves for a cell's text.
    const int margin = styleOf(*option)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    // The text is cut at its first space: with a margin of 3, a 100 pixel cell has room for 94
    // pixels, and a wider text keeps only its date. Text without a space is left to the usual
    // elision.
    const int space = option->text.indexOf(u' ');
    if (space > 0 && option->fontMetrics.horizontalAdvance(option->text) > option->rect.width() - 2 * margin)
        option->text.truncate(space);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant check = index.data(Qt::CheckStateRole);
    if (!check.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle* style = styleOf(opt);

    // The style first draws the cell without its indicator, for the background, selection and
    // focus; its own indicator would not be centred.
    QStyleOptionViewItem cell = opt;
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, opt.widget);

    QStyleOptionViewItem box = opt;
    box.rect = checkRect(opt);
    box.state &= ~(QStyle::State_HasFocus | QStyle::State_On | QStyle::State_Off);
    box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, opt.widget);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index)
{
    const QVariant check = index.data(Qt::CheckStateRole);
    if (!check.isValid())
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const Qt::ItemFlags flags = index.flags();
    // Read-only check cells stop here, so neither mouse nor keys can toggle them.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !checkRect(option).contains(mouse->position().toPoint()))
            return false;
        // Press and double click land on the box without toggling it; the release toggles.
        if (event->type() != QEvent::MouseButtonRelease)
            return true;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return false;
        break;
    }
    default: return false;
    }
    // The box is not changed here: it follows the model, so a refused write leaves it as it was.
    const bool checked = check.toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!m_styleOf || m_styleOf(index) != EditStyle::Ellipsis)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    QAction* button = editor->addAction(ellipsisIcon(editor->palette()), QLineEdit::TrailingPosition);
    // Committing may move or remove the row; a persistent index follows it or turns invalid, and
    // then no click is reported.
    const QPersistentModelIndex target(index);
    // const_cast: the signals belong to this delegate; createEditor is const only by its base.
    auto* self = const_cast<GridDelegate*>(this);
    // The button is a child of the editor, so the captured editor pointer is alive whenever the
    // button triggers.
    connect(button, &QAction::triggered, self, [self, editor, target] {
        emit self->commitData(editor);
        emit self->closeEditor(editor);
        if (target.isValid())
            emit self->editButtonClicked(target);
    });
    return editor;
}

} // namespace grid
