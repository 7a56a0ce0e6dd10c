#include "GlassSetting.h"

#include "StoreSetting.h"

#include <QSettings>

namespace orvanta {

GlassSetting &GlassSetting::instance()
{
    static GlassSetting setting;
    return setting;
}

bool GlassSetting::value() const
{
    // The window background reads this on every paint: the settings file is
    // read once, and every later write goes through setValue.
    if (!m_cached)
        m_cached = QSettings().value(settingsKey(), false).toBool();
    return *m_cached;
}

bool GlassSetting::setValue(bool glass)
{
    if (glass == value())
        return true;
    if (!storeSetting(settingsKey(), glass))
        return false;
    m_cached = glass;
    emit changed(glass);
    return true;
}

} // namespace orvanta
