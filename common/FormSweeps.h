#pragma once
// Sweeps over the input widgets of one form: trim or clear every text, or make every input
// read-only.
//
// A sweep covers the form's own widgets, nested in containers (group boxes, tab pages, scroll
// areas) at any depth. It does not enter:
// - an embedded frame: a widget marked with MarkAsEmbeddedFrame, which is a form of its own
//   inside this one and has its own owner;
// - a separate window (a dialog parented to the form);
// - the inside of an input widget, a grid or a list (their editors belong to them).
//
// Text widgets: QLineEdit, QTextEdit, QPlainTextEdit and the text of an editable QComboBox.
// Read-only: QLineEdit, QTextEdit, QPlainTextEdit and every spin box or date/time edit.
// Labels and buttons are not inputs and are left alone.

class QWidget;

// Marks `frame` as an embedded frame: sweeps over the form that holds it pass it by.
void MarkAsEmbeddedFrame(QWidget* frame);
bool IsEmbeddedFrame(const QWidget* widget);

void TrimAllTexts(QWidget* Form);
void ClearAllTexts(QWidget* Form);
void SetAllReadOnly(QWidget* Form);
