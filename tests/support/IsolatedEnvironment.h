#pragma once

#include <QProcessEnvironment>
#include <QString>

// The environment for a program a test starts: drawn offscreen, with a
// home, settings, caches and runtime folder of its own under `home`. The
// runtime folder holds the local channels, so the program finds no other
// process of the machine there, and none finds it.
QProcessEnvironment isolatedEnvironment(const QString &home);
