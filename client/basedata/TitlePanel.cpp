/*
 * Builds a white strip with a bold caption as the first item of a horizontal row.
 */
#include "client/basedata/TitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>

TTitlePanel::TTitlePanel(const QString& caption, QWidget* parent, int pixelSize) : QFrame(parent)
{
    // A child widget does not paint its own palette background by default, so the white Window
    // colour needs this flag to show.
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, Qt::white);
    setPalette(strip);
    setMinimumHeight(41);

    m_caption = new QLabel(caption, this);
    UseTitleFont(m_caption, pixelSize);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 6, 8, 6);
    m_row->addWidget(m_caption);
}

void TTitlePanel::UseTitleFont(QLabel* label, int pixelSize)
{
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(pixelSize);
    label->setFont(font);
}
