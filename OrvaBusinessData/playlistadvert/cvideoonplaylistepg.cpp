/*
 * Logs the end of the guide state holder; nothing else happens here.
 */
#include "OrvaBusinessData/playlistadvert/cvideoonplaylistepg.h"

#include <QDebug>

CVideoOnPlayListEPG::~CVideoOnPlayListEPG()
{
    qDebug() << "OrvaBusinessData Destruct" << "[" << "~CVideoOnPlayListEPG" << "]";
}
