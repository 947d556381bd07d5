#include "common/FormSweeps.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <functional>

namespace {

constexpr char EmbeddedFrameProperty[] = "embeddedFrame";

// The widgets a sweep acts on and does not look inside.
bool isInputOrView(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Calls `act` for every input widget of the form, in creation order.
void forEachInput(QWidget* form, const std::function<void(QWidget*)>& act)
{
    if (!form)
        return;
    const auto children = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow() || IsEmbeddedFrame(child))
            continue;
        if (isInputOrView(child))
            act(child);
        else
            forEachInput(child, act);
    }
}

// Replaces the text of a text widget by convert(text); other widgets are passed by. An
// unchanged text is not set again, so the widget keeps its cursor and undo history.
void convertText(QWidget* w, const std::function<QString(const QString&)>& convert)
{
    auto apply = [&](const QString& text, const auto& setText) {
        const QString converted = convert(text);
        if (converted != text)
            setText(converted);
    };
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        apply(edit->text(), [edit](const QString& t) { edit->setText(t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            apply(combo->currentText(), [combo](const QString& t) { combo->setEditText(t); });
    } else if (auto* text = qobject_cast<QTextEdit*>(w)) {
        apply(text->toPlainText(), [text](const QString& t) { text->setPlainText(t); });
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        apply(plain->toPlainText(), [plain](const QString& t) { plain->setPlainText(t); });
    }
}

} // namespace

void MarkAsEmbeddedFrame(QWidget* frame)
{
    frame->setProperty(EmbeddedFrameProperty, true);
}

bool IsEmbeddedFrame(const QWidget* widget)
{
    return widget->property(EmbeddedFrameProperty).toBool();
}

void TrimAllTexts(QWidget* Form)
{
    forEachInput(Form, [](QWidget* w) { convertText(w, [](const QString& s) { return s.trimmed(); }); });
}

void ClearAllTexts(QWidget* Form)
{
    forEachInput(Form, [](QWidget* w) { convertText(w, [](const QString&) { return QString(); }); });
}

void SetAllReadOnly(QWidget* Form)
{
    forEachInput(Form, [](QWidget* w) {
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(true);
        else if (auto* text = qobject_cast<QTextEdit*>(w))
            text->setReadOnly(true);
        else if (auto* plainEdit = qobject_cast<QPlainTextEdit*>(w))
            plainEdit->setReadOnly(true);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->setReadOnly(true);
    });
}
