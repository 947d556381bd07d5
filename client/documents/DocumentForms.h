#pragma once
// The forms of the documents folder, made known to the form registry by their class names.

class TFormRegistry;

// Registers every entry form, list, picker and print form of this folder in `forms`.
void RegisterDocumentForms(TFormRegistry& forms);
