#pragma once

#include <QObject>

// The bridge of the web registration page ("OrvaLoadObject"); nothing but its type yet.
class OrvaThirdLoadObject : public QObject
{
    Q_OBJECT

public:
    explicit OrvaThirdLoadObject(QObject *parent = nullptr);
};
