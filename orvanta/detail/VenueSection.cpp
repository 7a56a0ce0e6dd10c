#include "VenueSection.h"

#include "CenteredText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "ScoreHeaderParts.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

constexpr int kSide = 24;
constexpr int kBelow = 22;
constexpr int kSpacing = 4;

} // namespace

QString venueNotes(const DetailState &state)
{
    const PregameExtras &pre = state.pre;
    QStringList parts;
    if (!pre.venueCity.isEmpty())
        parts << pre.venueCity.toUpper();
    if (pre.indoor) {
        parts << QStringLiteral("INDOOR");
    } else {
        if (!pre.weather.isEmpty())
            parts << pre.weather.toUpper();
        if (const auto precipitation = pre.precipitationLabel())
            parts << *precipitation;
    }
    if (state.upcoming && state.upcoming->neutral)
        parts << QStringLiteral("NEUTRAL SITE");
    return parts.join(QStringLiteral("  \u00B7  "));
}

std::optional<QString> venueNotesSymbol(const DetailState &state)
{
    if (state.pre.indoor)
        return std::nullopt;
    return state.pre.weatherSymbol();
}

QString statusLabel(const DetailState &state)
{
    if (!state.live)
        return QStringLiteral("SCHEDULED");
    if (!state.live->detail.isEmpty())
        return state.live->detail;
    return QStringLiteral("LIVE");
}

struct VenueSection::Lines
{
    std::optional<CenteredText> note;
    CenteredText venue;
    CenteredText notes;
};

VenueSection::VenueSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VenueSection::setState(const DetailState &state)
{
    QString note;
    if (state.upcoming && state.upcoming->note)
        note = state.upcoming->note->toUpper();
    const QString notes = venueNotes(state);
    const std::optional<QString> symbol = venueNotesSymbol(state);
    if (note == m_note && state.pre.venueName == m_venue && notes == m_notes && symbol == m_symbol)
        return;
    m_note = note;
    m_venue = state.pre.venueName;
    m_notes = notes;
    m_symbol = symbol;
    updateGeometry();
    update();
}

VenueSection::Lines VenueSection::lines() const
{
    Lines l;
    if (!m_note.isEmpty())
        l.note = CenteredText{m_note, Fonts::rounded(13, Fonts::Weight::black, 1.2), accent(), 2, 0.75, {}};
    l.venue = CenteredText{m_venue, Fonts::rounded(22, Fonts::Weight::black), Qt::white, 2, 0.7, {}};
    QColor secondary = DarkTheme::secondary();
    secondary.setAlphaF(secondary.alphaF() * 0.75);
    l.notes = CenteredText{m_notes, Fonts::rounded(12, Fonts::Weight::black, 1), secondary, 0, 1.0,
                           m_symbol.value_or(QString())};
    return l;
}

int VenueSection::heightForWidth(int width) const
{
    const qreal inner = std::max(1, width - 2 * kSide);
    const Lines l = lines();
    qreal h = 0;
    if (l.note)
        h += l.note->height(inner) + 2 + kSpacing;
    // The venue name takes its line even when empty.
    h += std::max(l.venue.height(inner), QFontMetricsF(l.venue.font).height()) + kSpacing;
    h += l.notes.height(inner);
    return int(std::ceil(h)) + kBelow;
}

QSize VenueSection::sizeHint() const
{
    return QSize(600, heightForWidth(600));
}

void VenueSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal inner = std::max(1, width() - 2 * kSide);
    const Lines l = lines();
    qreal y = 0;
    if (l.note) {
        const qreal h = l.note->height(inner);
        l.note->paint(p, QRectF(kSide, y, inner, h));
        y += h + 2 + kSpacing;
    }
    const qreal venue = std::max(l.venue.height(inner), QFontMetricsF(l.venue.font).height());
    l.venue.paint(p, QRectF(kSide, y, inner, venue));
    y += venue + kSpacing;
    l.notes.paint(p, QRectF(kSide, y, inner, l.notes.height(inner)));
}

void StatusLabelSection::setState(const DetailState &state)
{
    const QString text = statusLabel(state);
    const QColor color = state.live ? clockColor(state, accent()) : DarkTheme::secondary();
    if (text == m_text && color == m_color)
        return;
    m_text = text;
    m_color = color;
    update();
}

QSize StatusLabelSection::sizeHint() const
{
    return QSize(200, int(std::ceil(QFontMetricsF(Fonts::rounded(16, Fonts::Weight::black)).height())) + 20);
}

void StatusLabelSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFont font = Fonts::rounded(16, Fonts::Weight::black);
    p.setFont(font);
    p.setPen(m_color);
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width() - 32);
    p.drawText(QRectF(0, 0, width(), height() - 20), Qt::AlignCenter, shown);
}

} // namespace orvanta
