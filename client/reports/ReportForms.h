#pragma once
// The forms of the reports folder, made known to the form registry by their class names.

class TFormRegistry;

// Registers every report, statistics form and print form of this folder in `forms`.
void RegisterReportForms(TFormRegistry& forms);
