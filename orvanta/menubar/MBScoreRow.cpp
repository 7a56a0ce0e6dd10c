/*
 * Keeps one team line's values, its logo image and a score highlight, and paints the line into a
 * rect the card gives it. set() stores the values and looks the logo up in the shared cache. When
 * the score changed while the card is visible, set() raises the highlight and arms a hold timer
 * that lowers it again. The highlight is a QVariantAnimation whose progress drives both the score
 * colour and a scale about the score's centre, and each animation step repaints the card. A logo
 * missing from the cache is fetched only from paint(), through a queued call, and the result is
 * kept only if its address is still current.
 */
#include "MBScoreRow.h"

#include "AccentSettings.h"
#include "CachedLogo.h"
#include "CardText.h"
#include "Effects.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace orvanta {

namespace {

using Fonts::Weight;

// Gap between logo, name block, ball and score. nameMinimumWidth reserves room after the logo, so
// the ball keeps its place across short abbreviations.
constexpr qreal spacing = 6;
constexpr qreal nameMinimumWidth = 32;
constexpr qreal rankSpacing = 2;

QFont rankFont() { return Fonts::rounded(8, Weight::black); }
QFont abbrFont() { return Fonts::font(13, Weight::black); }
QFont scoreFont() { return Fonts::rounded(18, Weight::black); }

// Blends each channel linearly, alpha included: amount 0 gives from, 1 gives to, and 0.5 the
// midpoint.
QColor mix(const QColor &from, const QColor &to, qreal amount)
{
    const auto blend = [amount](float a, float b) { return a + (b - a) * float(amount); };
    return QColor::fromRgbF(blend(from.redF(), to.redF()), blend(from.greenF(), to.greenF()),
                            blend(from.blueF(), to.blueF()), blend(from.alphaF(), to.alphaF()));
}

} // namespace

// The row is a child QObject of the card and is destroyed with it. Every animation step stores the
// progress and repaints the card, which in turn calls paint.
MBScoreRow::MBScoreRow(QWidget *card)
    : QObject(card)
    , m_card(card)
{
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        m_card->update();
    });
}

qreal MBScoreRow::height()
{
    // The tallest of the logo and the two larger fonts; the smaller rank font is left out.
    return std::max({logoSize, QFontMetricsF(abbrFont()).height(), QFontMetricsF(scoreFont()).height()});
}

void MBScoreRow::set(const QString &logoURL, const QString &abbr, const QString &score, std::optional<int> rank,
                     bool hasBall, const QColor &accent)
{
    // The first set never flashes, because m_hasValues only becomes true further down this call.
    const bool scoreChanged = m_hasValues && score != m_score;
    const QString address = sizedLogoURL(logoURL, logoSize);
    // On the first set the logo is always looked up, even when the address is the same as the
    // empty default.
    const bool logoChanged = !m_hasValues || address != m_logoAddress;
    m_logoAddress = address;
    m_abbr = abbr;
    m_score = score;
    m_rank = rank;
    m_hasBall = hasBall;
    m_accent = accent;
    m_hasValues = true;
    if (logoChanged)
        loadLogo();
    // A card that is not visible takes the new score silently and does not flash later when shown.
    if (scoreChanged && m_card->isVisible()) {
        setFlashScore(true);
        // Never cancelled and not counted: a second change inside the hold
        // does not extend the highlight that the first one started.
        m_holdTimer(std::chrono::milliseconds(flashHoldMs), this, [this] { setFlashScore(false); });
    }
    m_card->update();
}

