/*
 * Tests `EditWidgetDialog` on a one-parameter intent whose enum offers three choices and defaults
 * to "live". The first test checks that the stored value is selected, or the default when the
 * value is unknown or empty. It also checks that every choice's text fits the combo box's edit
 * field. The second test installs a style that forces stock icons onto dialog buttons, then checks
 * that the dialog's only buttons, Save and Cancel, carry no icons. Save must be the default
 * button, and each click must set the matching result. The previous style is restored by name
 * afterwards.
 */
#include "EditWidgetDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;

namespace {

ConfigurationIntentDescriptor sportIntent()
{
    AppEnumDescriptor sports{QStringLiteral("Sport"),
                             {{QStringLiteral("live"), QStringLiteral("\U0001F4C5 Today \u2014 All Sports")},
                              {QStringLiteral("nfl"), QStringLiteral("\U0001F3C8 NFL")},
                              {QStringLiteral("ncaaw"), QStringLiteral("\U0001F3C0 Women's College Basketball")}}};
    // One parameter: key "sport", title "Sport", the enum above, and default "live".
    return {QStringLiteral("Select Sport"),
            {{QStringLiteral("sport"), QStringLiteral("Sport"), sports, QStringLiteral("live")}}};
}

} // namespace

TEST(EditWidgetDialog, EveryChoiceFitsItsBoxAndTheStoredOneIsSelected)
{
    struct Case
    {
        QString stored;
        QString shown;
    };
    // A known value is kept, while "cricket" (not in the enum) and an empty value both fall back
    // to the default "live".
    for (const Case &c : {Case{QStringLiteral("nfl"), QStringLiteral("nfl")},
                          Case{QStringLiteral("cricket"), QStringLiteral("live")},   // unknown: the default
                          Case{{}, QStringLiteral("live")}}) {
        SCOPED_TRACE(c.stored.toStdString());
        EditWidgetDialog dialog(sportIntent(), {{QStringLiteral("sport"), c.stored}});
        dialog.show();
        // Waits until the window is exposed so the combo box has its real geometry and font before
        // anything is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 30000));
        EXPECT_EQ(dialog.windowTitle(), u"Select Sport");
        EXPECT_EQ(dialog.values().value(QStringLiteral("sport")), c.shown);

        auto *choice = dialog.findChild<QComboBox *>();
        ASSERT_NE(choice, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(choice);
        // The edit field is the part of the combo box that holds the text, excluding the arrow.
        // Each item's horizontal advance must be no wider than it, or the label would be clipped.
        const QRect field =
            choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
        for (int i = 0; i < choice->count(); ++i) {
            EXPECT_GE(field.width(), choice->fontMetrics().horizontalAdvance(choice->itemText(i)))
                << choice->itemText(i).toStdString() << " is cut short";
        }
    }
}

namespace {

// A desktop theme that puts stock icons on dialog buttons, as several do.
class StockIconStyle : public QProxyStyle
{
public:
    StockIconStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
    }
    // Forces `SH_DialogButtonBox_ButtonsHaveIcons` on and passes every other hint to Fusion.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
    // Every standard pixmap becomes a filled 16x16 icon, so any stock icon the dialog took from
    // the style would make `icon().isNull()` false.
    QIcon standardIcon(StandardPixmap, const QStyleOption *, const QWidget *) const override
    {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    }
};

} // namespace

TEST(EditWidgetDialog, SaveAndCancelCarryNoStockIconsWhateverTheTheme)
{
    // The current style's name is kept for restoring at the end, and `QApplication` takes
    // ownership of the new style.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(new StockIconStyle);
    {
        EditWidgetDialog dialog(sportIntent(), {{QStringLiteral("sport"), QStringLiteral("nfl")}});
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        QStringList texts;
        for (QPushButton *button : buttons) {
            texts.append(button->text());
            EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
        }
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Save")}));

        auto *box = dialog.findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        for (QPushButton *button : buttons) {
            const bool save = button->text() == u"Save";
            EXPECT_EQ(button->isDefault(), save);
            // The dialog is never shown; each click still sets `result()`, and the check right
            // after reads that click's outcome, whatever order the buttons come in.
            button->click();
            EXPECT_EQ(dialog.result(), save ? QDialog::Accepted : QDialog::Rejected) << button->text().toStdString();
        }
    }
    QApplication::setStyle(QStyleFactory::create(previous));
}
