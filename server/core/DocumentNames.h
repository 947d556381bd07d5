#pragma once
// The names of document relations that requests may carry and that go into SQL as relation
// names, not as values: anything else is refused before a statement runs.

#include <QString>

// The header views of the twelve document kinds ("xsdzbst", ...), the keys of the numbering
// rules. Letter case is ignored.
bool IsDocumentHeaderView(const QString& name);

// The header table behind a header view ("xsthdzbst" -> "xsdzb"); empty for any other name.
// Document numbers are unique per header table, across the kinds that share it.
QString DocumentTableOfView(const QString& name);

// The eight document header tables ("xsdzb", "cgdzb", ...). Letter case is ignored.
bool IsDocumentTable(const QString& name);
