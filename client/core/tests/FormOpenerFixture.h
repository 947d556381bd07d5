#pragma once
// The main window with its menu and launcher on a data module, a registry of its own filled with
// stand-in forms, and a script for the modal dialogs. The start-up chain does not run; the test
// chooses the operator's rights.

#include "client/core/BaseForm.h"
#include "client/core/FormOpener.h"
#include "client/core/TuXinCuangKou.h"
#include "client/core/ZuCuangKou.h"
#include "client/core/tests/DialogScript.h"
#include "client/core/tests/Dm1Fixture.h"

#include <QMenu>
#include <QMenuBar>

#include <memory>

// A stand-in for a form class of a later folder: remembers how it was created.
class TFakeForm : public TFrmBase {
public:
    TFakeForm(QWidget* owner, const QString& formClass, const TFormArgs& args)
        : TFrmBase(owner), FormClass(formClass), Args(args)
    {
        setWindowTitle(formClass);
    }

    void ChuShiZhi() override
    {
        ++ChuShiZhiCalls;
        ModalAtChuShiZhi = fIsShowModal;
    }

    const QString FormClass;
    const TFormArgs Args;
    int ChuShiZhiCalls = 0;
    bool ModalAtChuShiZhi = false;
};

// A stand-in for a plain dialog of a later folder.
class TFakeDialog : public QDialog {
public:
    TFakeDialog(QWidget* owner, const QString& formClass, const TFormArgs& args)
        : QDialog(owner), FormClass(formClass), Args(args)
    {
    }
    const QString FormClass;
    const TFormArgs Args;
};

class FormOpenerFixture : public Dm1Fixture {
protected:
    void SetUp() override
    {
        Dm1Fixture::SetUp();
        window = std::make_unique<TFrmZuCuangKou>(dir.filePath(QStringLiteral("home")));
        window->resize(1100, 700);
        window->show();
        window->StartupTimer().stop();  // no start-up chain: the test sets the session up itself
        window->ChuShiHuaApp();         // the launcher as the first tab
        ZtInfo.IniFile = dir.filePath(QStringLiteral("Set.Ini"));
        CurrentUser = {QStringLiteral("7"), QStringLiteral("张三"), QString(), QString(115, u'1')};
    }

    void TearDown() override
    {
        window.reset();
        Dm1Fixture::TearDown();
    }

    // Takes the rights away from the operator, who keeps all others.
    void withoutRights(std::initializer_list<int> rights)
    {
        for (int right : rights)
            CurrentUser.QuanXian[right - 1] = u'0';
    }

    void registerForms(std::initializer_list<const char*> classes)
    {
        for (const char* name : classes) {
            const QString formClass = QString::fromLatin1(name);
            forms.Register(formClass, [formClass](QWidget* owner, const TFormArgs& args) -> QDialog* {
                return new TFakeForm(owner, formClass, args);
            });
        }
    }

    void registerDialogs(std::initializer_list<const char*> classes)
    {
        for (const char* name : classes) {
            const QString formClass = QString::fromLatin1(name);
            forms.Register(formClass, [formClass](QWidget* owner, const TFormArgs& args) -> QDialog* {
                return new TFakeDialog(owner, formClass, args);
            });
        }
    }

    // Expects the next modal dialog, keeps it in `seen` and closes it.
    void expectDialog(QString& seen)
    {
        script.then<QDialog>([this, &seen](QDialog& d) {
            seen = describe(d);
            d.reject();
        });
    }

    // "TFrmX modal owner=launcher mode=2 hwnd=launcher" and the like: what a test compares.
    QString describe(const QWidget& w) const { return describeForm(w, window.get()); }

    static QString describeForm(const QWidget& w, const TFrmZuCuangKou* main)
    {
        QString text;
        const TFormArgs* args = nullptr;
        if (const auto* form = dynamic_cast<const TFakeForm*>(&w)) {
            text = form->FormClass + (form->ModalAtChuShiZhi ? QStringLiteral(" modal") : QStringLiteral(" child"));
            if (form->ChuShiZhiCalls != 1)
                text += QStringLiteral(" ChuShiZhi×%1").arg(form->ChuShiZhiCalls);
            args = &form->Args;
        } else if (const auto* dialog = dynamic_cast<const TFakeDialog*>(&w)) {
            text = dialog->FormClass + QStringLiteral(" dialog");
            args = &dialog->Args;
        } else {
            return QString::fromLatin1(w.metaObject()->className());
        }
        if (w.isWindow()) {
            const QWidget* owner = w.parentWidget();
            text += QStringLiteral(" owner=") + (owner == main                ? QStringLiteral("main")
                                                 : owner == main->Launcher() ? QStringLiteral("launcher")
                                                                             : QStringLiteral("other"));
        }
        if (args->DanJuXianShiFangShi != 0)
            text += QStringLiteral(" mode=%1").arg(args->DanJuXianShiFangShi);
        if (args->CmdFormHwnd != 0)
            text += args->CmdFormHwnd == main->Launcher()->Handle() ? QStringLiteral(" hwnd=launcher")
                                                                    : QStringLiteral(" hwnd=other");
        if (!args->Title.isEmpty())
            text += QStringLiteral(" ") + args->Title + QStringLiteral(" ") + args->RuleName;
        return text;
    }

    // The window in front of the workspace, described; "" when it is the launcher.
    QString frontWindow() const
    {
        const TFrmBase* form = window->ActiveMdiChild();
        if (!form || form == window->Launcher())
            return QString();
        return describeForm(*form, window.get());
    }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& m : presenter.messages())
            texts << m.text;
        return texts;
    }

    // Declared before the window, which binds its entries to it, so that it outlives it.
    TFormRegistry forms;
    ScopedFormRegistry useForms{forms};
    DialogScript script;
    std::unique_ptr<TFrmZuCuangKou> window;
};
