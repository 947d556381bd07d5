// The form registry: classes created by name with the fields their creator hands over, and names
// that have not registered.

#include "client/core/BaseForm.h"
#include "client/core/FormOpener.h"
#include "tests/support/TestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Registers two form classes under text names in a local registry, then creates them by those
// names and checks what arrives. ListForm adds nothing to its base, while EntryForm has two public
// fields that the registry fills from the TFormArgs passed to Create.
class ListForm : public TFrmBase {
public:
    using TFrmBase::TFrmBase;
};

class EntryForm : public TFrmBase {
public:
    using TFrmBase::TFrmBase;
    uint8_t DanJuXianShiFangShi = 0;
    uint32_t CmdFormHwnd = 0;
};

TEST(TFormRegistry, CreatesRegisteredClassesWithTheirFields)
{
    TFormRegistry forms;
    // The spy records only signals emitted after its construction, so it must exist before the
    // first registration.
    QSignalSpy registered(&forms, &TFormRegistry::Registered);
    forms.RegisterClass<ListForm>(QStringLiteral("TFrmXiaoSouDanGuanLi"));
    forms.RegisterEntryClass<EntryForm>(QStringLiteral("TFrmXiaoSouDanXinXi"));
    ASSERT_EQ(registered.count(), 2);
    EXPECT_EQ(registered.at(1).at(0).toString(), QStringLiteral("TFrmXiaoSouDanXinXi"));

    QWidget owner;
    TFormArgs args;
    args.DanJuXianShiFangShi = 2;
    args.CmdFormHwnd = 77;
    // The form has two owners: this pointer and its parent widget. Being declared after `owner`,
    // the pointer deletes the form first, which takes it off the parent's child list.
    std::unique_ptr<QDialog> entry(forms.Create(QStringLiteral("TFrmXiaoSouDanXinXi"), &owner, args));
    auto* form = dynamic_cast<EntryForm*>(entry.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->DanJuXianShiFangShi, 2);
    EXPECT_EQ(form->CmdFormHwnd, 77u);
    EXPECT_EQ(form->parentWidget(), &owner);

    std::unique_ptr<QDialog> list(forms.Create(QStringLiteral("TFrmXiaoSouDanGuanLi"), &owner));
    EXPECT_NE(dynamic_cast<ListForm*>(list.get()), nullptr);

    EXPECT_TRUE(forms.Has(QStringLiteral("TFrmXiaoSouDanGuanLi")));
    EXPECT_FALSE(forms.Has(QStringLiteral("TFrmCaiGouDanGuanLi")));
    EXPECT_EQ(forms.Create(QStringLiteral("TFrmCaiGouDanGuanLi"), &owner), nullptr);
}

} // namespace
