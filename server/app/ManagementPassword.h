#pragma once
// The account-set management password as the list database keeps it: a salted PBKDF2 digest.
// Lists made by older installations hold the password itself; such a value is still accepted
// (and should then be replaced by its digest, see IsStoredAsDigest).

#include <QString>

// A new stored form of `password`, with a fresh random salt.
QString HashManagementPassword(const QString& password);

// Whether `stored` is a digest made by HashManagementPassword, not a password in clear.
bool IsStoredAsDigest(const QString& stored);

// Whether the answer matches the stored value: a digest is recomputed with its own salt; a value
// in clear is compared exactly (case-sensitive, untrimmed).
bool ManagementPasswordMatches(const QString& answer, const QString& stored);
