/*
 * Edits one numbering rule and previews the number it would give today. Create stores the rule
 * key, the first show starts a timer, and the timer loads the row, fills the controls and computes
 * the sample. After that, each change in a control reads the whole rule back through
 * SetBianHaoGuiZe, which also corrects impossible combinations, and refreshes the sample. Saving
 * reads the controls the same way and replaces the row. Code that sets controls blocks their
 * signals, so the sample is computed once, from a complete rule.
 */
#include "client/basedata/BianHaoGuiZe.h"

#include "client/basedata/TitlePanel.h"
#include "client/core/Dm1.h"
#include "client/core/FormOpener.h"
#include "common/CmdIds.h"
#include "common/DlgBox.h"
#include "common/TextHelpers.h"
#include "platform/dataset/XmlPacket.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr uint8_t ReadRight = 2;
constexpr int64_t UnreadableRuleCode = 201202071010;

// Selects the item whose text is `text`, or `otherwise` when the list has no such item, without
// the change handler.
void selectItem(QComboBox* list, const QString& text, const QString& otherwise)
{
    // Without the blocker, the index change would call SetSample, which calls SetBianHaoGuiZe,
    // which may be the very function setting this list. If neither text is found, the index
    // becomes -1 and nothing is selected.
    const QSignalBlocker quiet(list);
    const int index = list->findText(text);
    list->setCurrentIndex(index >= 0 ? index : list->findText(otherwise));
}

QComboBox* digitsList(QWidget* parent, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    return list;
}

}  // namespace

TFrmBianHaoBuiZe::TFrmBianHaoBuiZe(QWidget* owner, TClientSession& session)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_session(session)
{
    setObjectName(QStringLiteral("FrmBianHaoBuiZe"));
    setWindowTitle(QStringLiteral("编号规则设置"));
    setFixedSize(ClientWidth, ClientHeight);

    auto* header = new TTitlePanel(QString(), this, 20);
    header->setObjectName(QStringLiteral("pnl1"));
    header->Row()->setContentsMargins(12, 8, 12, 8);
    lbl1 = header->Caption();
    lbl1->setObjectName(QStringLiteral("lbl1"));

    edtBhqz = new QLineEdit(this);
    edtBhqz->setObjectName(QStringLiteral("edtBhqz"));
    edtBhqz->setMaxLength(6);
    cbbNws = digitsList(this, "cbbNws", {"0", "2", "4"});
    cbbYws = digitsList(this, "cbbYws", {"0", "2"});
    cbbRws = digitsList(this, "cbbRws", {"0", "2"});
    // The items must run from 1 upwards without gaps, because SetBianHaoGuiZe takes the index plus
    // one as the number of digits.
    cbbSxhws = digitsList(this, "cbbSxhws", {"1", "2", "3", "4", "5", "6"});
    edtSl = new QLineEdit(this);
    edtSl->setObjectName(QStringLiteral("edtSl"));
    edtSl->setReadOnly(true);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    // A field takes two grid columns, label then input: col 1 uses grid columns 2 and 3. The
    // inputs therefore sit in columns 1 and 3, the ones that stretch.
    const auto addField = [&](int row, int col, const char* caption, QWidget* input) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(input);
        fields->addWidget(label, row, col * 2, Qt::AlignRight);
        fields->addWidget(input, row, col * 2 + 1);
    };
    addField(0, 0, "编号前缀", edtBhqz);
    addField(0, 1, "年位数", cbbNws);
    addField(1, 0, "月位数", cbbYws);
    addField(1, 1, "日位数", cbbRws);
    addField(2, 0, "顺序号位数", cbbSxhws);
    addField(2, 1, "示例", edtSl);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addLayout(fields);
    body->addStretch();
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(body, 1);

    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &TFrmBianHaoBuiZe::Timer1Timer);
    // Connected only after the lists are filled, as adding the first items changes the current
    // index and would already trigger the handler.
    connect(edtBhqz, &QLineEdit::textChanged, this, &TFrmBianHaoBuiZe::SetSample);
    for (QComboBox* list : {cbbNws, cbbYws, cbbRws, cbbSxhws})
        connect(list, &QComboBox::currentIndexChanged, this, &TFrmBianHaoBuiZe::SetSample);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmBianHaoBuiZe::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmBianHaoBuiZe::BitBtn2Click);
}

