/*
 * Declares the top-level window widget, whose only custom behaviour is its painting.
 */
#pragma once

#include <QWidget>

namespace orvanta {

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvanta
