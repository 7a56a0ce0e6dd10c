#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class QImage;
class QLabel;
class QWidget;

// Text that a label would take for markup: a picture on disk in a colour
// nothing else draws, and a span set far taller than any font of ours. A
// label that shows the text as written draws neither.
class MarkupBait
{
public:
    static constexpr int spanPixels = 90;

    // Writes the picture into a folder of its own.
    MarkupBait();

    // `<img src="…"><span style="font-size:90px">` followed by `tail`.
    QString text(const QString &tail = {}) const;
    bool pictureDrawnIn(const QImage &image) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// What a tooltip of `toolTip` reads as: Qt takes it for markup by the same
// guess as a label left to guess.
QString toolTipReading(const QString &toolTip);

// The label under `root` that holds `text`, if any.
QLabel *labelHolding(const QWidget &root, const QString &text);

// Whether `label` in `window` shows `expected` as written: it holds the text
// unchanged, the window's picture has no pixel of the bait's picture, and
// the label is laid out shorter than the bait's span.
::testing::AssertionResult shownAsWritten(const MarkupBait &bait, QWidget &window, const QLabel *label,
                                          const QString &expected);
