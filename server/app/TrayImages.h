#pragma once
// The tray icon's animation frames: green while the service runs, red while it is stopped.

#include <QIcon>

#include <vector>

std::vector<QIcon> TrayImages(bool running);
