#pragma once

#include "WidgetDescription.h"

#include <QDialog>

namespace orvanta::widgetkit {

class WidgetHost;

// "Add Widget": every widget in bundle order with its name, description
// and one preview per family it offers, drawn from a snapshot of real data.
class GalleryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit GalleryDialog(WidgetHost &host, QWidget *parent = nullptr);
};

} // namespace orvanta::widgetkit
