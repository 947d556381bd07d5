#pragma once
// Keys made from the local time. Every key the process issues is later than the one before
// (by at least a millisecond), so two keys made in the same millisecond, in one thread or in
// several, never collide. Both makers share one clock, so their keys never repeat each other's
// moment either.

#include <QString>

// "yyyyMMddhhmmsszzz", 17 digits: documents, templates, records and categories.
QString NewTimeKey17();

// "yyMMddhhmmsszzz", 15 digits: sessions and the quick additions from document forms.
QString NewTimeKey15();
