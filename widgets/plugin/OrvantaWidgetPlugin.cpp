#include "OrvantaWidgetBundle.h"

#include <QObject>

namespace orvanta::widgets {

// The plug-in object the widget host loads. Making it does no work.
class OrvantaWidgetPlugin : public QObject, public OrvantaWidgetBundle
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID OrvantaWidgetBundle_iid)
    Q_INTERFACES(orvanta::widgetkit::WidgetBundle)
};

} // namespace orvanta::widgets

#include "OrvantaWidgetPlugin.moc"
