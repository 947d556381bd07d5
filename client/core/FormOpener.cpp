/*
 * Opens the client's forms by class name, as child windows of the workspace or as modal dialogs,
 * and tells the operator when a right is missing. The opening functions ask the registry in force
 * for a new dialog, set fIsShowModal and run ChuShiZhi before anything is shown. An unregistered
 * class gives an empty result, while a missing main window or a wrong form type throws
 * std::logic_error.
 */
#include "client/core/FormOpener.h"

#include "client/core/BaseForm.h"
#include "client/core/ClientGlobals.h"
#include "client/core/Dm1.h"
#include "client/core/PuTonSeZhi.h"
#include "client/core/ZuCuangKou.h"
#include "common/DlgBox.h"
#include "common/PermissionNames.h"

#include <memory>
#include <stdexcept>

namespace {

TFormRegistry* installedRegistry = nullptr;

TFormRegistry& programRegistry()
{
    // Built on the first call, so code that registers during static initialisation finds a ready
    // registry.
    static TFormRegistry registry;
    return registry;
}

} // namespace

// ---- registry ----

void TFormRegistry::Register(const QString& className, TFormFactory factory)
{
    m_factories[className] = std::move(factory);
    // Sent after the factory is stored, so a slot that calls Has or Create already finds the
    // class.
    emit Registered(className);
}

bool TFormRegistry::Has(const QString& className) const
{
    return m_factories.count(className) != 0;
}

QDialog* TFormRegistry::Create(const QString& className, QWidget* owner, const TFormArgs& args) const
{
    const auto found = m_factories.find(className);
    if (found == m_factories.end())
        return nullptr;
    return found->second(owner, args);
}

TFormRegistry& TFormRegistry::Current()
{
    return installedRegistry ? *installedRegistry : programRegistry();
}

// The registry stays the caller's and must outlive its time in force. The result may be nullptr,
// which handed back later puts the program's own registry in force again.
TFormRegistry* TFormRegistry::Install(TFormRegistry* registry)
{
    TFormRegistry* previous = installedRegistry;
    installedRegistry = registry;
    return previous;
}

// ---- rights ----

QString RefusalText(uint8_t Perm, TRefusal wording)
{
    const QString name = PermissionName(Perm);
    switch (wording) {
    case TRefusal::Opener:
        return QStringLiteral("该操作需要“") + name + QStringLiteral("”权限");
    case TRefusal::Administration:
        return QStringLiteral("此操作需要：“") + name + QStringLiteral("”权限");
    case TRefusal::Button:
        break;
    }
    return QStringLiteral("当前用户没有“") + name + QStringLiteral("”权限！");
}

bool TestRight(uint8_t Perm, TRefusal wording)
{
    if (CurrentUser.GetQuanXian(Perm))
        return true;
    ShowInfoBox(RefusalText(Perm, wording));
    return false;
}

// ---- opening ----

TFrmBase* OpenMdiForm(const QString& FormClass, uint8_t Perm)
{
    if (!TestRight(Perm, TRefusal::Opener))
        return nullptr;
    return ShowMdiForm(FormClass);
}

TFrmBase* ShowMdiForm(const QString& FormClass, const TFormArgs& args)
{
    if (!FrmZuCuangKou)
        throw std::logic_error("a child window needs the main window");
    // Holds the form until release, so a wrong type or an exception from ChuShiZhi frees it.
    std::unique_ptr<QDialog> created(TFormRegistry::Current().Create(FormClass, FrmZuCuangKou, args));
    if (!created)
        return nullptr;
    auto* form = qobject_cast<TFrmBase*>(created.get());
    if (!form)
        throw std::logic_error(FormClass.toStdString() + " is no child window form");
    form->fIsShowModal = false;
    form->ChuShiZhi();
    created.release();  // the workspace owns it from here on
    form->ShowAsMdiChild();
    return form;
}

bool ShowModalForm(const QString& FormClass, QWidget* owner, const TFormArgs& args)
{
    const std::unique_ptr<QDialog> dialog(TFormRegistry::Current().Create(FormClass, owner, args));
    if (!dialog)
        return false;
    if (auto* form = qobject_cast<TFrmBase*>(dialog.get())) {
        form->fIsShowModal = true;
        form->ChuShiZhi();
    }
    dialog->exec();
    // True says that the dialog ran, not that the user accepted it.
    return true;
}

void ShowPuTonSeZhi(QWidget* owner)
{
    if (!Dm1)
        throw std::logic_error("the data module does not exist");
    TFrmPuTonSeZhi dialog(Dm1->IsWangLuo, ProgramSession, owner);
    dialog.exec();
}