// RuleName has to be set before the dialog is shown, because the load that follows the show puts
// it into the query.
QDialog* TFrmBianHaoBuiZe::Create(QWidget* owner, const TFormArgs& args)
{
    auto* form = new TFrmBianHaoBuiZe(owner);
    form->lbl1->setText(args.Title);
    form->RuleName = args.RuleName;
    return form;
}

// ---- the rule ----

TFrmBianHaoBuiZe::TBianHaoGuiZeInfo TFrmBianHaoBuiZe::LoadedRule(bool hasRow, const QString& qz, const QString& bhw)
{
    TBianHaoGuiZeInfo info;
    // Without a row, the defaults of the struct apply with the prefix "No.": on 17 May 2024 the
    // sample reads No.202405001.
    if (!hasRow) {
        info.QianZui = QStringLiteral("No.");
        return info;
    }
    info.QianZui = qz;
    // The four characters stand for year, month, day and serial digits, in that order. For
    // example, "2x14" gives 2, then 2 for the unreadable x, then 1 and 4. The day value of 1
    // passes here, but ShowRule finds no such item and selects 0.
    const QString digits = bhw.size() == 4 ? bhw : QStringLiteral("4203");
    const auto digitAt = [&digits](int i, int otherwise) {
        return digits[i].isDigit() ? digits[i].digitValue() : otherwise;
    };
    info.Nian = digitAt(0, 4);
    info.Yue = digitAt(1, 2);
    info.Ri = digitAt(2, 0);
    info.Sun = digitAt(3, 3);
    return info;
}

QString TFrmBianHaoBuiZe::Sample(const TBianHaoGuiZeInfo& Info, const QDate& day)
{
    QString sample = Info.QianZui;
    // A year of 0 leaves out month and day too, whatever they hold. With prefix XS, digits 2, 2, 2
    // and a serial of 4, the sample for 7 May 2024 is XS2405070001.
    if (Info.Nian != 0) {
        sample += Info.Nian == 2 ? day.toString(QStringLiteral("yy")) : day.toString(QStringLiteral("yyyy"));
        if (Info.Yue == 2)
            sample += day.toString(QStringLiteral("MM"));
        if (Info.Ri == 2)
            sample += day.toString(QStringLiteral("dd"));
    }
    return sample + RepeatStr(QStringLiteral("0"), Info.Sun - 1) + QLatin1Char('1');
}

QStringList TFrmBianHaoBuiZe::SaveSql(const QString& RuleName, const TBianHaoGuiZeInfo& Info)
{
    // The controls yield one-digit values, so the text is four characters long, the length
    // LoadedRule requires when reading it back.
    const QString digits = QStringLiteral("%1%2%3%4").arg(Info.Nian).arg(Info.Yue).arg(Info.Ri).arg(Info.Sun);
    // The delete must come first, since it would otherwise remove the new row, which has the same
    // key. The pair works whether or not a rule was stored before.
    return {QStringLiteral("delete from bhgz where STM = ") + QuotedStr(RuleName),
            QStringLiteral("insert into bhgz (qz,bhw,STM) values (") + QuotedStr(Info.QianZui) + QLatin1Char(',')
                + QuotedStr(digits) + QLatin1Char(',') + QuotedStr(RuleName) + QLatin1Char(')')};
}

// ---- the dialog ----

void TFrmBianHaoBuiZe::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading again then would overwrite what the user has typed.
    if (!event->spontaneous())
        FormShow();
}

void TFrmBianHaoBuiZe::FormShow()
{
    // The dialog shows before the remote call.
    Timer1.start(1);
}

