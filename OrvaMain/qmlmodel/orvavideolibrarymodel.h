#pragma once

#include "commodel.h"

// The video-library model ("vl_server"); nothing but its place among the models yet.
class OrvaVideoLibraryModel : public ComModel
{
    Q_OBJECT

public:
    OrvaVideoLibraryModel(ITaskHub *taskHub, QObject *parent);
};
