/*
 * Stores one glass on/off flag in QSettings behind a single shared instance; a read defaults to
 * false, and changed fires only when a write alters the stored value.
 */
#include "GlassSetting.h"

#include <QSettings>

namespace orvanta {

GlassSetting &GlassSetting::instance()
{
    static GlassSetting setting;
    return setting;
}

bool GlassSetting::value() const
{
    return QSettings().value(settingsKey(), false).toBool();
}

void GlassSetting::setValue(bool glass)
{
    if (glass == value())
        return;
    QSettings().setValue(settingsKey(), glass);
    emit changed(glass);
}

} // namespace orvanta
