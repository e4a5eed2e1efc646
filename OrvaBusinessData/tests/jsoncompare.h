#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <gtest/gtest.h>

// Compares two objects key by key, values with their JSON types, naming each difference.
inline void expectSameJson(const QJsonObject &actual, const QJsonObject &expected)
{
    QStringList actualKeys = actual.keys();
    QStringList expectedKeys = expected.keys();
    EXPECT_EQ(actualKeys.join(','), expectedKeys.join(','));
    for (const QString &key : expectedKeys) {
        if (!actual.contains(key))
            continue;
        EXPECT_EQ(actual.value(key).type(), expected.value(key).type()) << key.toStdString();
        EXPECT_TRUE(actual.value(key) == expected.value(key))
            << key.toStdString() << ": "
            << QJsonDocument(QJsonObject{{key, actual.value(key)}}).toJson(QJsonDocument::Compact).toStdString()
            << " expected "
            << QJsonDocument(QJsonObject{{key, expected.value(key)}}).toJson(QJsonDocument::Compact).toStdString();
    }
}
