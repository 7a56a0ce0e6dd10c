/*
 * Shows a sport's standings from a StandingsModel and swaps the whole face between loading, a
 * failure message and a scrolling grid of division cards as the model's signals arrive. Every
 * refresh hands the grid the current division ids, and cards are built with the current
 * favourites. Most sports get a GroupCard with a DivisionHeader and one StandingRow per team.
 * College football gets a ConferenceCard whose rows are built the first time it opens; which
 * conferences are open lives in the view's m_expanded set, so rebuilt cards reopen. A
 * RetryWhileShown reloads the model while it has failed with no rows or is offline.
 */
#include "StandingsView.h"

#include "FavoritesChanges.h"

#include "AdaptiveGrid.h"
#include "CachedLogo.h"
#include "DarkTheme.h"
#include "FavoritesStore.h"
#include "Icons.h"
#include "LogoCache.h"
#include "Shapes.h"
#include "StandingsColumns.h"
#include "RetryWhileShown.h"
#include "StandingsModel.h"
#include "StatusSlot.h"
#include "ToggleAnimation.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orvanta {
namespace {

using DarkTheme::white;
using Fonts::Weight;

// Fixed height of every StandingRow, also used for its size hint.
constexpr int kRowHeight = 38;
// Gap between value cells in a team row; the header painters pass a gap of 0 instead.
constexpr int kCellGap = 8;

// Sums the column widths plus one gap between each pair: the NFL's 58 + 44 + 40 with an 8 gap
// gives 142 + 16 = 158. An empty list gives 0.
int columnsWidth(const QList<StandingsColumn> &columns, int gap)
{
    int width = 0;
    for (const StandingsColumn &column : columns)
        width += column.width;
    return width + gap * int(std::max<qsizetype>(0, columns.size() - 1));
}

// The league's column headers, right-aligned in their columns, no gaps.
void paintColumnHeaders(QPainter &painter, const QList<StandingsColumn> &columns, qreal right, qreal baselineBox,
                        qreal height)
{
    const QFont font = Fonts::rounded(8, Weight::black);
    // Columns are laid left to right from `right` minus their total width, so the last header ends
    // at `right`.
    qreal x = right - columnsWidth(columns, 0);
    for (const StandingsColumn &column : columns) {
        drawCellText(painter, QRectF(x, baselineBox, column.width, height), Qt::AlignRight | Qt::AlignBottom,
                     column.header, font, withOpacity(DarkTheme::secondary(), 0.5));
        x += column.width;
    }
}

// The plain card's header: the group's name and the column headers.
class DivisionHeader : public QWidget, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    DivisionHeader(QString name, Sport sport, QColor accent, QWidget *parent)
        : QWidget(parent), m_name(std::move(name)), m_sport(sport), m_accent(accent)
    {
        // 11 above, a 14-point text band, and 6 below give 31.
        setFixedHeight(11 + 14 + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF content(12, 11, width() - 24, 14);
        drawCellText(p, content, Qt::AlignLeft | Qt::AlignBottom, m_name.toUpper(),
                     Fonts::rounded(11, Weight::black, 1), m_accent);
        // Headers end at the name's right edge and share its 14-point band, aligned to its bottom.
        paintColumnHeaders(p, standingsColumns(m_sport), content.right(), content.top(), content.height());
    }

private:
    QString m_name;
    Sport m_sport;
    QColor m_accent;
};

// The open conference's column-header row.
class ColumnHeaderRow : public QWidget
{
public:
    ColumnHeaderRow(Sport sport, QWidget *parent) : QWidget(parent), m_sport(sport) { setFixedHeight(7 + 11 + 3); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The right edge is inset 12, the same as a team row's `right`.
        paintColumnHeaders(p, standingsColumns(m_sport), width() - 12, 7, 11);
    }

private:
    Sport m_sport;
};

// College football's conference header: logo, name, team count, chevron.
class ConferenceHeader : public Tappable, public AccentedView
{
public:
    void setAccent(const QColor &accent) override
    {
        m_accent = accent;
        update();
    }
    ConferenceHeader(const DivisionStanding &division, QColor accent, QWidget *parent)
        : Tappable(parent), m_name(division.name), m_count(int(division.teams.size())), m_accent(accent)
    {
        // A 22-point logo with 10 above and below; the logo is placed at (12, 10).
        setFixedHeight(10 + 22 + 10);
        m_logo = new CachedLogo(sizedLogoURL(division.logoURL, 22), division.name, 22, this);
        m_logo->setGeometry(12, 10, 22, 22);
    }
    // Takes the openness from the card's ExpandingPart and repaints, so the chevron turns with the
    // animation.
    void setOpenness(qreal openness)
    {
        m_openness = openness;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont nameFont = Fonts::font(14, Weight::heavy);
        const QFont countFont = Fonts::rounded(11, Weight::bold);
        const QString count = QString::number(m_count);
        const qreal chevronWidth = 14;
        const qreal left = 12 + 22 + 10;
        const qreal countWidth = textWidth(countFont, count);
        const qreal right = width() - 12 - chevronWidth - 4;
        // The name is capped so that a 10 gap and the count fit before the chevron and its 4
        // spacing, and the cap is never below 0. For example, at width 300, right = 300 − 12 − 14
        // − 4 = 270; with a 16-wide count, the name gets at most 270 − 44 − 10 − 16 = 200.
        const qreal nameWidth = std::min(textWidth(nameFont, m_name), std::max<qreal>(0, right - left - 10 - countWidth));
        drawCellText(p, QRectF(left, 0, nameWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, m_name, nameFont,
                     Qt::white);
        drawCellText(p, QRectF(left + nameWidth + 10, 0, countWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     count, countFont, withOpacity(DarkTheme::secondary(), 0.55));
        drawTurningChevron(p, QRectF(width() - 12 - chevronWidth, 0, chevronWidth, height()), m_openness, m_accent,
                           11);
    }

private:
    QString m_name;
    int m_count;
    QColor m_accent;
    qreal m_openness = 0;
    CachedLogo *m_logo;
};

class GroupCard : public QWidget
{
public:
    GroupCard(QWidget *parent, qreal fillOpacity) : QWidget(parent), m_fill(fillOpacity)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // The cast holds because the constructor installs a QVBoxLayout as this widget's layout.
    QVBoxLayout *column() const { return static_cast<QVBoxLayout *>(layout()); }
    void setFillOpacity(qreal opacity)
    {
        m_fill = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-point inset keeps the 1-wide border stroke inside the widget's bounds.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape = Shapes::roundedRect(box, 12);
        Shapes::fill(p, shape, white(m_fill));
        Shapes::stroke(p, shape, white(0.08), 1);
    }

private:
    qreal m_fill;
};

void addTeamRows(QVBoxLayout *column, const DivisionStanding &division, Sport sport, const QColor &accent,
                 const QSet<QString> &favorites, const std::function<void(const TeamStanding &)> &onOpenTeam,
                 QWidget *parent)
{
    // A faint rule separates consecutive rows, with none after the last; a 5-point strip closes
    // the list.
    for (qsizetype i = 0; i < division.teams.size(); ++i) {
        const TeamStanding &team = division.teams[i];
        // The lambda holds its own copy of the team; with an empty onOpenTeam, a tap does nothing.
        auto open = [onOpenTeam, team] {
            if (onOpenTeam)
                onOpenTeam(team);
        };
        column->addWidget(new StandingRow(team, sport, accent, favorites.contains(team.teamID), open, parent));
        if (i + 1 < division.teams.size())
            column->addWidget(new Rule(white(0.05), 12, 1, parent));
    }
    auto *strip = new QWidget(parent);
    strip->setFixedHeight(5);
    column->addWidget(strip);
}

// A college-football conference: the header, and under it the part that
// opens to the column headers and team rows (built on first opening).
class ConferenceCard : public GroupCard, public AccentedView
{
public:
    // The header is told on its own; rows made later take the colour.
    void setAccent(const QColor &accent) override { m_accent = accent; }
    // The card starts with fill 0.03 and no parent.
    ConferenceCard(DivisionStanding division, Sport sport, QColor accent, QSet<QString> favorites,
                   std::function<void(const TeamStanding &)> onOpenTeam, std::function<void()> onToggle)
        : GroupCard(nullptr, 0.03)
        , m_division(std::move(division))
        , m_sport(sport)
        , m_accent(accent)
        , m_favorites(std::move(favorites))
        , m_onOpenTeam(std::move(onOpenTeam))
    {
        m_header = new ConferenceHeader(m_division, m_accent, this);
        m_header->setOnTap(std::move(onToggle));
        column()->addWidget(m_header);
        m_part = new ExpandingPart(this);
        column()->addWidget(m_part);
        // As the part opens, the chevron turns and the fill rises from 0.03 to 0.05.
        QObject::connect(m_part, &ExpandingPart::opennessChanged, m_header, [this](qreal openness) {
            m_header->setOpenness(openness);
            setFillOpacity(0.03 + 0.02 * openness);
        });
    }

    const QString &name() const { return m_division.name; }

    // The rule, header row and team rows are built only on the first opening; later calls only
    // open or close the part.
    void setOpen(bool open, bool animated)
    {
        if (open && !m_built) {
            m_built = true;
            QWidget *content = m_part->content();
            m_part->column()->addWidget(new Rule(white(0.07), 0, 1, content));
            m_part->column()->addWidget(new ColumnHeaderRow(m_sport, content));
            addTeamRows(m_part->column(), m_division, m_sport, m_accent, m_favorites, m_onOpenTeam, content);
        }
        m_part->setOpen(open, animated);
    }

private:
    DivisionStanding m_division;
    Sport m_sport;
    QColor m_accent;
    QSet<QString> m_favorites;
    std::function<void(const TeamStanding &)> m_onOpenTeam;
    ConferenceHeader *m_header;
    ExpandingPart *m_part;
    bool m_built = false;
};

} // namespace

// The logo ignores the mouse so that a tap on it reaches the row's tap handler.
StandingRow::StandingRow(TeamStanding team, Sport sport, QColor accent, bool isFav, std::function<void()> onTap,
                         QWidget *parent)
    : Tappable(parent)
    , m_team(std::move(team))
    , m_sport(sport)
    , m_accent(accent)
    , m_isFav(isFav)
{
    setOnTap(std::move(onTap));
    setFixedHeight(kRowHeight);
    m_logo = new CachedLogo(sizedLogoURL(m_team.logoURL, 24), m_team.abbr, 24, this);
    m_logo->setGeometry(12, 7, 24, 24);
    m_logo->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void StandingRow::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

QSize StandingRow::sizeHint() const
{
    return {320, kRowHeight};
}

void StandingRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_isFav)
        p.fillRect(rect(), withOpacity(m_accent, 0.10));

