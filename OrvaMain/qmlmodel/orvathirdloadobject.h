#pragma once

#include <QObject>
#include <QString>

// The bridge of the web registration page ("OrvaLoadObject"): the page reports a finished
// registration through the web channel, and the registration dialog listens to the signals.
class OrvaThirdLoadObject : public QObject
{
    Q_OBJECT

public:
    explicit OrvaThirdLoadObject(QObject *parent = nullptr);

signals:
    void sigPhoneRegisterSuccess();
    void sigEmailRegisterSuccess();

public slots:
    // The page's own event names, spelled as it sends them and compared exactly.
    void PCRegEvent(QString registInfo);
};
