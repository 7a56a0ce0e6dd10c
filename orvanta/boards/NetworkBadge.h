#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace orvanta {

class RemoteImage;

// A game's broadcaster: its logo fitted into 52 x 14 points once loaded,
// its name in `tint` until then, after a failure and without a logo.
class NetworkBadge : public QWidget
{
    Q_OBJECT

public:
    NetworkBadge(QString network, std::optional<QString> apiLogoURL, QColor tint, QWidget *parent = nullptr);

    void set(const QString &network, const std::optional<QString> &apiLogoURL, const QColor &tint);
    bool showsLogo() const;

    static constexpr qreal maxLogoWidth = 52;
    static constexpr qreal maxLogoHeight = 14;
    // The size a logo image takes: scaled to fit the badge, aspect kept.
    static QSizeF fittedLogoSize(QSizeF image);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLogo();

    QString m_network;
    QColor m_tint;
    RemoteImage *m_logo = nullptr;
};

} // namespace orvanta
