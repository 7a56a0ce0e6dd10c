// The player page for `snapshot --view player...`.

#include "GameLog.h"
#include "LogoImages.h"
#include "PlayerLiveCard.h"
#include "PlayerPageModel.h"
#include "PlayerPageView.h"
#include "RecapPanel.h"
#include "RecapStore.h"
#include "SnapshotRegistry.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace orvanta {
namespace {

SnapshotView playerPage(const PlayerTarget &target)
{
    auto *view = new PlayerPageView(target);
    QPointer<PlayerPageView> guard(view);
    return SnapshotView{view, [guard] { return guard && guard->stateText() == u"page" && logosSettled(guard); }};
}

ORVANTA_SNAPSHOT_VIEW(playerNfl, "player-nfl", "Player page of an NFL quarterback in a live game",
                      [](const SnapshotContext &) {
                          return playerPage(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                      });

ORVANTA_SNAPSHOT_VIEW(playerCfb, "player-cfb", "Player page of a college football player",
                      [](const SnapshotContext &) { return playerPage(PlayerTarget::make(Sport::cfb, "5120", {})); });

// The page's header and live card over the recap panel of the player's
// latest logged game, expanded, as a game-log row hosts it.
class RecapHost : public QWidget
{
public:
    explicit RecapHost(const PlayerTarget &target)
        : m_model(new PlayerPageModel(this))
        , m_store(new RecapStore(this))
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 14, 0, 0);
        column->setSpacing(0);
        connect(m_model, &PageModelBase::pageChanged, this, [this, target, column] {
            const auto &page = m_model->page();
            if (!page || m_panel)
                return;
            column->addWidget(new PlayerHeader(*page, true, this));
            if (playerpage::showsLiveCard(page))
                column->addWidget(new PlayerLiveCard(*page, this));
            const QList<PlayerLogGame> games =
                page->gameLog ? page->gameLog->games.value_or(QList<PlayerLogGame>()) : QList<PlayerLogGame>();
            if (!games.isEmpty()) {
                RecapPanel::Input input;
                input.sport = target.sport;
                input.page = *page;
                input.game = games.first();
                for (const TeamGame &game : page->season.value_or(QList<TeamGame>()))
                    if (game.id == input.game.id)
                        input.scheduleGame = game;
                input.groups = page->gameLog->groups.value_or(QList<PlayerLogGroup>());
                input.headers = page->gameLog->headers.value_or(QList<QString>());
                const auto ordered = playerpage::orderedLogGroups(input.groups, page->player.position);
                if (!ordered.isEmpty())
                    input.columns = playerpage::logColumns(ordered.first());
                m_panel = new RecapPanel(*m_store, input, this);
                auto *inset = new QVBoxLayout();
                inset->setContentsMargins(20, 22, 20, 0);
                inset->addWidget(m_panel);
                column->addLayout(inset);
            }
            column->addStretch(1);
        });
        m_model->load(target, false);
    }

    bool ready() const
    {
        return m_panel && m_panel->recap() && logosSettled(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), Qt::black);
    }

private:
    PlayerPageModel *m_model;
    RecapStore *m_store;
    QPointer<RecapPanel> m_panel;
};

ORVANTA_SNAPSHOT_VIEW(playerNflRecap, "player-nfl-recap",
                      "NFL quarterback in a live game with his latest game's recap expanded",
                      [](const SnapshotContext &) {
                          auto *host = new RecapHost(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                          QPointer<RecapHost> guard(host);
                          return SnapshotView{host, [guard] { return guard && guard->ready(); }};
                      });

} // namespace
} // namespace orvanta
