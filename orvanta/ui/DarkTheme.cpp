/*
 * Builds the application's fixed dark look from sRGB components. It provides colour helpers, sets
 * one palette on the application together with the scroll-bar style and text font, and can later
 * retint the selection roles. The first apply keeps the palette the desktop gave in a
 * function-local static. After that, desktopPalette returns the kept palette; before it,
 * desktopPalette returns the current application palette.
 */
#include "DarkTheme.h"

#include "Fonts.h"
#include "ScrollBarStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace orvanta::DarkTheme {

QColor srgb(double red, double green, double blue, double opacity)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(opacity));
}

QColor white(double opacity)
{
    return srgb(1, 1, 1, opacity);
}

QColor black(double opacity)
{
    return srgb(0, 0, 0, opacity);
}

QColor secondary()
{
    return white(0.55);
}

QColor windowBackground()
{
    return srgb(0.04, 0.044, 0.051);
}

namespace {
// Function-local statics come into being on first use, so the kept palette and its flag exist
// whenever apply or desktopPalette first runs.
QPalette &desktop()
{
    static QPalette palette;
    return palette;
}
bool &desktopKept()
{
    static bool kept = false;
    return kept;
}
} // namespace

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QColor readableOn(const QColor &background)
{
    // Converts an sRGB component to linear light; 0.5, for example, becomes ((0.5 + 0.055) /
    // 1.055)^2.4 ≈ 0.214.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const QColor rgb = background.toRgb();
    // These weights give relative luminance. A mid grey of 0.5 in every channel gives L ≈ 0.214,
    // which is above 0.179, so the text is black.
    const float luminance =
        0.2126f * linear(rgb.redF()) + 0.7152f * linear(rgb.greenF()) + 0.0722f * linear(rgb.blueF());
    // Contrast with black is (L + 0.05) / 0.05, with white 1.05 / (L + 0.05):
    // they are equal where L is about 0.18.
    return luminance > 0.179f ? Qt::black : Qt::white;
}

void setAccent(const QColor &accent)
{
    // Only the two highlight roles change, on the current application palette. A later apply
    // builds a fresh palette with its own blue highlight and so replaces the accent.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, readableOn(accent));
    QApplication::setPalette(palette);
}

QPalette desktopPalette()
{
    return desktopKept() ? desktop() : QApplication::palette();
}

void apply(QApplication &application)
{
    // Only the first call keeps the palette; a second apply would otherwise record the dark
    // palette as the desktop's.
    if (!desktopKept()) {
        desktop() = QApplication::palette();
        desktopKept() = true;
    }
    // QApplication takes ownership of the style passed to setStyle.
    QApplication::setStyle(new ScrollBarStyle);

    QPalette palette;
    const QColor base = windowBackground();
    const QColor raised = srgb(0.1, 0.105, 0.115);
    const QColor text = white(0.92);
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, srgb(0.07, 0.074, 0.082));
    palette.setColor(QPalette::AlternateBase, raised);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, white(0.4));
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, srgb(0.16, 0.165, 0.18));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Highlight, srgb(0.25, 0.45, 0.85));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, srgb(0.42, 0.81, 1.0));
    palette.setColor(QPalette::Light, srgb(0.2, 0.205, 0.22));
    palette.setColor(QPalette::Midlight, srgb(0.15, 0.155, 0.17));
    palette.setColor(QPalette::Mid, srgb(0.12, 0.125, 0.135));
    palette.setColor(QPalette::Dark, srgb(0.03, 0.032, 0.036));
    palette.setColor(QPalette::Shadow, Qt::black);
    // Only the three text roles get a disabled colour here, 35% white, so disabled labels, entries
    // and buttons read as dimmed.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, white(0.35));
    QApplication::setPalette(palette);

    // This becomes the default font for every widget that sets none.
    application.setFont(Fonts::font(13));
}

} // namespace orvanta::DarkTheme
