#pragma once
// Plays a person in front of the modal dialogs of the client: each step names the dialog it
// expects next and what is done in it (typing, clicking). A step runs inside the dialog's own
// event loop, right after the dialog has been shown. A dialog that comes up with no step left, or
// of another kind than the next step expects, is recorded and cancelled, and so is every dialog
// once the deadline set with failAfter has passed, so that a test that goes wrong ends instead of
// waiting. Of the scripts alive at one time only the newest plays: an older one, its steps played
// out, would otherwise take the next script's dialog for one out of turn and cancel it, or its
// deadline would end a dialog the newer script is still working in.

#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

class DialogScript : public QObject {
public:
    DialogScript()
    {
        live().push_back(this);
        qApp->installEventFilter(this);
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            if (!playing())
                return;
            m_timedOut = true;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(w);
                if (dialog && dialog->isVisible() && dialog->isModal())
                    dialog->reject();
            }
        });
    }
    ~DialogScript() override
    {
        qApp->removeEventFilter(this);
        live().erase(std::find(live().begin(), live().end(), this));
    }

    template <typename T>
    DialogScript& then(std::function<void(T&)> act)
    {
        m_steps.push_back({[](QDialog* d) { return qobject_cast<T*>(d) != nullptr; },
                           [act](QDialog* d) { act(*qobject_cast<T*>(d)); }});
        return *this;
    }

    // From now on, a dialog still open after ms is cancelled.
    void failAfter(int ms = stocktest::WaitMs) { m_deadline.start(ms); }
    bool timedOut() const { return m_timedOut; }

    bool finished() const { return m_steps.empty(); }
    int stepsLeft() const { return int(m_steps.size()); }
    // Class names of the dialogs that came up out of turn.
    const QStringList& unexpected() const { return m_unexpected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (!dialog || !dialog->isWindow() || !dialog->isModal() || !playing())
            return false;
        QPointer<QDialog> target(dialog);
        if (m_timedOut || m_steps.empty() || !m_steps.front().matches(dialog)) {
            m_unexpected.append(QString::fromLatin1(dialog->metaObject()->className()));
            QTimer::singleShot(0, dialog, [target] {
                if (target)
                    target->reject();
            });
            return false;
        }
        Step step = m_steps.front();
        m_steps.pop_front();
        QTimer::singleShot(0, dialog, [target, step] {
            if (target)
                step.act(target);
        });
        return false;
    }

private:
    static std::vector<DialogScript*>& live()
    {
        static std::vector<DialogScript*> scripts;
        return scripts;
    }
    bool playing() const { return live().back() == this; }

    struct Step {
        std::function<bool(QDialog*)> matches;
        std::function<void(QDialog*)> act;
    };
    std::deque<Step> m_steps;
    QStringList m_unexpected;
    QTimer m_deadline;
    bool m_timedOut = false;
};

// What a person does with the keyboard and the mouse.
namespace person {

// Replaces the edit's text as typed: Latin characters key by key, Chinese ones as the input
// method hands them over.
inline void typeInto(QWidget* edit, const QString& text)
{
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        line->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(edit, c.toLatin1());
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(QString(c));
            QApplication::sendEvent(edit, &composed);
        }
    }
}

inline void click(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace person
