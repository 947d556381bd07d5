#pragma once
// Process-wide set-up shared by both programs' entry points.

#include <functional>

class QObject;
class QString;

// Points TZ at the system's zone file when it is unset. Without TZ, the C library re-reads
// /etc/localtime for every local date-time conversion, which costs a quarter of a second per
// 100 000 time stamps in query results; with ":/etc/localtime" it reads the file once.
void UseCachedLocalTimeZone();

// From now on SIGTERM and SIGINT run `close` on the event loop of `context`'s thread, so the
// program ends as its own close would. The handler only writes to a socket pair. The database
// engine sets handlers of its own when it is first loaded, which shut it down at once under open
// connections; call this after that (after the first window is shown) so that ours replace them.
void CloseOnTerminate(QObject* context, std::function<void()> close);

// The program's home folder: `option` (the --home value) when given, else the program's own
// folder when it can be written, else the user's data folder.
QString ProgramHome(const QString& option);
