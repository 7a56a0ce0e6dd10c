#pragma once

#include "PlayerPage.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace orvanta {

class LogoImages;

namespace playerpage {

// The labelled facts of the info card in their fixed order, only those
// with a value.
QList<std::pair<QString, QString>> playerInfoRows(const std::optional<PlayerBio> &bio);
// Whether the card shows: some fact, or a college (even an empty one).
bool showsPlayerInfoCard(const std::optional<PlayerBio> &bio);

} // namespace playerpage

// The narrow "PLAYER INFO" card: college with its logo, then the facts.
class PlayerInfoCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 260;

    explicit PlayerInfoCard(const PlayerBio &bio, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal paintAt(QPainter *painter) const;

    std::optional<QString> m_college;
    QString m_collegeLogo;
    QList<std::pair<QString, QString>> m_rows;
    LogoImages *m_logos;
};

} // namespace orvanta
