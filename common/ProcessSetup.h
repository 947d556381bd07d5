#pragma once
// Process-wide set-up shared by both programs' entry points.

// Points TZ at the system's zone file when it is unset. Without TZ, the C library re-reads
// /etc/localtime for every local date-time conversion, which costs a quarter of a second per
// 100 000 time stamps in query results; with ":/etc/localtime" it reads the file once.
void UseCachedLocalTimeZone();
