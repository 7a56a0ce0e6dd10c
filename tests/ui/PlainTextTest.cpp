#include "Fonts.h"
#include "MarkupBait.h"
#include "PageParts.h"
#include "PlainText.h"

#include <QApplication>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

// A page's name comes from its opener (a board, a summary, the search
// index), its detail from the backend's error answer: none is markup.
TEST(PageMessageText, MarkupInTheNameTitleOrDetailIsShownAsWritten)
{
    const MarkupBait bait;
    const QString markup = bait.text(QStringLiteral("Chicago Bears"));
    const QString title = QStringLiteral("Couldn't load this page");
    const struct
    {
        const char *field;
        PageIdentity identity;
        PageMessageText text;
    } cases[] = {
        {"name", {markup, {}, {}}, {title, QStringLiteral("HTTP 500")}},
        {"title", {QStringLiteral("Chicago Bears"), {}, {}}, {markup, {}}},
        {"detail", {QStringLiteral("Chicago Bears"), {}, {}}, {title, markup}},
    };
    for (const auto &c : cases) {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *message = new PageMessage(Fonts::rounded(15, Fonts::Weight::semibold), true, &window);
        column->addWidget(message);
        message->setIdentity(c.identity);
        message->setText(c.text);
        window.resize(1400, 900);
        window.show();
        EXPECT_TRUE(shownAsWritten(bait, window, labelHolding(window, markup), markup)) << c.field;
    }
}

namespace {

QLabel *shownToolTip()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label") && widget->isVisible())
            return qobject_cast<QLabel *>(widget);
    }
    return nullptr;
}

} // namespace

TEST(PlainToolTip, ReadsAsWrittenWhateverItHolds)
{
    const MarkupBait bait;
    const QString texts[] = {
        QStringLiteral("Texas A&M Aggies"),
        QStringLiteral("<b>Bears</b>"),
        QStringLiteral("&lt;b&gt; Bears"),
        QStringLiteral("1 < 2 > 0"),
        QStringLiteral("<i>Bears</i>  and\nLions"),
        bait.text(QStringLiteral("Bears")),
    };
    for (const QString &text : texts)
        EXPECT_EQ(toolTipReading(plainToolTip(text)), text);

    // That reading leans on Qt's tooltip being a label that guesses its
    // format with Qt::mightBeRichText. Shown for real, the picture named in
    // the text is not drawn and the span does not size it: the tip is as
    // tall as the text in plain lines of its font at its width, give or take
    // a line broken elsewhere, where the picture or the span would add a
    // hundred pixels and more. (How many lines the text takes rests on the
    // font and the picture's path: no fixed height bounds it.)
    const QString shown = bait.text(QStringLiteral("Bears"));
    QWidget anchor;
    anchor.show();
    QToolTip::showText(QPoint(10, 10), plainToolTip(shown), &anchor);
    QLabel *tip = shownToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(bait.pictureDrawnIn(tip->grab().toImage()));
    const QFontMetrics metrics(tip->font());
    const QRect text = tip->contentsRect().marginsRemoved(QMargins(tip->margin(), 0, tip->margin(), 0));
    const int plainLines =
        metrics.boundingRect(QRect(0, 0, text.width(), QWIDGETSIZE_MAX), Qt::TextWordWrap, shown).height();
    const int around = tip->height() - tip->contentsRect().height() + 2 * tip->margin();
    EXPECT_LE(tip->sizeHint().height(), plainLines + around + metrics.lineSpacing());
    QToolTip::hideText();
}
