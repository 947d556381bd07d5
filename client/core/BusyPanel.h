#pragma once
// The main window's busy panel: one line of text over the disabled window while a start-up step
// works. The steps that load settings and templates talk to it through this interface, so that
// they run without the main window in tests.

#include <QString>

class IBusyPanel {
public:
    virtual ~IBusyPanel() = default;

    // Shows the panel with `text` (or changes its text) and paints it before returning.
    virtual void ShowBusy(const QString& text) = 0;
    // Hides the panel and enables the window again.
    virtual void HideBusy() = 0;
};

// Shows the panel for its own lifetime, so it goes also when the step fails or throws.
class TBusyScope {
public:
    TBusyScope(IBusyPanel& panel, const QString& text) : m_panel(panel) { m_panel.ShowBusy(text); }
    ~TBusyScope() { m_panel.HideBusy(); }

    void SetText(const QString& text) { m_panel.ShowBusy(text); }

    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    IBusyPanel& m_panel;
};
