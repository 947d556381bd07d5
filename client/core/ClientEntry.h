#pragma once
// The client program's entry: the application object with its last guard against escaped
// exceptions, and the run from the main window to the end of the event loop.

#include <QApplication>
#include <QStringList>

// Catches what escapes an event handler: it is shown in the error box and logged, and the
// program goes on.
class TStockClientApplication : public QApplication {
public:
    TStockClientApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs the client: reads --home DIR from arguments (the first being the program), creates the
// main window and then the data module, and runs the event loop until the main window closes.
// The exit code: 0, or 1 for arguments that cannot be used.
int RunStockClient(const QStringList& arguments);
