#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace orvanta {

// A label or a tooltip guesses whether its text is markup: text that merely
// looks like it is rendered, and an <img> source is opened and read (a
// source such as /dev/zero is read for ever). Text that comes from the
// network, a file, a setting or the user is shown through these, so it
// always reads exactly as written.

// A label that shows its text as plain text, whatever it holds.
QLabel *makePlainLabel(const QString &text, QWidget *parent);
// `text` in the form a tooltip shows as written.
QString plainToolTip(const QString &text);

} // namespace orvanta
