// The coach and crew pages for `snapshot --view coach-page...` and `crew-page...`.

#include "CoachPageView.h"
#include "CrewBlocks.h"
#include "CrewPageView.h"
#include "GameCrew.h"
#include "PageFrame.h"
#include "PagePaint.h"
#include "SnapshotRegistry.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace orvanta {
namespace {

// Ready once the page shows `body` and, after a frame in that state, no
// logo is still loading.
template<typename View>
SnapshotView pageInState(View *view, PageFrame::Body body)
{
    // The guard turns a view that has been deleted into a plain "not ready" rather than a dangling
    // pointer.
    QPointer<View> guard(view);
    // The count is shared by every copy of the readiness lambda, so it lasts across polls; it
    // counts only polls that already see the wanted body.
    auto polls = std::make_shared<int>(0);
    return SnapshotView{view, [guard, body, polls] {
                            if (!guard || guard->frame().body() != body)
                                return false;
                            // The pre-increment runs before the logo test, so matching polls count
                            // even while logos load, and the count never resets; the first two
                            // matching polls return false, so the third is the earliest that can
                            // report ready.
                            return ++*polls > 2 && PaintedLogo::loadsInFlight() == 0;
                        }};
}

// The coach target shared by the content, loading and failed coach snapshots.
const CoachTarget albright{QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")};

ORVANTA_SNAPSHOT_VIEW(coachPage, "coach-page", "Coach page of a coach with two earlier leagues",
                      [](const SnapshotContext &c) {
                          return pageInState(new CoachPageView(albright, c.accent.color()), PageFrame::Body::content);
                      });

ORVANTA_SNAPSHOT_VIEW(coachPageLoading, "coach-page-loading", "Coach page while its document loads",
                      [](const SnapshotContext &c) {
                          // The loading and failed snapshots use the same view and target; they
                          // differ only in the flag passed here and in the body they wait for,
                          // spinner here and message in the next one.
                          useStubBackend(false);
                          return pageInState(new CoachPageView(albright, c.accent.color()), PageFrame::Body::spinner);
                      });

ORVANTA_SNAPSHOT_VIEW(coachPageFailed, "coach-page-failed", "Coach page whose load failed",
                      [](const SnapshotContext &c) {
                          useStubBackend(true);
                          return pageInState(new CoachPageView(albright, c.accent.color()), PageFrame::Body::message);
                      });

ORVANTA_SNAPSHOT_VIEW(coachPageNotFound, "coach-page-not-found", "Coach page for a coach the backend does not know",
                      [](const SnapshotContext &c) {
                          // The slug here differs from every other coach snapshot, and the third
                          // field is left empty; readiness waits for the message body.
                          const CoachTarget unknown{QStringLiteral("nfl"), QStringLiteral("nobody-here"), {}};
                          return pageInState(new CoachPageView(unknown, c.accent.color()), PageFrame::Body::message);
                      });

// The crew target shared by the full, loading and failed crew snapshots.
const CrewTarget tessaro{QStringLiteral("nfl"), QStringLiteral("ron-tessaro"), QStringLiteral("Ron Tessaro")};

ORVANTA_SNAPSHOT_VIEW(crewPage, "crew-page", "Crew page with every card, games and the disclaimer (820 or 1400 wide)",
                      [](const SnapshotContext &c) {
                          return pageInState(new CrewPageView(tessaro, c.accent.color()), PageFrame::Body::content);
                      });

ORVANTA_SNAPSHOT_VIEW(crewPageSparse, "crew-page-sparse", "Crew page of a crew without a home-share baseline",
                      [](const SnapshotContext &c) {
                          // A second crew, with its third field left empty, that is still expected
                          // to reach the content body.
                          const CrewTarget gilchrist{QStringLiteral("nfl"), QStringLiteral("ann-gilchrist"), {}};
                          return pageInState(new CrewPageView(gilchrist, c.accent.color()), PageFrame::Body::content);
                      });

ORVANTA_SNAPSHOT_VIEW(crewPageLoading, "crew-page-loading", "Crew page while its document loads",
                      [](const SnapshotContext &c) {
                          useStubBackend(false);
                          return pageInState(new CrewPageView(tessaro, c.accent.color()), PageFrame::Body::spinner);
                      });

ORVANTA_SNAPSHOT_VIEW(crewPageFailed, "crew-page-failed", "Crew page whose load failed",
                      [](const SnapshotContext &c) {
                          useStubBackend(true);
                          return pageInState(new CrewPageView(tessaro, c.accent.color()), PageFrame::Body::message);
                      });

ORVANTA_SNAPSHOT_VIEW(crewPageNotFound, "crew-page-not-found", "Crew page for a crew the backend does not know",
                      [](const SnapshotContext &c) {
                          const CrewTarget unknown{QStringLiteral("nfl"), QStringLiteral("nobody-here"), {}};
                          return pageInState(new CrewPageView(unknown, c.accent.color()), PageFrame::Body::message);
                      });

// The detail sheet's crew line, once short and once cut by a long name.
ORVANTA_SNAPSHOT_VIEW(crewRow, "crew-row", "Crew lines of the game detail sheet", [](const SnapshotContext &c) {
    // Both rows are children of the box, so returning the box hands over the whole tree; the empty
    // second member gives this snapshot no readiness check, unlike the page snapshots above.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new CrewRow(CrewChief{QStringLiteral("Ron Tessaro"), QStringLiteral("ron-tessaro")},
                                  c.accent.color(), box));
    // A long name in a row capped at 360 wide shows how the row behaves when the name cannot fit.
    auto *narrow = new CrewRow(CrewChief{QStringLiteral("Bartholomew Featherstonehaugh-Montgomery"), QStringLiteral("b")},
                               c.accent.color(), box);
    narrow->setMaximumWidth(360);
    column->addWidget(narrow);
    column->addStretch(1);
    return SnapshotView{box, {}};
});

} // namespace
} // namespace orvanta
