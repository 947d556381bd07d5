#pragma once
// TFrmBase, the base of the client's forms: lists, entry forms, pickers, statistics and print
// forms, the account-set choice and the launcher. It gives every such form a settings key and
// settings files, the creation protocol (construct, set the public fields, ChuShiZhi, then show
// as a tabbed child of the main window or modally), a tab on the main window while it is a child
// there, and ExecuteCmd, through which the dispatcher hands every change notice to every open
// form.
//
// Window size: a sizeable form shown as a dialog takes its last size from section sName of
// fIniFile; on close every form that is not maximised writes its size there when fIniFile is
// set. A form with a fixed border keeps its design size.

#include "client/core/CmdReceivers.h"

#include <QDialog>
#include <QString>

#include <cstdint>

// What closing a form does with it.
enum TCloseAction { caNone, caHide, caFree };

enum class TBorderStyle { Sizeable, Dialog };

class TFrmBase : public QDialog, public ICmdReceiver {
    Q_OBJECT
public:
    explicit TFrmBase(QWidget* owner = nullptr);
    ~TFrmBase() override;

    QString sName;         // settings key: ini section and stem of the layout file names
    QString TabSheetName;  // name of the form's tab while it is a child of the main window
    bool fIsShowModal = false;

    // The form's window id: process-unique, non-zero, given at creation.
    uint32_t Handle() const { return m_handle; }

    virtual void FormActivate();
    // True for a form that refuses every close (the launcher): its tab offers no close box and
    // its close does nothing.
    virtual bool StaysOpen() const { return false; }
    // Per-class set-up, called by the creator after it has set the public fields.
    virtual void ChuShiZhi();
    // One change notice; the form works on its own copy.
    void ExecuteCmd(TCommandInfo Cmd) override;

    // Makes the form a child window of the main window's workspace, which it fills: it comes
    // to the front and gets its tab. The main window owns it from then on.
    void ShowAsMdiChild();
    bool IsMdiChild() const { return m_isMdiChild; }

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle style) { m_borderStyle = style; }

    QString IniFileName() const { return fIniFile; }
    QString ConfigPath() const { return fConfigPath; }

protected:
    // The show and close handlers. A descendant that brings its own calls these first, or
    // replaces them.
    virtual void FormShow();
    virtual void FormClose(TCloseAction& Action);

    // Every way a form ends goes through here: its buttons, Escape and the close box.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QString fIniFile;     // the form's settings file, as a rule ZtInfo.IniFile; empty: no size kept
    QString fConfigPath;  // folder of the form's layout files, as a rule ZtInfo.Path

private:
    bool isFormMaximised() const;
    void saveSize();

    const uint32_t m_handle;
    bool m_isMdiChild = false;
    bool m_shownAsChild = false;  // a child window is set up by its first show only
    TBorderStyle m_borderStyle = TBorderStyle::Sizeable;
};
