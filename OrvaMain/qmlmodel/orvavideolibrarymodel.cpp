#include "orvavideolibrarymodel.h"

OrvaVideoLibraryModel::OrvaVideoLibraryModel(ITaskHub *taskHub, QObject *parent) : ComModel(taskHub, parent)
{
}