    const QList<StandingsColumn> columns = standingsColumns(m_sport);
    const qreal right = width() - 12;
    // Value cells are right-aligned as a block ending 12 from the right edge, the same block the
    // headers span.
    const qreal valuesLeft = right - columnsWidth(columns, kCellGap);

    const QFont abbrFont = Fonts::font(16, Weight::black);
    const qreal abbrLeft = 12 + 24 + 8;
    // The abbreviation box is at least 42 wide and is clipped to stop 4 before the values. The
    // star is placed after the unclipped width.
    const qreal abbrWidth = std::max<qreal>(42, textWidth(abbrFont, m_team.abbr));
    drawCellText(p, QRectF(abbrLeft, 0, std::min(abbrWidth, valuesLeft - abbrLeft - 4), height()),
                 Qt::AlignLeft | Qt::AlignVCenter, m_team.abbr, abbrFont, Qt::white);
    if (m_isFav)
        Icons::draw(p, QRectF(abbrLeft + abbrWidth + 8, 0, 10, height()), QStringLiteral("star.fill"), m_accent, 9);

    qreal x = valuesLeft;
    // x advances by each width plus the gap, matching columnsWidth, so the last cell ends at
    // `right`.
    for (const StandingsColumn &column : columns) {
        const QString text = standingsText(column.value, m_team, m_sport);
        const QRectF cell(x, 0, column.width, height());
        switch (column.value) {
        case StandingsValue::points:
            drawCellText(p, cell, Qt::AlignRight | Qt::AlignVCenter, text, Fonts::rounded(14, Weight::black), m_accent,
                         true, 0.7);
            break;
        case StandingsValue::streak: {
            const StreakTone tone = streakTone(m_team.streak);
            // Winning streaks take the accent, other streaks the secondary colour, and an empty
            // streak the secondary colour at half opacity.
            const QColor color = tone == StreakTone::accent      ? m_accent
                                 : tone == StreakTone::secondary ? DarkTheme::secondary()
                                                                 : withOpacity(DarkTheme::secondary(), 0.5);
            drawCellText(p, cell, Qt::AlignRight | Qt::AlignVCenter, text, Fonts::rounded(12, Weight::bold), color);
            break;
        }
        default:
            drawCellText(p, cell, Qt::AlignRight | Qt::AlignVCenter, text, Fonts::rounded(14, Weight::semibold),
                         white(0.9), true, 0.7);
            break;
        }
        x += column.width + kCellGap;
    }
}

StandingsView::StandingsView(StandingsModel *model, Sport sport, QColor accent,
                             std::function<void(const TeamStanding &)> onOpenTeam, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_sport(sport)
    , m_accent(accent)
    , m_onOpenTeam(std::move(onOpenTeam))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // Without a model there are no connections and no retry, and refresh shows an empty grid,
    // because faceFor(false, false, false) gives grid.
    if (m_model) {
        connect(m_model, &StandingsModel::divisionsChanged, this, &StandingsView::refresh);
        connect(m_model, &StandingsModel::isLoadingChanged, this, &StandingsView::refresh);
        connect(m_model, &StandingsModel::failedChanged, this, &StandingsView::refresh);
        connect(m_model, &StandingsModel::failureChanged, this, &StandingsView::refresh);
        connect(m_model, &StandingsModel::freshnessChanged, this, &StandingsView::refresh);
        connect(&FavoritesChanges::instance(), &FavoritesChanges::changed, this, &StandingsView::refresh);
        // Like the scores boards, a failed load is tried again until the
        // backend answers, and so are kept rows whose reload failed.
        const QPointer<StandingsModel> model = m_model;
        // The model is held by QPointer, so each lambda first checks that it still exists. A retry
        // is due when the load failed with no divisions or the model is offline; it waits while
        // loading and then reloads with false.
        m_retry = new RetryWhileShown(
            this,
            [model] { return model && ((model->divisions().isEmpty() && model->failure()) || model->isOffline()); },
            [model] { return model && model->isLoading(); },
            [model, sport] {
                if (model)
                    model->load(sport, false);
            });
    }
    refresh();
}

// Divisions always win: a load or failure with kept divisions still shows the grid. With no
// divisions, a failure shows the message, loading shows the loading face, and otherwise the grid
// stays empty.
StandingsView::Face StandingsView::faceFor(bool isLoading, bool failed, bool hasDivisions)
{
    if (hasDivisions)
        return Face::grid;
    if (failed)
        return Face::failure;
    return isLoading ? Face::loading : Face::grid;
}

void StandingsView::toggle(const QString &conference)
{
    setExpanded(!m_expanded.contains(conference), conference);
}

// The set is updated even without a grid, so cards built later open as recorded. Live cards are
// matched by conference name and open or close with animation.
void StandingsView::setExpanded(bool expanded, const QString &conference)
{
    if (expanded)
        m_expanded.insert(conference);
    else
        m_expanded.remove(conference);
    if (!m_grid)
        return;
    for (const QString &id : m_grid->ids()) {
        if (auto *card = dynamic_cast<ConferenceCard *>(m_grid->widget(id)); card && card->name() == conference)
            card->setOpen(expanded, true);
    }
}

void StandingsView::refresh()
{
    const QList<DivisionStanding> divisions = m_model ? m_model->divisions() : QList<DivisionStanding>{};
    const Face face = faceFor(m_model && m_model->isLoading(), m_model && m_model->failed(), !divisions.isEmpty());
    // The retry is updated on every refresh, before the face may change.
    if (m_retry)
        m_retry->update();
    const QStringList failureLines =
        boardMessageLines(m_model ? m_model->failure() : std::nullopt, QStringLiteral("the standings"),
                          {QStringLiteral("Standings unavailable"), QStringLiteral("Try again in a moment")});

    // The face is rebuilt only on the first call, when the face kind changes, or when the failure
    // lines change; otherwise the existing grid is reused.
    if (!m_current || face != m_face || (face == Face::failure && failureLines != m_failureLines)) {
        QWidget *next = nullptr;
        // The pointers are cleared so that they only ever point into the face built here.
        m_grid = nullptr;
        m_status = nullptr;
        m_face = face;
        m_failureLines.clear();
        switch (face) {
        case Face::loading:
            next = makeLoadingFace(1.2, QString(), 0, this);
            break;
        case Face::failure:
            m_failureLines = failureLines;
            next = makeBoardMessageFace(QStringLiteral("list.number"), failureLines, this);
            break;
        case Face::grid: {
            ScrollColumn column = makeScrollColumn(this);
            column.layout->setContentsMargins(14, 14, 14, 14);
            // Kept rows say how old they are, as the boards' kept scores do.
            m_status = new StatusSlot(column.content);
            auto *statusRow = new QHBoxLayout();
            statusRow->setContentsMargins(0, 0, 4, 8);
            statusRow->addStretch(1);
            statusRow->addWidget(m_status);
            column.layout->addLayout(statusRow);
            m_grid = new AdaptiveGrid(GridColumns::standings(), column.content);
            m_grid->setRowSpacing(12);
            column.layout->addWidget(m_grid);
            column.layout->addStretch(1);
            next = column.area;
            break;
        }
        }
        replaceFace(m_layout, m_current, next);
    }
    if (face != Face::grid)
        return;
    // The offline note appears only when kept divisions are shown.
    const bool offline = m_model && m_model->isOffline() && !divisions.isEmpty();
    m_status->setState(false,
                       offline ? failureStatusText(m_model->offlineFailure(), m_model->updatedAt()) : QString());
    m_status->setVisible(offline);

    // Favourites are read anew on every refresh, and refresh also runs on FavoritesChanges.
    const QStringList favoriteList = favoriteTeamIDs(m_sport);
    const QSet<QString> favorites(favoriteList.begin(), favoriteList.end());
    QStringList ids;
    for (const DivisionStanding &division : divisions)
        ids.append(division.id.toString(QUuid::WithoutBraces));
    // Ids are new on each load, so every load rebuilds the cards with the
    // current favourites; the open conferences come from `m_expanded`.
    m_grid->setIds(ids, [&](const QString &id) -> QWidget * {
        // The factory finds the division by its id; an id without a matching division gets an
        // empty widget.
        for (const DivisionStanding &division : divisions) {
            if (id == division.id.toString(QUuid::WithoutBraces))
                return divisionCard(division, favorites);
        }
        return new QWidget;
    });
}

QString StandingsView::offlineNote() const
{
    // Empty whenever the grid face, and with it the status slot, is not shown.
    return m_status ? m_status->offlineText() : QString();
}

QWidget *StandingsView::divisionCard(const DivisionStanding &division, const QSet<QString> &favorites)
{
    // Most sports get a plain card with all rows built at once.
    if (m_sport != Sport::cfb) {
        auto *card = new GroupCard(nullptr, 0.03);
        card->column()->addWidget(new DivisionHeader(division.name, m_sport, m_accent, card));
        addTeamRows(card->column(), division, m_sport, m_accent, favorites, m_onOpenTeam, card);
        return card;
    }
    const QString name = division.name;
    // The toggle captures the conference name by value and goes through the view, so the open
    // state is stored in m_expanded.
    auto *card = new ConferenceCard(division, m_sport, m_accent, favorites, m_onOpenTeam,
                                    [this, name] { toggle(name); });
    // A rebuilt card takes its open state from m_expanded without animating.
    card->setOpen(m_expanded.contains(name), false);
    return card;
}

} // namespace orvanta
