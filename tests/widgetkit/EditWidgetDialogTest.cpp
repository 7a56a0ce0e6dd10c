#include "EditWidgetDialog.h"

#include <QComboBox>
#include <QStyle>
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
    for (const Case &c : {Case{QStringLiteral("nfl"), QStringLiteral("nfl")},
                          Case{QStringLiteral("cricket"), QStringLiteral("live")},   // unknown: the default
                          Case{{}, QStringLiteral("live")}}) {
        SCOPED_TRACE(c.stored.toStdString());
        EditWidgetDialog dialog(sportIntent(), {{QStringLiteral("sport"), c.stored}});
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.windowTitle(), u"Select Sport");
        EXPECT_EQ(dialog.values().value(QStringLiteral("sport")), c.shown);

        auto *choice = dialog.findChild<QComboBox *>();
        ASSERT_NE(choice, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(choice);
        const QRect field =
            choice->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, choice);
        for (int i = 0; i < choice->count(); ++i) {
            EXPECT_GE(field.width(), choice->fontMetrics().horizontalAdvance(choice->itemText(i)))
                << choice->itemText(i).toStdString() << " is cut short";
        }
    }
}
