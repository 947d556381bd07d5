#pragma once
// How the client opens its forms.
//
// The forms of the basic-data, document and report folders register a factory under their class
// name ("TFrmXiaoSouDanGuanLi"); the menu and the launcher create them by that name. A menu
// entry or button whose class has not registered stays disabled until it does.
//
// Creation follows the base form's protocol: construct with an owner, set the public fields,
// ChuShiZhi, then either a child window of the main window's workspace with its own tab, or a
// modal dialog that is freed when it ends.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

class QDialog;
class QWidget;
class TFrmBase;

// The public fields a creator sets before ChuShiZhi; each form class takes the ones it has.
struct TFormArgs {
    uint8_t DanJuXianShiFangShi = 0;  // entry forms: 1 view, 2 add a new record
    uint32_t CmdFormHwnd = 0;         // entry forms: the window that receives their change notices
    QString Title;                    // numbering-rule dialog: the text of its title label lbl1
    QString RuleName;                 // numbering-rule dialog: the rule's key in table bhgz
};

// Makes a new, not yet shown form owned by `owner`.
using TFormFactory = std::function<QDialog*(QWidget* owner, const TFormArgs& args)>;

class TFormRegistry : public QObject {
    Q_OBJECT
public:
    // A later registration of the same name replaces the earlier one.
    void Register(const QString& className, TFormFactory factory);
    bool Has(const QString& className) const;
    // A new form of that class, or nullptr when it has not registered.
    QDialog* Create(const QString& className, QWidget* owner, const TFormArgs& args = {}) const;

    // A class that needs nothing but its owner.
    template <class T>
    void RegisterClass(const QString& className)
    {
        Register(className, [](QWidget* owner, const TFormArgs&) -> QDialog* { return new T(owner); });
    }

    // An entry form, which takes its mode and the window of its change notices.
    template <class T>
    void RegisterEntryClass(const QString& className)
    {
        Register(className, [](QWidget* owner, const TFormArgs& args) -> QDialog* {
            auto* form = new T(owner);
            form->DanJuXianShiFangShi = args.DanJuXianShiFangShi;
            form->CmdFormHwnd = args.CmdFormHwnd;
            return form;
        });
    }

    // The registry that the menu, the launcher and the opener use.
    static TFormRegistry& Current();
    // Puts `registry` in force (nullptr: the program's own) and returns the one it replaces.
    static TFormRegistry* Install(TFormRegistry* registry);

signals:
    void Registered(const QString& className);

private:
    std::map<QString, TFormFactory> m_factories;
};

// Keeps a registry in force for its own lifetime, then restores the previous one.
class ScopedFormRegistry {
public:
    explicit ScopedFormRegistry(TFormRegistry& registry) : m_previous(TFormRegistry::Install(&registry)) {}
    ~ScopedFormRegistry() { TFormRegistry::Install(m_previous); }
    ScopedFormRegistry(const ScopedFormRegistry&) = delete;
    ScopedFormRegistry& operator=(const ScopedFormRegistry&) = delete;

private:
    TFormRegistry* m_previous;
};

// Keeps `target` (a menu entry or a button) disabled until `className` has registered in the
// current registry.
template <class T>
void EnableWithForm(T* target, const QString& className)
{
    TFormRegistry& forms = TFormRegistry::Current();
    target->setEnabled(forms.Has(className));
    QObject::connect(&forms, &TFormRegistry::Registered, target, [target, className](const QString& name) {
        if (name == className)
            target->setEnabled(true);
    });
}

// The three wordings in which a refused right is told.
enum class TRefusal {
    Opener,          // lists and reports: "该操作需要“…”权限"
    Administration,  // administration dialogs: "此操作需要：“…”权限"
    Button,          // buttons of the launcher and the lists: "当前用户没有“…”权限！"
};

// The refusal text of right Perm in that wording.
QString RefusalText(uint8_t Perm, TRefusal wording);

// True when the logged-in operator holds right Perm; otherwise shows the refusal box.
bool TestRight(uint8_t Perm, TRefusal wording);

// The one way lists and reports open: after the right, a new window of FormClass in the
// workspace (see ShowMdiForm); every call makes a new one. nullptr when refused.
TFrmBase* OpenMdiForm(const QString& FormClass, uint8_t Perm);

// A new window of FormClass owned by the main window: fIsShowModal off, ChuShiZhi, then a
// child of the workspace, which shows it with its tab. nullptr when the class has not
// registered.
TFrmBase* ShowMdiForm(const QString& FormClass, const TFormArgs& args = {});

// FormClass as a modal dialog owned by `owner`, freed when it ends, also when showing fails. A
// form derived from TFrmBase gets fIsShowModal and ChuShiZhi first. False when the class has
// not registered.
bool ShowModalForm(const QString& FormClass, QWidget* owner, const TFormArgs& args = {});

// The real-time tip settings dialog, modal, owned by `owner`.
void ShowPuTonSeZhi(QWidget* owner);
