#pragma once

#include "Intents.h"

#include <QDialog>
#include <QList>

class QComboBox;

namespace orvanta::widgetkit {

// The edit sheet of a configured widget: titled with the intent's title,
// one choice per parameter listing its cases in declared order.
class EditWidgetDialog : public QDialog
{
    Q_OBJECT

public:
    EditWidgetDialog(const ConfigurationIntentDescriptor &intent, const IntentValues &current,
                     QWidget *parent = nullptr);

    IntentValues values() const;

private:
    ConfigurationIntentDescriptor m_intent;
    QList<QComboBox *> m_choices;
};

} // namespace orvanta::widgetkit
