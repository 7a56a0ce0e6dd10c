#pragma once

#include "WidgetDescription.h"

#include <QDialog>

namespace orvanta {
class ScreenFit;
}

namespace orvanta::widgetkit {

class WidgetHost;

// "Add Widget": every widget in bundle order with its name, description
// and one preview per family it offers, drawn from a snapshot of real data.
// It lies, with its frame, inside its screen, and scrolls what does not fit.
class GalleryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GalleryDialog(WidgetHost &host, QWidget *parent = nullptr);

    ScreenFit &screenFit() const { return *m_screenFit; }

private:
    ScreenFit *m_screenFit;
};

} // namespace orvanta::widgetkit
