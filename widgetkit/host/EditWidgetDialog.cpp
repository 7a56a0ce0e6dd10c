#include "EditWidgetDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace orvanta::widgetkit {

EditWidgetDialog::EditWidgetDialog(const ConfigurationIntentDescriptor &intent, const IntentValues &current,
                                   QWidget *parent)
    : QDialog(parent)
    , m_intent(intent)
{
    setWindowTitle(intent.title);
    auto *form = new QFormLayout(this);
    // The dialog takes the size its choices need, so none is cut short.
    form->setSizeConstraint(QLayout::SetFixedSize);
    const IntentValues values = intent.resolve(current);
    for (const IntentParameter &parameter : intent.parameters) {
        auto *choice = new QComboBox(this);
        choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const AppEnumCase &option : parameter.type.cases)
            choice->addItem(option.title, option.rawValue);
        choice->setCurrentIndex(choice->findData(values.value(parameter.name)));
        form->addRow(parameter.title, choice);
        m_choices.append(choice);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

IntentValues EditWidgetDialog::values() const
{
    IntentValues values;
    for (int i = 0; i < m_choices.size(); ++i)
        values.insert(m_intent.parameters[i].name, m_choices[i]->currentData().toString());
    return values;
}

} // namespace orvanta::widgetkit
