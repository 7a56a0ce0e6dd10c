/*
 * Builds the "Add Widget" gallery from the scheduler's widget list. For each widget it shows a
 * bold title, a wrapped description and a row with one preview and one Add button per supported
 * family. A placeholder preview is shown at once and replaced when the provider's snapshot
 * arrives. Each button asks the host to add that kind at that family.
 */
#include "GalleryDialog.h"

#include "ScreenFit.h"
#include "WidgetHost.h"
#include "WidgetRenderer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace orvanta::widgetkit {

namespace {
constexpr qreal kPreviewScale = 0.5;

QPixmap preview(const WidgetDescription &widget, WidgetFamily family, const AnyEntry &entry)
{
    // Rendered at ratio 2.0 and scaled to twice the preview size, i.e. the family's own size in
    // pixels: a 300×150 family renders at 600×300 and becomes 300×150.
    QImage image = renderWidget(widget, family, entry, 2.0);
    const QSize size = familySize(family) * kPreviewScale;
    return QPixmap::fromImage(image.scaled(size * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
} // namespace

GalleryDialog::GalleryDialog(WidgetHost &host, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add Widget"));
    // The dialog deletes itself when closed, and with it every label a late snapshot might target.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    for (const WidgetDescription &widget : host.scheduler().widgets()) {
        auto *name = new QLabel(widget.displayName);
        QFont font = name->font();
        font.setBold(true);
        // The application's font may be sized in pixels or in points.
        if (font.pixelSize() > 0)
            font.setPixelSize(int(std::lround(font.pixelSize() * 1.3)));
        else
            font.setPointSizeF(font.pointSizeF() * 1.3);
        name->setFont(font);
        list->addWidget(name);
        auto *description = new QLabel(widget.description);
        description->setWordWrap(true);
        list->addWidget(description);
        auto *row = new QHBoxLayout;
        for (WidgetFamily family : widget.supportedFamilies) {
            auto *column = new QVBoxLayout;
            auto *image = new QLabel;
            // The previews use values resolved from an empty configuration.
            const IntentValues values = widget.resolve({});
            const TimelineProviderContext context{family, true};
            image->setPixmap(preview(widget, family, widget.provider->placeholder(context, values)));
            // The snapshot may arrive after the dialog is gone, so the label is held weakly and
            // checked before use.
            QPointer<QLabel> target(image);
            const QString kind = widget.kind;
            widget.provider->snapshot(context, values, [&host, target, kind, family](AnyEntry entry) {
                // The description is looked up again by kind, not taken from the loop's reference,
                // and nothing is painted when that kind is no longer described.
                const WidgetDescription *described = host.scheduler().description(kind);
                if (target && described)
                    target->setPixmap(preview(*described, family, entry));
            });
            column->addWidget(image);
            auto *add = new QPushButton(QStringLiteral("Add %1").arg(familyTitle(family)));
            connect(add, &QPushButton::clicked, this, [&host, kind, family] { host.addWidget(kind, family); });
            column->addWidget(add);
            row->addLayout(column);
        }
        // The stretch keeps the previews packed to the left of the row.
        row->addStretch();
        list->addLayout(row);
        list->addSpacing(16);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    m_screenFit = new ScreenFit(this, QSize(860, 700), ScreenFit::Sizing::window);
}

} // namespace orvanta::widgetkit
