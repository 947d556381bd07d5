/*
 * Takes a form from its first show to its close along one of two paths: as a tabbed child of the
 * main window or as a dialog. showEvent filters out repeated shows and calls FormShow, which adds
 * the tab or restores the size. done asks FormClose what is to happen and then hides, deletes or
 * keeps the form. m_isMdiChild picks the path at each step, so ShowAsMdiChild sets it before it
 * hands the form to the main window.
 */
#include "client/core/BaseForm.h"

#include "client/core/ClientGlobals.h"
#include "client/core/CmdReceivers.h"
#include "client/core/ZuCuangKou.h"
#include "common/ErrorLog.h"
#include "common/IniHelpers.h"

#include <QKeyEvent>
#include <QShowEvent>

#include <stdexcept>

namespace {

constexpr qint64 SizeWriteFailedCode = 201703161010;

const QString WidthKey = QStringLiteral("FormWidth");
const QString HeightKey = QStringLiteral("FormHeight");

} // namespace

TFrmBase::TFrmBase(QWidget* owner) : QDialog(owner), m_handle(NewWindowHandle())
{
    setWindowTitle(QStringLiteral("基础窗口"));
    resize(683, 471);
}

TFrmBase::~TFrmBase() = default;

void TFrmBase::ChuShiZhi() {}

void TFrmBase::ExecuteCmd(TCommandInfo) {}

void TFrmBase::FormActivate()
{
    if (IsMdiChild() && FrmZuCuangKou)
        FrmZuCuangKou->TsActive(TabSheetName);
}

void TFrmBase::ShowAsMdiChild()
{
    if (!FrmZuCuangKou)
        throw std::logic_error("a child window needs the main window");
    m_isMdiChild = true;
    FrmZuCuangKou->AddMdiChild(this);
}

void TFrmBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored, and are no new show.
    if (event->spontaneous())
        return;
    if (IsMdiChild()) {
        // Switching tabs shows it again; that is no new show.
        if (m_shownAsChild)
            return;
        m_shownAsChild = true;
    }
    FormShow();
}

// The handle keeps the tabs of forms with the same sName apart: sName Abc and handle 7 give _Abc7.
// For a sizeable dialog the present size is the default when none is stored.
void TFrmBase::FormShow()
{
    if (IsMdiChild()) {
        // The child fills the workspace, as a maximised window would.
        TabSheetName = QStringLiteral("_") + sName + QString::number(m_handle);
        if (FrmZuCuangKou) {
            FrmZuCuangKou->tsAdd(TabSheetName, windowTitle(), !StaysOpen());
            if (FrmZuCuangKou->ActiveMdiChild() == this)
                FormActivate();
        }
        return;
    }
    if (m_borderStyle == TBorderStyle::Sizeable) {
        resize(IniReadInteger(WidthKey, sName, fIniFile, width()), IniReadInteger(HeightKey, sName, fIniFile, height()));
    } else {
        setFixedSize(size());
    }
}

void TFrmBase::FormClose(TCloseAction& Action)
{
    // Leaves before the tab is freed or the size written; done then returns without closing.
    if (StaysOpen()) {
        Action = caNone;
        return;
    }
    if (IsMdiChild()) {
        if (FrmZuCuangKou)
            FrmZuCuangKou->TsFree(TabSheetName);
        Action = caFree;
    } else {
        Action = caHide;
    }
    if (!fIniFile.isEmpty() && !isFormMaximised())
        saveSize();
}

void TFrmBase::done(int result)
{
    TCloseAction action = caHide;
    FormClose(action);
    if (action == caNone)
        return;
    if (IsMdiChild()) {
        if (action == caFree) {
            if (FrmZuCuangKou)
                FrmZuCuangKou->RemoveMdiChild(this);
            hide();
            // done may be running inside one of the form's own handlers, so the deletion waits for
            // the event loop.
            deleteLater();
        }
        // QDialog::done is skipped, so a child window emits no finished signal.
        return;
    }
    QDialog::done(result);
    if (action == caFree)
        deleteLater();
}

void TFrmBase::keyPressEvent(QKeyEvent* event)
{
    // Escape ends a dialog, never a window of the workspace.
    if (IsMdiChild() && event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmBase::isFormMaximised() const
{
    return IsMdiChild() || isMaximized();  // a child always fills the workspace
}

// A write that throws is logged here and does not stop the form from closing.
void TFrmBase::saveSize()
{
    try {
        IniWriteInteger(WidthKey, sName, width(), fIniFile);
        IniWriteInteger(HeightKey, sName, height(), fIniFile);
    } catch (const std::exception& e) {
        WriteErrorLog(QString::fromUtf8(e.what()), AppInfo.LogFile, SizeWriteFailedCode);
    }
}
