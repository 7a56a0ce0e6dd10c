#include "StoreSetting.h"

#include <QSettings>

namespace orvanta {

bool storeSetting(const QString &key, const QVariant &value)
{
    QSettings settings;
    const QVariant stored = settings.value(key);
    settings.setValue(key, value);
    // Written now, not when the settings object goes: only then is a
    // failed write known. The file is replaced only once written in full.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // Left pending, the value would be written with the next setting that
    // saves, though the user was told it was not.
    if (stored.isValid())
        settings.setValue(key, stored);
    else
        settings.remove(key);
    return false;
}

} // namespace orvanta
