#pragma once

#include <QObject>

#include <optional>

namespace orvanta {

// The "mainWindowGlass" setting: the main window's background is glass
// when true. Writing it changes every window that shows it at once.
class GlassSetting : public QObject
{
    Q_OBJECT

public:
    static GlassSetting &instance();
    static QString settingsKey() { return QStringLiteral("mainWindowGlass"); }

    bool value() const;
    // Stores the setting and tells every window. False, with the stored
    // value kept (and shown), when it could not be saved.
    bool setValue(bool glass);

signals:
    void changed(bool glass);

private:
    GlassSetting() = default;

    mutable std::optional<bool> m_cached;
};

} // namespace orvanta
