#include "AccentSettings.h"

#include "Config.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QVariantList>

namespace orvanta {

AccentSettings &AccentSettings::instance()
{
    static AccentSettings *settings = new AccentSettings;
    return *settings;
}

QString AccentSettings::accentRaw() const
{
    // Every themed view reads this on every paint.
    if (!m_cached) {
        const QVariant value = QSettings().value(settingsKey());
        m_cached = value.typeId() == QMetaType::QString ? value.toString() : QStringLiteral("lime");
    }
    return *m_cached;
}

void AccentSettings::setAccentRaw(const QString &raw)
{
    const bool changed = accentRaw() != raw;
    QSettings().setValue(settingsKey(), raw);
    m_cached = raw;
    if (changed)
        emit accentChanged(raw);
}

QSettings *accentDefaults()
{
    static QSettings *suite = [] () -> QSettings * {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        if (dir.isEmpty() || !QDir().mkpath(dir))
            return nullptr;
        auto *settings = new QSettings(dir + QLatin1Char('/') + Config::appGroup() + QStringLiteral(".ini"),
                                       QSettings::IniFormat);
        if (settings->status() != QSettings::NoError) {
            delete settings;
            return nullptr;
        }
        return settings;
    }();
    return suite;
}

void publishAccentToWidgets(const QString &accentRaw)
{
    QSettings *suite = accentDefaults();
    if (!suite)
        return;
    const auto [red, green, blue] = AccentChoice::fromStored(accentRaw).srgbComponents();
    suite->setValue(QStringLiteral("accentRGB"), QVariantList{red, green, blue});
}

QColor readPublishedAccent(QSettings *suite)
{
    const QColor fallback = AccentChoice(AccentChoice::lime).color();
    if (!suite)
        return fallback;
    suite->sync();
    const QVariant value = suite->value(QStringLiteral("accentRGB"));
    if (value.typeId() != QMetaType::QVariantList)
        return fallback;
    const QVariantList items = value.toList();
    if (items.size() != 3)
        return fallback;
    double components[3];
    for (int i = 0; i < 3; ++i) {
        switch (items[i].typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            components[i] = items[i].toDouble();
            break;
        default:
            return fallback;
        }
    }
    return QColor::fromRgbF(float(components[0]), float(components[1]), float(components[2]));
}

} // namespace orvanta
