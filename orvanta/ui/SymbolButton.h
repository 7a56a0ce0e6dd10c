#pragma once

#include <QAbstractButton>
#include <QString>

namespace orvanta {

// A symbol on a plain button: white at `opacity`, a quarter as strong while
// disabled; the whole frame takes the click.
class SymbolButton : public QAbstractButton
{
    Q_OBJECT

public:
    SymbolButton(const QString &symbol, qreal pixelSize, QSize frame, qreal opacity, QWidget *parent = nullptr);

    QSize sizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    qreal m_pixelSize;
    QSize m_frame;
    qreal m_opacity;
};

} // namespace orvanta
