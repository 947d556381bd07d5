#pragma once
// The white title strip across the top of the dialogs: a bold caption on the left (16 pixels
// unless the dialog asks for another size), and room on its row for further labels or buttons.

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QString;

class TTitlePanel : public QFrame {
    Q_OBJECT
public:
    TTitlePanel(const QString& caption, QWidget* parent, int pixelSize = 16);

    QLabel* Caption() const { return m_caption; }
    // The row of the strip; the caption is its first item.
    QHBoxLayout* Row() const { return m_row; }

    // Gives a label of the strip the title's font: bold, 16 pixels unless asked otherwise.
    static void UseTitleFont(QLabel* label, int pixelSize = 16);

private:
    QLabel* m_caption;
    QHBoxLayout* m_row;
};
