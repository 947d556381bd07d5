/*
 * Turns a mouse drag on the bar into a new fixed width for the panel. A press records the
 * pointer's global x and the current width, moves compute from those two, and a release ends the
 * drag by setting the start back to -1.
 */
#include "client/basedata/PanelSplitter.h"

#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

TPanelSplitter::TPanelSplitter(QWidget* panel, int minWidth, int maxWidth, QWidget* parent)
    : QFrame(parent), m_panel(panel), m_min(minWidth), m_max(maxWidth), m_width(panel->width())
{
    setFixedWidth(BarWidth);
    setCursor(Qt::SplitHCursor);
}

void TPanelSplitter::SetButton(QPushButton* button)
{
    m_button = button;
    m_button->setParent(this);
    m_button->setFixedSize(BarWidth, ButtonHeight);
    m_button->setCursor(Qt::ArrowCursor);
    placeButton();
}

void TPanelSplitter::SetPanelWidth(int width)
{
    m_width = std::clamp(width, m_min, m_max);
    m_panel->setFixedWidth(m_width);
}

void TPanelSplitter::mousePressEvent(QMouseEvent* event)
{
    // A hidden panel starts no drag.
    if (event->button() == Qt::LeftButton && !m_panel->isHidden()) {
        m_dragStartX = int(event->globalPosition().x());
        m_dragStartWidth = m_width;
    }
    QFrame::mousePressEvent(event);
}

void TPanelSplitter::mouseMoveEvent(QMouseEvent* event)
{
    // Pressed at x 500 with width 200, a pointer at 530 asks for 230, which SetPanelWidth then
    // clamps.
    if (m_dragStartX >= 0)
        SetPanelWidth(m_dragStartWidth + int(event->globalPosition().x()) - m_dragStartX);
    QFrame::mouseMoveEvent(event);
}

void TPanelSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragStartX = -1;
    QFrame::mouseReleaseEvent(event);
}

void TPanelSplitter::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    placeButton();
}

void TPanelSplitter::placeButton()
{
    // Resizes can arrive before SetButton. A bar 400 high puts the button at (400 - 36) / 2 - 5 =
    // 177.
    if (m_button)
        m_button->move(0, std::max(0, (height() - m_button->height()) / 2 - 5));
}
