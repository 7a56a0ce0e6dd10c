#pragma once

#include "FetchFailure.h"
#include "Fonts.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace orvanta {

// One line of a board's message face.
struct FaceLine
{
    QString text;
    QFont font;
    QColor color;
};

// The spinner centred in the board, with an optional caption under it.
QWidget *makeLoadingFace(qreal spinnerScale, const QString &caption, int spacing, QWidget *parent = nullptr);
// A symbol and lines of text centred in the board (empty and failure faces).
QWidget *makeMessageFace(const QString &symbol, qreal symbolSize, const QColor &symbolColor,
                         const QList<FaceLine> &lines, int spacing, QWidget *parent = nullptr);

// The message face of the standings and rankings boards: the board's
// symbol, a title and the line under it.
QWidget *makeBoardMessageFace(const QString &symbol, const QStringList &lines, QWidget *parent = nullptr);
// What that face says: a load that got no answer says so ("Couldn't load
// the standings") with the failure's own text under it; an answer with
// nothing to show gives the board's `note`.
QStringList boardMessageLines(const std::optional<QString> &failure, const QString &what, const QStringList &note);

// The face of a scores board that has nothing to show because its first
// load failed, which is not the same as a day without games. Only a load
// that got no answer asks to check the connection: an error status is named
// as the server's error, and an answer that could not be read says so.
QWidget *makeScoresFailureFace(const FetchFailure &failure, QWidget *parent = nullptr);

// A vertical scroll area whose content is a column of blocks; the content
// follows the area's width.
struct ScrollColumn
{
    QScrollArea *area = nullptr;
    QWidget *content = nullptr;
    QVBoxLayout *layout = nullptr;
};
ScrollColumn makeScrollColumn(QWidget *parent = nullptr);

// Takes the shown face out of `layout` at once (it is deleted later, since
// the change may come from one of its own children) and puts `next` there.
void replaceFace(QVBoxLayout *layout, QWidget *&current, QWidget *next);

// A 1-point rule, indented on the leading side.
class Rule : public QWidget
{
public:
    Rule(const QColor &color, int leadingInset = 0, int height = 1, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_inset;
};

// A widget that runs an action on a click (press and release inside it),
// or on Enter, Return or Space while it has the keyboard. One with an action
// is a Tab stop, and shows it with a ring over what it paints.
class Tappable : public QWidget
{
public:
    explicit Tappable(QWidget *parent = nullptr);
    void setOnTap(std::function<void()> onTap);
    // For tests: what a click does.
    void tap();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // The corners of the focus ring, to follow the face's.
    void setFocusRingRadius(qreal radius) { m_ringRadius = radius; }

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
    qreal m_ringRadius = 4;
};

// Draws `text` in a cell; `color` is the pen.
void drawCellText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
                  const QFont &font, const QColor &color, bool tabularDigits = false, qreal minimumScale = 1.0);

// Width `text` takes in `font` (tabular digits when asked).
qreal textWidth(const QFont &font, const QString &text, bool tabularDigits = false);

// A font with letter spacing in pixels.
QFont trackedFont(QFont font, qreal tracking);

// `color` with its alpha set to `opacity`.
QColor withOpacity(QColor color, qreal opacity);

// The chevron of an opening part: down when closed, turning to up as
// `openness` goes from 0 to 1.
void drawTurningChevron(QPainter &painter, const QRectF &rect, qreal openness, const QColor &color,
                        qreal pixelSize);

} // namespace orvanta