// A call with the current state returns at once. Otherwise the animation restarts from the current
// progress, so a reversal midway continues smoothly: a quick OutQuad rise over flashInMs, or a
// slower InQuad fall over flashOutMs.
void MBScoreRow::setFlashScore(bool on)
{
    if (on == m_flashScore)
        return;
    m_flashScore = on;
    m_animation.stop();
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(on ? 1.0 : 0.0);
    m_animation.setDuration(on ? flashInMs : flashOutMs);
    m_animation.setEasingCurve(on ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    m_animation.start();
    emit flashScoreChanged(on);
}

// Only a cache hit fills the logo here. A miss clears the old image and marks the logo as owed,
// unless the address is empty, in which case there is nothing to fetch.
void MBScoreRow::loadLogo()
{
    if (const auto hit = LogoCache::shared().cached(m_logoAddress)) {
        m_logo = *hit;
        m_logoOwed = false;
        return;
    }
    m_logo = QImage();
    m_logoOwed = !m_logoAddress.isEmpty();
}

// The QPointer covers the row being destroyed during the await. The address check drops an image
// that arrives after set() moved to another logo. A failed fetch leaves the logo empty until a
// later set() brings a new address.
QCoro::Task<void> MBScoreRow::fetchLogo(QString address)
{
    QPointer<MBScoreRow> self(this);
    std::optional<QImage> image = co_await LogoCache::shared().image(address);
    if (!self || !image || address != self->m_logoAddress)
        co_return;
    self->m_logo = std::move(*image);
    self->m_card->update();
}

// Under those three accents, the stored accent's shapeStyle for the abbreviation decides the fill,
// so the highlight changes only the scale there, not the colour.
GradientSpec MBScoreRow::scoreFill() const
{
    // Beach is drawn as a gradient elsewhere, but its scores stay plain.
    const AccentChoice stored = AccentSettings::instance().accent();
    if (stored == AccentChoice::tieDye || stored == AccentChoice::vice || stored == AccentChoice::cosmic)
        return stored.shapeStyle(m_abbr);
    return GradientSpec::flat(mix(Qt::white, m_accent, m_progress));
}

void MBScoreRow::paint(QPainter &painter, const QRectF &rect)
{
    // The flag is cleared before the call is queued, so repeated paints ask for the logo once.
    if (m_logoOwed) {
        m_logoOwed = false;
        // Queued, so the frame that asked goes out before the request.
        QMetaObject::invokeMethod(this, [this, address = m_logoAddress] { fetchLogo(address); }, Qt::QueuedConnection);
    }
    const qreal midY = rect.center().y();
    qreal x = rect.left();

    CachedLogo::paintLogo(painter, QRectF(x, midY - logoSize / 2, logoSize, logoSize), m_logo, m_abbr);
    x += logoSize + spacing;

    const qreal nameLeft = x;
    if (m_rank && *m_rank > 0) {
        const CardText rank = CardText::flat(QString::number(*m_rank), rankFont(), m_accent);
        const qreal width = rank.naturalSize().width();
        rank.paint(painter, QRectF(x, rect.top(), width, rect.height()));
        x += width + rankSpacing;
    }
    const CardText abbr = CardText::flat(m_abbr, abbrFont(), Qt::white);
    const qreal abbrWidth = abbr.naturalSize().width();
    abbr.paint(painter, QRectF(x, rect.top(), abbrWidth, rect.height()));
    // The ball starts after the abbreviation or after nameMinimumWidth past the rank's start,
    // whichever is further, plus spacing. Example: nameLeft 24 with a rank 8 wide gives x 34; an
    // abbreviation 20 wide ends at 54; max(54, 56) + 6 puts the ball at 62.
    x = std::max(x + abbrWidth, nameLeft + nameMinimumWidth) + spacing;

    if (m_hasBall)
        Icons::draw(painter, QRectF(x, midY - 6, 12, 12), QStringLiteral("football.fill"), m_accent, 9);

    const AccentChoice stored = AccentSettings::instance().accent();
    CardText score = CardText::flat(m_score, scoreFont(), Qt::white);
    score.fill = scoreFill();
    score.shadows = NeonGlow::forAccent(stored).shadows();
    const QSizeF natural = score.naturalSize();
    // The score is right-aligned to rect and centred vertically by its own natural size, wherever
    // the name block ended.
    const QRectF scoreRect(rect.right() - natural.width(), midY - natural.height() / 2, natural.width(),
                           natural.height());
    painter.save();
    // Progress 0 draws at 1×, progress 1 at flashScale, and 0.5 at 1.09. Scaling about the score's
    // centre grows it in place, and save/restore keeps the transform away from the card's later
    // drawing.
    const qreal scale = 1 + (flashScale - 1) * m_progress;
    painter.translate(scoreRect.center());
    painter.scale(scale, scale);
    painter.translate(-scoreRect.center());
    score.paint(painter, scoreRect, Qt::AlignRight | Qt::AlignVCenter);
    painter.restore();
}

} // namespace orvanta
