#pragma once

#include "FavoritesStore.h"

#include <QString>
#include <QWidget>

namespace orvanta {

// What the user is told when a stored list did not read in full: that it
// could not be read and where its copy was kept (or that it was left alone
// when no copy could be made). Empty when there is nothing to tell.
QString favoriteTeamsNotice(const StoredDocumentProblem &problem);
QString trackedPlayersNotice(const StoredDocumentProblem &problem);

// A notice as a tinted panel: a bold first sentence, the rest below it.
// Long paths break anywhere rather than run out of the panel. Hidden while
// its text is empty.
class StoredDataNotice : public QWidget
{
    Q_OBJECT

public:
    explicit StoredDataNotice(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace orvanta
