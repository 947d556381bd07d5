#pragma once
// The thin bar between a list's left panel and its right part. Dragging it sets the panel's
// width within the panel's limits; it carries a small button at its left edge, vertically at
// the bar's middle less 5 pixels, which the form uses to hide and show the panel.

#include <QFrame>

class QPushButton;

class TPanelSplitter : public QFrame {
    Q_OBJECT
public:
    static constexpr int BarWidth = 12;
    static constexpr int ButtonHeight = 36;

    TPanelSplitter(QWidget* panel, int minWidth, int maxWidth, QWidget* parent = nullptr);

    // The button it carries; the splitter places it, the form handles its clicks.
    void SetButton(QPushButton* button);

    // The panel's width, kept within the limits.
    void SetPanelWidth(int width);
    int PanelWidth() const { return m_width; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton();

    QWidget* m_panel;
    QPushButton* m_button = nullptr;
    int m_min;
    int m_max;
    int m_width;
    int m_dragStartX = -1;  // global x where a drag began; -1 while not dragging
    int m_dragStartWidth = 0;
};
