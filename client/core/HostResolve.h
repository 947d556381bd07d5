#pragma once

#include <QString>

// The first IPv4 address of the host name, written "a.b.c.d"; empty when the name does not
// resolve or has no IPv4 address. Blocks while the name is looked up.
QString ResolveHostToIPv4(const QString& HostName);
