/*
 * Turns the web page's registration report into one of two Qt signals; text matching neither name
 * emits nothing.
 */
#include "OrvaMain/qmlmodel/orvathirdloadobject.h"

OrvaThirdLoadObject::OrvaThirdLoadObject(QObject *parent) : QObject(parent)
{
}

void OrvaThirdLoadObject::PCRegEvent(QString registInfo)
{
    if (registInfo == QLatin1String("PhoneRegisterSuceess"))
        emit sigPhoneRegisterSuccess();
    else if (registInfo == QLatin1String("EmailRegisterSuceess"))
        emit sigEmailRegisterSuccess();
}
