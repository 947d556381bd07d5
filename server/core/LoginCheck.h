#pragma once
// The operator check of login and of every checked call: the operator must be one of the
// account set's operators who may log in, with the same password digest.

#include "common/QvClasses.h"
#include "platform/fb/Database.h"

#include <QString>

// Looks the operator up by name among the rows of ygzl with kdl = 1. True when exactly one
// row matches and its digest (the digest of the empty password when it has none) equals
// user.Pass exactly; user then gets the row's ID and permission string, name and Pass stay as
// sent. Otherwise false with the text for the user in msg; a failing query is also logged.
bool VerifyUser(fb::Database& con, TUser& user, QString& msg, const QString& logFile);
