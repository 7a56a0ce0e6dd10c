/*
 * Builds a collapsible picker of favourite teams for one league on top of a LeagueFavoritesModel.
 * The row owns the model, and the header and the team buttons read it: the header paints its label
 * and its count or save error from it, and the list is rebuilt from the model's filtered teams
 * whenever loading, the team list or the search query changes. Clicks go back to the model as
 * calls that toggle expansion or a favourite. A change in favourites only repaints the header and
 * updates the stars on the buttons already shown. Expanding and collapsing run through a
 * ToggleAnimation whose progress turns the header's chevron and fades the list in or out.
 */
#include "FavoritesPicker.h"

#include "CachedLogo.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "PageParts.h"
#include "Shapes.h"
#include "ThemedSpinner.h"

#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {

namespace {

using DarkTheme::white;
using Fonts::Weight;

// Side in pixels of a team logo; it also sets a team button's height (logo plus 8) and how far the
// name sits from the left.
constexpr int kLogoSize = 24;

// The team logo; until (or unless) it loads, a tile with the first letter
// of the abbreviation, and no letter when there is no abbreviation.
class TeamLogo : public CachedLogo
{
public:
    TeamLogo(const TeamRef &team, QWidget *parent)
        : CachedLogo(team.logoURL, team.abbr, kLogoSize, parent)
    {
        // Clicks pass through to the FavoriteTeamButton the logo sits on, so tapping the logo
        // toggles the star like the rest of the row.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Once the cached image has loaded, the base class draws it and the placeholder tile is
        // skipped.
        if (hasImage()) {
            CachedLogo::paintEvent(event);
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF frame(0, 0, kLogoSize, kLogoSize);
        Shapes::fillRoundedRect(painter, frame, 4, white(0.12));
        // With no abbreviation the tile stays blank, as there is no letter to take.
        if (abbr().isEmpty())
            return;
        painter.setFont(Fonts::rounded(11, Weight::bold));
        painter.setPen(white(0.6));
        painter.drawText(frame, Qt::AlignCenter, placeholderLetter(abbr()));
    }
};

} // namespace

LeagueFavoritesHeader::LeagueFavoritesHeader(const LeagueFavoritesModel &model, QWidget *parent)
    : QAbstractButton(parent)
    , m_model(model)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FocusRing::follow(this, 10);
}

void LeagueFavoritesHeader::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

void LeagueFavoritesHeader::setOpenness(qreal openness)
{
    m_openness = openness;
    update();
}

QSize LeagueFavoritesHeader::sizeHint() const
{
    const QFontMetrics metrics(Fonts::rounded(13, Weight::semibold));
    // The width is only a floor, since the size policy lets the header expand. The height is one
    // line of the 13-point title font plus the 10-pixel inset above and below that paintEvent
    // uses.
    return QSize(200, metrics.height() + 20);
}

void LeagueFavoritesHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF content = QRectF(rect()).adjusted(10, 10, -10, -10);

    painter.setFont(Fonts::rounded(13, Weight::semibold));
    painter.setPen(white(1));
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, m_model.sport().displayLabel());

    // The chevron takes the last 14 pixels of the content. Rotating it about its own centre by 90
    // times openness turns it from pointing right at 0 to pointing down at 1, passing through
    // every angle in between as the animation runs.
    const QRectF chevron(content.right() - 14, content.top(), 14, content.height());
    painter.save();
    painter.translate(chevron.center());
    painter.rotate(90 * m_openness);
    painter.translate(-chevron.center());
    Icons::draw(painter, chevron, QStringLiteral("chevron.right"), white(0.4), 11);
    painter.restore();

    const QFont countFont = Fonts::rounded(12, Weight::semibold);
    painter.setFont(countFont);
    // The count box runs from the content's left edge to 8 pixels short of the chevron, and its
    // text is right-aligned, so the count ends just beside the chevron.
    const QRectF count(content.left(), content.top(), chevron.left() - content.left() - 8, content.height());
    // A failed save takes precedence over any count, and it is the only text drawn in that slot
    // for as long as the model reports it.
    if (m_model.saveFailed()) {
        // The star the user just tapped went back: say why, where the count was.
        painter.setPen(QColor(255, 105, 97));
        painter.drawText(count, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Not saved"));
        return;
    }
    // The colour shows which case applies: amber when there are no favourites because they could
    // not be read, grey for a plain empty list, and the league accent once at least one team is
    // starred.
    if (m_model.favIDs().isEmpty() && m_model.favoritesUnreadable())
        painter.setPen(QColor(255, 184, 77));
    else
        painter.setPen(m_model.favIDs().isEmpty() ? white(0.4) : m_accent);
    painter.drawText(count, Qt::AlignRight | Qt::AlignVCenter, m_model.countText());
}