void TFrmBianHaoBuiZe::Timer1Timer()
{
    Timer1.stop();
    TBianHaoGuiZeInfo info;
    if (!LoadRule(info)) {
        // The dialog closes from the event loop, after this handler has returned, so no rule can
        // be edited that was never loaded.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    ShowRule(info);
    // ShowRule fills the controls silently, so the sample has to be computed explicitly.
    SetSample();
}

bool TFrmBianHaoBuiZe::LoadRule(TBianHaoGuiZeInfo& Info)
{
    Variant data;
    if (!Dm1
        || !Dm1->dmGetSj2(Variant::arrayOf({QStringLiteral("select * from bhgz where STM = ") + QuotedStr(RuleName)}),
                          data, ReadRight))
        return false;  // the call has told the user
    ds::DataSet rule;
    QString error;
    // One query was sent, so exactly one packet must come back. The shape is tested before
    // data.at(0) is touched; if it is wrong, the error text stays empty.
    if (!data.isArray() || data.size() != 1 || !ds::loadXmlPacket(rule, data.at(0).toString(), &error)) {
        ShowErrorBox(QStringLiteral("读取单据编号规则失败！"), error, m_session.AppInfo.LogFile, UnreadableRuleCode);
        return false;
    }
    // An empty result is not a failure: this document kind has no rule yet, and the dialog starts
    // from the default.
    if (rule.isEmpty()) {
        Info = LoadedRule(false, {}, {});
        return true;
    }
    rule.first();
    Info = LoadedRule(true, rule.fieldByName(QStringLiteral("qz")).asString(),
                      rule.fieldByName(QStringLiteral("bhw")).asString());
    return true;
}

void TFrmBianHaoBuiZe::ShowRule(const TBianHaoGuiZeInfo& Info)
{
    {
        // The inner block ends the blocker right after the text is set, so later typing reaches
        // SetSample again.
        const QSignalBlocker quiet(edtBhqz);
        edtBhqz->setText(Info.QianZui);
    }
    const QString zero = QStringLiteral("0");
    // A stored value that the list does not offer falls back to 0, or to 3 for the serial number:
    // a stored serial of 9 is shown as 3.
    selectItem(cbbNws, QString::number(Info.Nian), zero);
    selectItem(cbbYws, QString::number(Info.Yue), zero);
    selectItem(cbbRws, QString::number(Info.Ri), zero);
    selectItem(cbbSxhws, QString::number(Info.Sun), QStringLiteral("3"));
}

void TFrmBianHaoBuiZe::SetBianHaoGuiZe(TBianHaoGuiZeInfo& Info)
{
    const QString two = QStringLiteral("2");
    const QString zero = QStringLiteral("0");
    Info.QianZui = edtBhqz->text();
    // With nothing selected, the year counts as two digits.
    Info.Nian = cbbNws->currentIndex() < 0 ? 2 : cbbNws->currentText().toInt();
    if (Info.Nian != 0) {
        Info.Yue = cbbYws->currentText() == two ? 2 : 0;
        // A day without a month is not allowed: with year 4, month 0 and day 2, the day becomes 0
        // in the rule and in its list.
        if (Info.Yue != 2) {
            Info.Ri = 0;
            selectItem(cbbRws, zero, zero);
        } else {
            Info.Ri = cbbRws->currentText() == two ? 2 : 0;
        }
    } else {
        Info.Yue = 0;
        Info.Ri = 0;
        selectItem(cbbYws, zero, zero);
        selectItem(cbbRws, zero, zero);
    }
    Info.Sun = cbbSxhws->currentIndex() + 1;
}

void TFrmBianHaoBuiZe::SetSample()
{
    TBianHaoGuiZeInfo info;
    SetBianHaoGuiZe(info);
    edtSl->setText(Sample(info, QDate::currentDate()));
}

void TFrmBianHaoBuiZe::BitBtn1Click()
{
    // The rule is read from the controls again, so what is saved matches the sample on screen.
    TBianHaoGuiZeInfo info;
    SetBianHaoGuiZe(info);
    const QStringList statements = SaveSql(RuleName, info);
    Variant exeSql = Variant::array(statements.size());
    for (qsizetype i = 0; i < statements.size(); ++i)
        exeSql[i] = Variant::fromString(statements[i]);
    // Nothing to announce: the server reads the rule afresh for every new number.
    TCommandInfo nothing;
    nothing.MessageID = CmdId::Nothing;
    // This text is what the user sees when Dm1 is null, because the call that could replace it is
    // then skipped.
    QString reStr = QStringLiteral("没有连接到服务器");
    if (Dm1 && Dm1->dmExcSql(exeSql, Variant::array(0), reStr, nothing, SaveRight)) {
        ShowInfoBox(QStringLiteral("单据编号规则修改成功！"));
        accept();
        return;
    }
    // The server's error text is searched for this name to recognise a prefix already in use;
    // upper-casing makes the search ignore case. After a failure the dialog stays open with the
    // input intact, so another prefix can be tried.
    if (reStr.toUpper().contains(QLatin1String("UNQ1_BHGZ")))
        ShowInfoBox(QStringLiteral("已经有其他单据使用了该前缀！单据前缀不可相同！"));
    else
        ShowInfoBox(QStringLiteral("修改单据编号规则失败！") + reStr);
}

void TFrmBianHaoBuiZe::BitBtn2Click()
{
    reject();
}
