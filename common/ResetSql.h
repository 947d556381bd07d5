#pragma once
// The statements that empty an account set and put back its starting rows.

#include "common/TextHelpers.h"

// 31 statements, to run in this order: the employees' logged-in flags
// cleared, the 17 tables emptied (the database's cascades empty their detail tables), the
// numbering rules of the twelve document kinds, and one default employee with every right.
TStrArr_qv ClearAllDataSql();
