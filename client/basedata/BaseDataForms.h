#pragma once
// The forms of the basic-data folder, made known to the form registry by their class names.

class TFormRegistry;

// Registers every list, entry form and administration dialog of this folder in `forms`.
void RegisterBaseDataForms(TFormRegistry& forms);
