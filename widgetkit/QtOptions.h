#pragma once

#include <QStringList>

namespace orvanta::widgetkit {

// `arguments` (the program's name first) without the options a
// QApplication takes for itself and removes from the arguments it is made
// with (-platform NAME, -style=NAME, --reverse...): what is left is the
// program's own, read before that object is made, so that help, the
// version and a wrong argument are answered with no display to connect to.
QStringList withoutQtOptions(const QStringList &arguments);

} // namespace orvanta::widgetkit
