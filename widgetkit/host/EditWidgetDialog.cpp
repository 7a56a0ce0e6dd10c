#include "EditWidgetDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace orvanta::widgetkit {

namespace {

// The box's own estimate of its contents comes short for a title that
// begins with a sign drawn from a fallback font ("📅 Today — All Sports"
// lost its last letters): each title is measured in the font it is drawn in.
void fitToWidestChoice(QComboBox &choice)
{
    int widest = 0;
    for (int i = 0; i < choice.count(); ++i)
        widest = std::max(widest, choice.fontMetrics().horizontalAdvance(choice.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&choice);
    const QSize contents(widest, choice.fontMetrics().height());
    choice.setMinimumWidth(choice.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &choice).width());
}

} // namespace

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
        fitToWidestChoice(*choice);
        form->addRow(parameter.title, choice);
        m_choices.append(choice);
    }
    // Buttons of our own, placed by role: the box's standard buttons take
    // the desktop theme's stock icons, which nothing else in the host wears.
    auto *buttons = new QDialogButtonBox(this);
    auto *save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    save->setDefault(true);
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
