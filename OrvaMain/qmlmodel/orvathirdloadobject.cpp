#include "orvathirdloadobject.h"

OrvaThirdLoadObject::OrvaThirdLoadObject(QObject *parent) : QObject(parent)
{
}
