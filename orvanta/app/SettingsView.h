#pragma once

#include "AccentChoice.h"
#include "Sport.h"
#include "ToggleAnimation.h"

#include <QAbstractButton>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace orvanta {

class LeagueFavoritesRow;
class ScreenFit;
class StoredDataNotice;
class Switch;

// The button of one accent theme: swatch, name and, when chosen, a check.
// Choosing another theme fades the selection over 0.18 seconds.
class AccentTile : public QAbstractButton
{
    Q_OBJECT

public:
    AccentTile(AccentChoice choice, QWidget *parent = nullptr);

    AccentChoice choice() const { return m_choice; }
    QString emoji() const;
    QString title() const;
    // Selected when the stored text is exactly this theme's raw value.
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen, bool animated);
    // The theme was chosen here but could not be saved, so it is not the
    // one in use: the tile says so until the next choice.
    bool isNotSaved() const { return m_notSaved; }
    void setNotSaved(bool notSaved);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AccentChoice m_choice;
    bool m_chosen = false;
    bool m_notSaved = false;
    ToggleAnimation m_selection;
};

// The settings sheet: favourite teams per league, accent theme, glass
// background, about table and support box. Every change is stored at once.
class SettingsView : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsView(QWidget *parent = nullptr);

    // Its size where the screen has room for it; a shorter screen gets a
    // shorter sheet, whose list scrolls.
    static constexpr QSize sheetSize{380, 620};

    // Every league but the World Cup and golf, in catalogue order.
    static QList<Sport> favoriteLeagues();
    // The About table's label and value texts, in order; "Build" only when
    // there is a build number.
    static QList<QPair<QString, QString>> aboutRows(const QString &version, const QString &buildNumber,
                                                    const QString &website);
    // The donation page as a web address; invalid unless the text is an
    // http(s) address with a host.
    static QUrl supportPageUrl(const QString &address);

    QList<AccentTile *> accentTiles() const { return m_tiles; }
    QList<LeagueFavoritesRow *> leagueRows() const { return m_rows; }
    Switch *glassSwitch() const { return m_glass; }
    // The glass background the user chose last could not be saved: the
    // switch shows the stored one and says so until the next change.
    bool isGlassNotSaved() const;
    QAbstractButton *supportButton() const { return m_support; }
    QAbstractButton *doneButton() const { return m_done; }
    // Keeps the sheet inside the screen.
    ScreenFit &screenFit() const { return *m_screenFit; }
    // What the sheet says about saved teams and followed players that could
    // not be read; empty when they read in full.
    QString favoritesNotice() const;
    QString playersNotice() const;
    // The colour the sheet tints with: the stored theme's, lime when the
    // stored text names none.
    QColor accentColor() const;

    void openDonationPage();

signals:
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyAccent(bool animated);
    void refreshNotices();

    QList<AccentTile *> m_tiles;
    QList<LeagueFavoritesRow *> m_rows;
    Switch *m_glass = nullptr;
    QLabel *m_glassNotSaved = nullptr;
    QAbstractButton *m_support = nullptr;
    QAbstractButton *m_done = nullptr;
    StoredDataNotice *m_favoritesNotice = nullptr;
    StoredDataNotice *m_playersNotice = nullptr;
    ScreenFit *m_screenFit = nullptr;
};

} // namespace orvanta
