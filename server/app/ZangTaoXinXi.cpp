/*
 * Asks for an account set's name, folder name and remark, and closes with OK only when the input
 * is valid. The constructor builds the form and connects the buttons; btn1Click() cleans the
 * fields in place, checks them and sets HadSave. Nothing is stored here: the result is the text
 * left in the fields together with HadSave.
 */
#include "server/app/ZangTaoXinXi.h"

#include "common/DlgBox.h"
#include "server/app/AccountSetAdmin.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmZangTaoXinXi::TFrmZangTaoXinXi(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmZangTaoXinXi"));
    setWindowTitle(QStringLiteral("账套信息"));

    auto* heading = new QLabel(QStringLiteral("账套信息"), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 5);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);

    Edtztm = new QLineEdit(this);
    Edtztm->setObjectName(QStringLiteral("Edtztm"));
    EdtZtwjj = new QLineEdit(this);
    EdtZtwjj->setObjectName(QStringLiteral("EdtZtwjj"));
    EdtBeiZu = new QLineEdit(this);
    EdtBeiZu->setObjectName(QStringLiteral("EdtBeiZu"));
    auto* hint = new QLabel(QStringLiteral("文件夹名只能为数字和字母组合！"), this);
    hint->setStyleSheet(QStringLiteral("color: #c00000;"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("账套名"), Edtztm);
    form->addRow(QStringLiteral("账套文件夹名"), EdtZtwjj);
    form->addRow(QString(), hint);
    form->addRow(QStringLiteral("账套备注"), EdtBeiZu);

    btn1 = new QPushButton(QStringLiteral("确定"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    // Lets the Enter key in a field confirm the dialog, through the same checks as a click.
    btn1->setDefault(true);
    btn2 = new QPushButton(QStringLiteral("取消"), this);
    btn2->setObjectName(QStringLiteral("btn2"));
    connect(btn1, &QPushButton::clicked, this, &TFrmZangTaoXinXi::btn1Click);
    // Cancel closes the dialog directly: the fields are not checked or cleaned and HadSave is not
    // touched.
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addSpacing(8);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(360, 220);
}

void TFrmZangTaoXinXi::btn1Click()
{
    // The trimmed text is put back into the fields, so a name made only of spaces fails the empty
    // check, and what remains after accept() has no outer spaces. The remark is trimmed too but
    // may be empty.
    for (QLineEdit* edit : {Edtztm, EdtZtwjj, EdtBeiZu})
        edit->setText(edit->text().trimmed());
    if (Edtztm->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("账套名不能为空！"));
        return;
    }
    if (EdtZtwjj->text().isEmpty()) {
        ShowInfoBox(QStringLiteral("账套文件夹不能为空！"));
        return;
    }
    // Lower case comes before the check, so "Data01" is taken as "data01" and the user may type
    // either case.
    EdtZtwjj->setText(EdtZtwjj->text().toLower());
    if (!IsAccountSetFolderName(EdtZtwjj->text())) {
        ShowInfoBox(QStringLiteral("账套文件夹只能使用a-z字母加0-9数字组成，大小写不限！"));
        return;
    }
    // Reached only when each check has passed; every earlier return leaves the dialog open for
    // correction.
    HadSave = true;
    accept();
}
