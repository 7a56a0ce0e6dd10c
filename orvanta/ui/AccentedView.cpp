#include "AccentedView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace orvanta {

void applyAccent(QWidget *root, const QColor &accent)
{
    if (!root)
        return;
    // A view may replace its children when told; those it drops are skipped
    // and those it makes already carry the new colour.
    QList<QPointer<QWidget>> views{root};
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        views.append(child);
    for (const QPointer<QWidget> &view : views) {
        if (auto *accented = dynamic_cast<AccentedView *>(view.data()))
            accented->setAccent(accent);
    }
}

} // namespace orvanta
