#pragma once
// SQL scripts kept as text (the schema files compiled into the program) and their statements.
//
// A script is read the way Firebird's isql reads one: a statement ends at the terminator, ";"
// at first, outside quotes and comments; "SET TERM ^ ;" makes "^" the terminator, so that
// procedure and trigger bodies can hold ";", and "SET TERM ; ^" switches back. Comments and blank
// lines between statements are dropped; comments inside a statement stay in its text.

#include <QString>
#include <QStringList>

// The statements of a script in order, trimmed, without terminators and without the SET TERM
// lines. Text after the last terminator counts as a final statement.
QStringList SplitSqlScript(const QString& script);

// The statements of a script compiled into the program, e.g. ":/server/sql/template.sql".
// Throws std::runtime_error when there is no such resource.
QStringList LoadSqlScript(const QString& resourcePath);
