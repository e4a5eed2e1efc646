#pragma once

#include <QDebug>

// Members whose models are not built yet answer with one trace line instead of acting.
inline void logNotAvailable(const char *function)
{
    qDebug() << "[OrvaMain]" << function << "is not available yet";
}
