#include "client/documents/DanJuXinXiHelpers.h"

#include "client/basedata/BaseDataPicker.h"
#include "client/basedata/YuanGonZiLiaoGuanLi.h"
#include "common/TextHelpers.h"

#include <QLineEdit>
#include <QToolButton>

QString FieldText(ds::DataSet& rows, const QString& field)
{
    return rows.fieldIndex(field) >= 0 ? rows.fieldByName(field).asString() : QString();
}

QLineEdit* NewDanJuEdit(const char* name, QWidget* parent, int maxLength)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QToolButton* NewPickerButton(const char* name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral(">>"));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

bool PickJinSouRen(QWidget* owner, QLineEdit* EdtJinSouRen, QLineEdit* EdtJinSouRenID)
{
    auto picker = PickBaseData<TFrmYuanGonZiLiaoGuanLi>(owner);
    if (!picker)
        return false;
    EdtJinSouRen->setText(FieldText(picker->ClientDataSetZb, QStringLiteral("ygxm")));
    EdtJinSouRenID->setText(FieldText(picker->ClientDataSetZb, QStringLiteral("ID")));
    return true;
}

QString DanJuHeaderSql(const TCols_qv& Zbzd, const QString& zStName, const QString& Lsh, const QString& Djbh)
{
    return Zbzd.GetSql() + QStringLiteral(" from ") + zStName
           + (Lsh.isEmpty() ? QStringLiteral(" where djbh = ") + QuotedStr(Djbh)
                            : QStringLiteral(" where lsh = ") + QuotedStr(Lsh));
}

QString DanJuDateSql(const QDate& date)
{
    return QuotedStr(date.toString(QStringLiteral("yyyy-M-d")));
}
