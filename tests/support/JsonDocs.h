#pragma once

#include "Json.h"

#include <QByteArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// The object a test's JSON text writes; a text that reads as no object
// fails the test instead of passing an empty object on silently.
inline QJsonObject doc(const QByteArray &json)
{
    const auto object = orvanta::json::parseObject(json);
    EXPECT_TRUE(object.has_value()) << json.toStdString();
    return object.value_or(QJsonObject());
}
