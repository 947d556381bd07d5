#pragma once
// A client on the program's session against the real server core, with the steps the entry
// form tests share: opening a leaf as its creators do, and approving, un-approving and deleting
// a document through the server as the lists do.

#include "client/basedata/tests/ProgramSessionFixture.h"
#include "client/documents/DanJuKinds.h"
#include "client/documents/DanJuXinXiBase.h"
#include "common/CmdIds.h"
#include "common/TextHelpers.h"

#include <QLineEdit>

#include <functional>
#include <memory>

template <class Base, class T>
std::unique_ptr<Base> makeForm()
{
    return std::make_unique<T>();
}

class DanJuXinXiFixture : public ProgramSessionFixture {
protected:
    static constexpr uint32_t ListHandle = 4711;

    // A leaf made as a creator makes it, shown, and through its deferred start: the number
    // fetched or the document loaded, or the form closed.
    template <class Base>
    std::unique_ptr<Base> open(const std::function<std::unique_ptr<Base>()>& factory, uint8_t mode,
                               const QString& lsh = {}, const QString& djbh = {})
    {
        std::unique_ptr<Base> form = factory();
        form->DanJuXianShiFangShi = mode;
        form->fLSH = lsh;
        form->fDjbh = djbh;
        form->CmdFormHwnd = ListHandle;
        form->fIsShowModal = true;
        form->ChuShiZhi();
        form->show();
        form->activateWindow();
        Base* shown = form.get();
        EXPECT_TRUE(stocktest::waitUntil([shown] { return !shown->EdtDjbh->text().isEmpty() || !shown->isVisible(); }));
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
        return dm->dmDjsh(on ? kind.Qx.SenHe : kind.Qx.FanSen, reStr,
                          Variant::arrayOf({QStringLiteral("select lsh from ") + QString::fromLatin1(kind.ZSt)
                                            + QStringLiteral(" where lsh = ") + QuotedStr(lsh)}),
                          on, notice(kind, CmdId::RecordChanged), QString::fromLatin1(kind.ZTb), lsh);
    }

    bool remove(const TDanJuKindInfo& kind, const QString& lsh, QString& reStr)
    {
        return dm->dmDjSc(kind.Qx.ShanChu, reStr, notice(kind, CmdId::RecordDeleted), QString::fromLatin1(kind.ZTb), lsh);
    }

private:
    static TCommandInfo notice(const TDanJuKindInfo& kind, int32_t id)
    {
        TCommandInfo cmd;
        cmd.MessageID = id;
        cmd.Par1 = QString::fromLatin1(kind.ZSt);
        return cmd;
    }
};
