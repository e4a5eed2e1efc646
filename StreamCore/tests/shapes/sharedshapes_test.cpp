// The shapes cut once into the build's shared folder, before the shards that read them: CTest's
// hls_shapes fixture runs only this case, and the shards leave it out.
#include "TestKit/hlsshapes.h"

#include <gtest/gtest.h>

TEST(SharedShapes, AreCutBeforeTheShardsThatShareThem)
{
    if (qEnvironmentVariableIsEmpty(testkit::HlsShapes::kSharedFolderVariable))
        GTEST_SKIP() << "no shared folder named: each program cuts its own";
    QString error;
    ASSERT_TRUE(testkit::HlsShapes::cutShared(&error)) << error.toStdString();
}
