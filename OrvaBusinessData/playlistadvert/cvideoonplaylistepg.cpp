#include "cvideoonplaylistepg.h"

#include <QDebug>

CVideoOnPlayListEPG::~CVideoOnPlayListEPG()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayListEPG" << "]";
}
