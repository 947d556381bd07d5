#include "platform/ui/InputTextDialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <limits>

InputTextDialog::InputTextDialog(const InputTextRequest& request, const QString& value, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_prompt(new QLabel(request.prompt, this)),
      m_edit(new QLineEdit(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)),
      m_cancel(new QPushButton(QStringLiteral("取消"), this))
{
    setWindowTitle(request.caption);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    m_edit->setObjectName(QStringLiteral("edtText"));
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_cancel->setObjectName(QStringLiteral("btnCancel"));

    m_prompt->setWordWrap(true);
    const int promptHeight = std::max(m_prompt->heightForWidth(PromptWidth), m_prompt->fontMetrics().height());
    m_prompt->setGeometry(Margin, Margin, PromptWidth, promptHeight);

    if (!request.passwordChar.isNull())
        m_edit->setEchoMode(QLineEdit::Password);
    // The limit comes before the text: the edit cuts its text to the limit.
    m_edit->setMaxLength(request.maxLength > 0 ? request.maxLength : std::numeric_limits<int>::max());
    m_edit->setText(value);
    const int editTop = m_prompt->y() + m_prompt->height() + 10;
    m_edit->setGeometry(Margin, editTop, PromptWidth, m_edit->sizeHint().height());
    m_edit->selectAll();
    m_edit->setFocus();

    const int buttonTop = m_edit->y() + m_edit->height() + 15;
    m_ok->setGeometry(60, buttonTop, ButtonWidth, ButtonHeight);
    m_ok->setDefault(true);
    m_cancel->setGeometry(160, buttonTop, ButtonWidth, ButtonHeight);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(ClientWidth, buttonTop + ButtonHeight + Margin);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString InputTextDialog::text() const
{
    return m_edit->text();
}
