#pragma once

#include "DetailController.h"
#include "DetailState.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <optional>

class QDialog;
class QScrollArea;
class QVBoxLayout;

namespace orvanta {

class DetailSection;
class FieldPanelView;
class ScreenFit;
class ScoreHeader;
class StatusSlot;

// The game detail sheet: a top bar over either the two-column football
// layout (field, score header and watermark beside the statistics column)
// or one scrolling column of sections chosen by sport and game state. It
// refreshes while shown and presents the crew, team, coach, player and
// nested game pages as sheets of its own.
class FocusedScoreView : public QWidget
{
    Q_OBJECT

public:
    FocusedScoreView(const FocusTarget &target, QColor accent, QWidget *parent = nullptr);
    ~FocusedScoreView() override;

    DetailController &controller() { return *m_controller; }
    const DetailState &state() const { return m_controller->state(); }
    QColor accent() const { return m_accent; }
    bool showsFootballLayout() const { return m_football; }
    // The slots the single column shows now; empty in the football layout.
    QList<DetailSlot> shownSlots() const { return m_football ? QList<DetailSlot>{} : m_slots; }
    // Shows the sheet (dialog) it sits in once its first pass is laid out,
    // at the size of what that pass shows, within the available area of its
    // screen with room for the frame the window manager adds, centred over
    // the window it opens from. A first pass slow to come does not keep the
    // sheet back for longer than the open wait: it opens with what it has,
    // at its whole size. While it waits, the windows the sheet will block
    // take no input already. Once open, the sheet keeps its place and size
    // through its passes; only its screen shrinks it.
    void openSheet();
    // How long openSheet() waits for the first pass (tests).
    void setOpenWait(std::chrono::milliseconds wait) { m_openWait.setInterval(wait); }
    // The size of its screen's available area (or of the stand-in's).
    std::optional<QSize> availableArea() const;
    // Keeps the sheet, with its frame, on its screen; a nested game sheet
    // takes the same stand-in for the screen (tests).
    ScreenFit &screenFit() const { return *m_screenFit; }
    // Starts refreshing without being shown (snapshots, tests).
    void startLoading() { m_controller->start(); }
    // "Offline · updated 7:42 PM" while refreshes fail, named as every
    // face names the failure ("Server error (HTTP 503) · ...", "Can't read
    // scores · ..."), else empty.
    QString offlineNote() const;

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onChanged();
    // Gives the field of the football layout the height that keeps the
    // score header in view in the score column.
    void fitField();
    // Where even the field's floor leaves the scores below the score
    // column's edge, scrolls the column so that they are whole, until the
    // user scrolls it.
    void keepScoresInView();
    // The single column's height with the top bar at `width`; none in the
    // football layout, whose size is fixed.
    std::optional<int> contentHeight(int width) const;
    void showSheet();
    void setAwaitingOpen(bool awaiting);
    // Whether input to `receiver` goes to a window the sheet will block
    // once shown.
    bool blockedWhileAwaitingOpen(QObject *receiver) const;
    // The size the sheet asks for with what it shows now, within its
    // screen's available area.
    SheetSize wantedSize() const;
    // Sizes the sheet as it opens, and again when its screen's room or its
    // frame changes (the screen fit calls it).
    void fitSheet();
    // Keeps the open sheet's size as the content changes, with the least
    // and largest size of the layout it shows now.
    void keepSheetSize();
    // Gives the sheet `size` within the room on its screen, with the least
    // and largest size of `layout`; returns the size it has then.
    QSize setSheetSize(QDialog &sheet, QSize size, const SheetSize &layout);
    void rebuild();
    void syncSheets();
    QWidget *slotWidget(DetailSlot slot);

    QColor m_accent;
    DetailController *m_controller;
    const StatusSlot *m_offlineNote = nullptr;
    QVBoxLayout *m_root;
    QWidget *m_bar;
    QWidget *m_content = nullptr;
    FieldPanelView *m_field;
    ScoreHeader *m_header;
    // The header with its margins, which differ between the two layouts.
    QWidget *m_headerBox;
    QVBoxLayout *m_headerMargins;
    QHash<DetailSlot, QWidget *> m_sections;
    bool m_football = false;
    bool m_built = false;
    QList<DetailSlot> m_slots;
    // The football layout's right-hand column; gone in the single column.
    QPointer<DetailSection> m_statsColumn;
    // The football layout's score column and the watermark at its end.
    QPointer<QScrollArea> m_scoreColumn;
    QPointer<QWidget> m_scoreMark;
    bool m_scoresScrolledByUser = false;
    // openSheet() waits for the first pass.
    bool m_awaitingOpen = false;
    QTimer m_openWait;
    // The size the sheet opened at, and the size it was last given as it
    // opened or was fitted again: none while it is not open. A sheet at
    // another size has the size its user gave it.
    QSize m_openedAt;
    std::optional<QSize> m_given;
    ScreenFit *m_screenFit;

    struct Sheet
    {
        std::optional<QString> key;
        QPointer<QDialog> dialog;
    };
    Sheet m_crewSheet;
    Sheet m_teamSheet;
    Sheet m_coachSheet;
    Sheet m_playerSheet;
    Sheet m_gameSheet;
};

} // namespace orvanta
