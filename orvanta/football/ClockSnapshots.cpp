/*
 * Registers the "seven-seg-clock" snapshot, a page that stacks four centred SevenSegClock widgets
 * differing in text, colour, size and the last flag, which the description ties to the pulse.
 */
#include "SevenSegClock.h"
#include "SnapshotRegistry.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace orvanta {

ORVANTA_SNAPSHOT_VIEW(sevenSegClock, "seven-seg-clock",
                      "Game clock: 12:34 pulsing at the score header's height, 0:07 without pulse, a large 8:88 and "
                      "a text with a dash",
                      [](const SnapshotContext &) {
                          auto *page = new QWidget;
                          auto *column = new QVBoxLayout(page);
                          column->setSpacing(18);
                          // Two clocks at size 34, one with the flag set and one without, so the
                          // two states sit side by side.
                          column->addWidget(new SevenSegClock(QStringLiteral("12:34"), ledRed(), 34, true), 0,
                                            Qt::AlignHCenter);
                          column->addWidget(new SevenSegClock(QStringLiteral("0:07"), ledRed(), 34, false), 0,
                                            Qt::AlignHCenter);
                          column->addWidget(new SevenSegClock(QStringLiteral("8:88"), ledRed(), 90, false), 0,
                                            Qt::AlignHCenter);
                          // A green clock whose text holds a dash among its digits.
                          column->addWidget(new SevenSegClock(QStringLiteral("1-:09"), QColor(80, 220, 120), 48,
                                                              false),
                                            0, Qt::AlignHCenter);
                          // The stretch takes the spare height, keeping the clocks packed at the
                          // top.
                          column->addStretch();
                          // No readiness test is given here, unlike the field snapshots.
                          return SnapshotView{page, {}};
                      });

} // namespace orvanta
