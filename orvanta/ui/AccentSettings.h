#pragma once

#include "AccentChoice.h"

#include <QObject>
#include <QString>

#include <optional>

class QSettings;

namespace orvanta {

// The stored accent ("accentChoice" in the application's settings, default
// "lime"). Views that draw theme effects read it here and repaint on
// `accentChanged`, so a choice in the settings sheet shows everywhere at once.
// Write it only through `setAccentRaw`: the value is read once and kept.
class AccentSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString accentRaw READ accentRaw WRITE setAccentRaw NOTIFY accentChanged)

public:
    static AccentSettings &instance();

    QString accentRaw() const;
    // The stored theme, lime when the text names none.
    AccentChoice accent() const { return AccentChoice::fromStored(accentRaw()); }
    // Stores the theme and tells every view. False, with the theme before
    // kept as it was (stored and shown), when it could not be saved: a full
    // disk, a settings file that cannot be written.
    bool setAccentRaw(const QString &raw);

    static QString settingsKey() { return QStringLiteral("accentChoice"); }

signals:
    void accentChanged(const QString &raw);

private:
    AccentSettings() = default;

    mutable std::optional<QString> m_cached;
};

// Writes the theme's sRGB components as a JSON list of three numbers under
// "accentRGB" in the application's app group, for the widgets; an
// unrecognised raw value publishes lime. False when it could not be written.
bool publishAccentToWidgets(const QString &accentRaw);

// What the widgets draw with: the published colour when it is a list of
// exactly three numbers, lime otherwise.
QColor readPublishedAccent();

} // namespace orvanta
