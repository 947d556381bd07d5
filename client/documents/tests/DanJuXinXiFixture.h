#pragma once
// A client on the program's session against the real server core, with the steps the entry
// form tests share: opening a form as its creators do, pressing its buttons, and approving,
// un-approving and deleting a document through the server as the lists do.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/documents/DanJuKinds.h"
#include "client/documents/DanJuXinXiBase.h"
#include "common/CmdIds.h"
#include "common/TextHelpers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

template <class Base, class T>
std::unique_ptr<Base> makeForm()
{
    return std::make_unique<T>();
}

// The window handle the tests' creators hand their entry forms.
inline constexpr uint32_t ListHandle = 4711;

// An entry form set up as a list sets it up (mode, serial or number, the list's handle, a
// dialog), ChuShiZhi, shown, and through its deferred start: the number fetched or the
// document loaded, or the form closed.
template <class Form>
Form* ShowAsCreatorDoes(Form* form, uint8_t mode, const QString& lsh = {}, const QString& djbh = {})
{
    form->DanJuXianShiFangShi = mode;
    form->fLSH = lsh;
    form->fDjbh = djbh;
    form->CmdFormHwnd = ListHandle;
    form->fIsShowModal = true;
    form->ChuShiZhi();
    form->show();
    form->activateWindow();
    EXPECT_TRUE(stocktest::waitUntil([form] {
        return !form->isVisible() || (!form->Timer1.isActive() && form->fDjBhEdt && form->fDjBhEdt->isReadOnly());
    }));
    return form;
}

// Presses a button of an entry form as a person does and waits until the form has done with it.
inline void PressAndWait(TFrmDanJuXinXiBase& form, QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    stocktest::waitUntil([&form] { return form.isEnabled(); });
    QCoreApplication::processEvents();  // a posted close
}

class DanJuXinXiFixture : public ProgramSessionFixture {
protected:
    // A leaf made by `factory`, opened as a creator opens it.
    template <class Base>
    std::unique_ptr<Base> open(const std::function<std::unique_ptr<Base>()>& factory, uint8_t mode,
                               const QString& lsh = {}, const QString& djbh = {})
    {
        std::unique_ptr<Base> form = factory();
        ShowAsCreatorDoes(form.get(), mode, lsh, djbh);
        return form;
    }

    FieldValue value(const QString& sql)
    {
        fb::Database db = database();
        return coretest::selectOne(db, sql);
    }

    // Approve (on) or un-approve a document of `kind` as its list does.
    bool approve(const TDanJuKindInfo& kind, const QString& lsh, bool on, QString& reStr)
    {
        return approve(QString::fromLatin1(kind.ZTb), QString::fromLatin1(kind.ZSt), lsh,
                       on ? kind.Qx.SenHe : kind.Qx.FanSen, on, reStr);
    }
    bool approve(const QString& table, const QString& view, const QString& lsh, uint8_t right, bool on, QString& reStr)
    {
        return dm->dmDjsh(right, reStr,
                          Variant::arrayOf({QStringLiteral("select lsh from ") + view + QStringLiteral(" where lsh = ")
                                            + QuotedStr(lsh)}),
                          on, notice(view, CmdId::RecordChanged), table, lsh);
    }

    bool remove(const TDanJuKindInfo& kind, const QString& lsh, QString& reStr)
    {
        return remove(QString::fromLatin1(kind.ZTb), QString::fromLatin1(kind.ZSt), lsh, kind.Qx.ShanChu, reStr);
    }
    bool remove(const QString& table, const QString& view, const QString& lsh, uint8_t right, QString& reStr)
    {
        return dm->dmDjSc(right, reStr, notice(view, CmdId::RecordDeleted), table, lsh);
    }

private:
    static TCommandInfo notice(const QString& view, int32_t id)
    {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = view;
        return cmd;
    }
};
