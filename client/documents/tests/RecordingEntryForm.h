#pragma once
// An entry form that only records how its creator set it up, registered under the class name
// of a kind's entry form, so that the lists and pickers can be seen opening it. The test
// closes it as soon as it is shown (DialogScript). A test that includes it ends with
// #include "moc_RecordingEntryForm.cpp".

#include "client/core/FormOpener.h"
#include "client/documents/DanJuXinXiBase.h"

#include <QGroupBox>
#include <QLineEdit>

struct TEntryFormSeen {
    QString className;
    uint8_t mode = 0;
    QString lsh;
    uint32_t cmdFormHwnd = 0;
    bool showModal = false;
    bool grp1Hidden = false;
    QString djbh;
};

class TRecordingEntryForm : public TFrmDanJuXinXiBase {
    Q_OBJECT
public:
    TRecordingEntryForm(QWidget* owner, QString className) : TFrmDanJuXinXiBase(owner), m_className(std::move(className))
    {
        fDjBhEdt = new QLineEdit(pnl3);
    }

    void ChuShiZhi() override
    {
        if (const TDanJuKindInfo* kind = FindDanJuKindByEntryClass(m_className))
            SetDanJuKind(kind->Kind);
        seen.push_back({m_className, DanJuXianShiFangShi, fLSH, CmdFormHwnd, fIsShowModal, false, fDjbh});
    }
    void FormShow() override
    {
        TFrmDanJuXinXiBase::FormShow();
        if (!seen.empty())
            seen.back().grp1Hidden = grp1->isHidden();
    }

    bool FillCtrls() override { return true; }
    bool BeforeSaveCheck() override { return false; }
    Variant SetSaveSql() override { return Variant::array(0); }
    bool GetGrpSangPinNeedTiShi(QString&, int&, int&, int&) override { return false; }
    bool GetGrpWangLaiDanWeiNeedTiShi(QString&, int&, int&, int&) override { return false; }

    // Registers the form under `className` in `forms`.
    static void Register(TFormRegistry& forms, const QString& className)
    {
        forms.Register(className, [className](QWidget* owner, const TFormArgs& args) -> QDialog* {
            auto* form = new TRecordingEntryForm(owner, className);
            form->DanJuXianShiFangShi = args.DanJuXianShiFangShi;
            form->CmdFormHwnd = args.CmdFormHwnd;
            return form;
        });
    }

    static inline std::vector<TEntryFormSeen> seen;

private:
    QString m_className;
};
