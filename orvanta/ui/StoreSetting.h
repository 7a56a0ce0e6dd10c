#pragma once

#include <QString>
#include <QVariant>

namespace orvanta {

// Stores `value` under `key` in the application's settings and writes the
// settings file at once, so that a failed write is known while the user is
// still looking. False when it could not be written (a full disk, a file
// that cannot be replaced): the value stored before stays, on disk and for
// every later read in this run, and the refused one is never written later
// with another setting.
bool storeSetting(const QString &key, const QVariant &value);

} // namespace orvanta
