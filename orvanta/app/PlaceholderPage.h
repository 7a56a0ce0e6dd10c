#pragma once

#include <QWidget>

namespace orvanta {

// Stands where a board or page of the main window is still to come: its
// title on the window background, and a Close button when it is a sheet.
class PlaceholderPage : public QWidget
{
    Q_OBJECT

public:
    PlaceholderPage(const QString &title, bool closable, QWidget *parent = nullptr);
    QString title() const { return m_title; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

} // namespace orvanta