FavoriteTeamButton::FavoriteTeamButton(const TeamRef &team, QWidget *parent)
    : QAbstractButton(parent)
    , m_team(team)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FocusRing::follow(this, 8);
    auto *logo = new TeamLogo(team, this);
    // The logo is a child widget placed at the content inset (6, 4), so paintEvent does not draw
    // it; the name rectangle there leaves room for it.
    logo->setGeometry(6, 4, kLogoSize, kLogoSize);
}

void FavoriteTeamButton::setFavorite(bool favorite)
{
    // When the state is unchanged the repaint is skipped, which matters because updateStars calls
    // this for every button on each favourites change.
    if (favorite == m_favorite)
        return;
    m_favorite = favorite;
    update();
}

void FavoriteTeamButton::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

QSize FavoriteTeamButton::sizeHint() const
{
    return QSize(200, kLogoSize + 8);
}

void FavoriteTeamButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF content = QRectF(rect()).adjusted(6, 4, -6, -4);
    // The 16-pixel star sits at the right edge. It is filled in the accent for a favourite and
    // drawn as a faint white outline otherwise.
    const QRectF star(content.right() - 16, content.top(), 16, content.height());
    Icons::draw(painter, star, m_favorite ? QStringLiteral("star.fill") : QStringLiteral("star"),
                m_favorite ? m_accent : white(0.3), 14);

    const QFont font = Fonts::rounded(12);
    painter.setFont(font);
    painter.setPen(white(1));
    // The name starts 10 pixels after the logo and stops 10 pixels before the star. At the hint
    // width of 200, the content runs from 6 to 194, the star starts at 178, and the name starts at
    // 40 with a width of 128, ending at 168. Longer names are elided to fit.
    const QRectF name(content.left() + kLogoSize + 10, content.top(), star.left() - content.left() - kLogoSize - 20,
                      content.height());
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(m_team.name, Qt::ElideRight, name.width()));
}

LeagueFavoritesRow::LeagueFavoritesRow(Sport sport, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , m_model(sport)
    , m_accent(accent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The header keeps a reference to m_model, which is declared before m_header and lives as long
    // as this row.
    m_header = new LeagueFavoritesHeader(m_model, this);
    m_header->setAccent(accent);
    layout->addWidget(m_header);

    m_expandedPart = new QWidget(this);
    auto *expandedLayout = new QVBoxLayout(m_expandedPart);
    expandedLayout->setContentsMargins(10, 0, 10, 10);
    expandedLayout->setSpacing(6);

    m_search = new QLineEdit(m_expandedPart);
    m_search->setPlaceholderText(QStringLiteral("Search %1 teams").arg(sport.displayLabel()));
    m_search->setFont(Fonts::rounded(12));
    m_search->setFrame(false);
    m_search->setTextMargins(8, 8, 8, 8);
    m_search->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255,255,255,15); border-radius: 8px; "
                                           "color: white; }"));
    expandedLayout->addWidget(m_search);

    // The fixed height keeps the expanded row the same size whatever the number of teams; the list
    // scrolls inside it.
    m_scroll = makeClearScrollArea(m_expandedPart);
    m_scroll->setFixedHeight(200);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    expandedLayout->addWidget(m_scroll);

    // The fade draws through an effect only while it runs: an effect left on
    // keeps drawing the list where it stood once the sheet scrolls, and
    // costs an offscreen pass on every paint.
    m_fade = new QGraphicsOpacityEffect(m_expandedPart);
    // The part starts collapsed: hidden, fully faded, and with the effect off, which matches an
    // animation settled at 0.
    m_fade->setOpacity(0);
    m_fade->setEnabled(false);
    m_expandedPart->setGraphicsEffect(m_fade);
    m_expandedPart->setVisible(false);
    layout->addWidget(m_expandedPart);

    // Each animation step turns the chevron and sets the fade from the same progress value, so the
    // two stay in step.
    connect(&m_openness, &ToggleAnimation::progressChanged, this, [this](qreal openness) {
        m_header->setOpenness(openness);
        m_fade->setOpacity(openness);
    });
    // When the animation stops, the effect is turned off again. The list is hidden only if the
    // model is still collapsed, so a collapse that was reversed midway leaves it shown.
    connect(&m_openness, &ToggleAnimation::settled, this, [this] {
        m_fade->setEnabled(false);
        if (!m_model.expanded())
            m_expandedPart->setVisible(false);
    });

    connect(m_header, &QAbstractButton::clicked, this, [this] { m_model.toggleExpanded(); });
    connect(m_search, &QLineEdit::textChanged, &m_model, &LeagueFavoritesModel::setQuery);
    connect(&m_model, &LeagueFavoritesModel::expandedChanged, this, [this](bool expanded) {
        // Expanding shows the part before animating so the fade has something to draw; collapsing
        // leaves it shown until the settled handler hides it.
        if (expanded)
            m_expandedPart->setVisible(true);
        // Nothing moves while the row is off screen.
        const bool animated = isVisible();
        // Seeding the opacity from the animation's current progress avoids a jump when the effect
        // is switched on, including when a toggle reverses a run already in progress.
        m_fade->setOpacity(m_openness.progress());
        m_fade->setEnabled(animated);
        m_openness.setOn(expanded, animated);
    });
    // Loading, team and query changes each rebuild the whole list; favourite changes only repaint,
    // through updateStars.
    connect(&m_model, &LeagueFavoritesModel::loadingChanged, this, &LeagueFavoritesRow::rebuildList);
    connect(&m_model, &LeagueFavoritesModel::teamsChanged, this, &LeagueFavoritesRow::rebuildList);
    connect(&m_model, &LeagueFavoritesModel::queryChanged, this, &LeagueFavoritesRow::rebuildList);
    // A save failure changes only the header's text, so only the header repaints.
    connect(&m_model, &LeagueFavoritesModel::saveFailedChanged, m_header, qOverload<>(&QWidget::update));
    connect(&m_model, &LeagueFavoritesModel::favoritesChanged, this, [this] {
        m_header->update();
        updateStars();
    });
    // The first list is built at once, so a new row starts with either a spinner or the teams the
    // model already holds.
    rebuildList();
}

void LeagueFavoritesRow::setAccent(const QColor &accent)
{
    // The accent reaches the header and each button now in the list; buttons built later take it
    // from m_accent in rebuildList.
    m_accent = accent;
    m_header->setAccent(accent);
    for (FavoriteTeamButton *button : std::as_const(m_buttons))
        button->setAccent(accent);
}

void LeagueFavoritesRow::rebuildList()
{
    // The pointers are cleared before the old holder goes, so updateStars and setAccent never
    // reach buttons that setClearWidget is about to delete.
    m_buttons.clear();
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // While loading, the list is a single spinner with a 180-pixel minimum height, and m_buttons
    // stays empty.
    if (m_model.loading()) {
        auto *spinner = new ThemedSpinner(1.2, holder);
        spinner->setMinimumHeight(180);
        spinner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(spinner);
    } else {
        layout->setSpacing(2);
        for (const TeamRef &team : m_model.filtered()) {
            auto *button = new FavoriteTeamButton(team, holder);
            button->setAccent(m_accent);
            button->setFavorite(m_model.favIDs().contains(team.id));
            // The team is captured by value, so each button toggles the team it was built for,
            // even after the model's list changes.
            connect(button, &QAbstractButton::clicked, this, [this, team] { m_model.toggleFavorite(team); });
            layout->addWidget(button);
            m_buttons.append(button);
        }
        // The stretch keeps a short list packed at the top of the scroll area.
        layout->addStretch();
    }
    // setWidget deletes the previous list.
    setClearWidget(m_scroll, holder);
    m_listHolder = holder;
}

void LeagueFavoritesRow::updateStars()
{
    // The stars are updated in place rather than by rebuilding the list, so the same button
    // widgets and list holder stay in the scroll area.
    for (FavoriteTeamButton *button : std::as_const(m_buttons))
        button->setFavorite(m_model.favIDs().contains(button->team().id));
}

void LeagueFavoritesRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shapes::fillRoundedRect(painter, rect(), 10, white(0.05));
}

void LeagueFavoritesRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each time the row is shown it asks the model to refresh its favourites; a resulting
    // favoritesChanged then repaints the header and the stars.
    m_model.refreshFavorites();
}

} // namespace orvanta
