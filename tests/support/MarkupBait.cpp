/*
 * Writes a bait picture into a temporary folder and builds text that refers to it. It also checks
 * that a label shows such text literally: the text is unchanged, no bait pixel appears in a grab
 * of the window, and the label's needed height stays below the span's size.
 */
#include "MarkupBait.h"

#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QWidget>

namespace {
// A green no style of ours uses.
constexpr QRgb kPictureColour = qRgb(0x17, 0xF3, 0x9B);
} // namespace

MarkupBait::MarkupBait()
    : m_path(m_dir.filePath(QStringLiteral("picture.png")))
{
    QImage picture(240, 180, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    EXPECT_TRUE(picture.save(m_path)) << m_path.toStdString();
}

QString MarkupBait::text(const QString &tail) const
{
    // With tail "x" this gives <img src="<path>"><span style="font-size:90px">x.
    return QStringLiteral("<img src=\"%1\"><span style=\"font-size:%2px\">").arg(m_path).arg(spanPixels) + tail;
}

bool MarkupBait::pictureDrawnIn(const QImage &image) const
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Rebuilding with qRgb forces full alpha, so only the colour channels are compared.
            if (qRgb(qRed(line[x]), qGreen(line[x]), qBlue(line[x])) == kPictureColour)
                return true;
        }
    }
    return false;
}

QString toolTipReading(const QString &toolTip)
{
    QTextDocument document;
    // The text is parsed as HTML only when Qt would guess it is rich text; reading back plain text
    // then gives what the tooltip would show.
    if (Qt::mightBeRichText(toolTip))
        document.setHtml(toolTip);
    else
        document.setPlainText(toolTip);
    return document.toPlainText();
}

QLabel *labelHolding(const QWidget &root, const QString &text)
{
    for (QLabel *label : root.findChildren<QLabel *>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

::testing::AssertionResult shownAsWritten(const MarkupBait &bait, QWidget &window, const QLabel *label,
                                          const QString &expected)
{
    if (!label)
        return ::testing::AssertionFailure() << "no label";
    if (label->text() != expected)
        return ::testing::AssertionFailure() << "holds " << label->text().toStdString();
    if (bait.pictureDrawnIn(window.grab().toImage()))
        return ::testing::AssertionFailure() << "the picture was drawn";
    // What the text needs, not what the layout gives: a label may fill its
    // whole page.
    const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    if (needed >= MarkupBait::spanPixels)
        return ::testing::AssertionFailure() << "needs " << needed << " pixels of height";
    return ::testing::AssertionSuccess();
}
