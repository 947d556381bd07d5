#include "client/basedata/TitlePanel.h"

#include <QHBoxLayout>
#include <QLabel>

TTitlePanel::TTitlePanel(const QString& caption, QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
    QPalette strip = palette();
    strip.setColor(QPalette::Window, Qt::white);
    setPalette(strip);
    setMinimumHeight(41);

    m_caption = new QLabel(caption, this);
    UseTitleFont(m_caption);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 6, 8, 6);
    m_row->addWidget(m_caption);
}

void TTitlePanel::UseTitleFont(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(16);
    label->setFont(font);
}
