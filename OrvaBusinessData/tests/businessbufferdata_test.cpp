/*
 * Checks that the shared buffer returns the last play id stored and that it is freed when an
 * OrvaCommonData goes.
 */
#include "OrvaBusinessData/common/cbusinessbufferdata.h"
#include "OrvaBusinessData/orvacommondata.h"

#include <gtest/gtest.h>
#include <string>

TEST(BusinessBuffer, CurrentPlayIdIsTheLastOneStored)
{
    // The instance is shared in the process, so an id left by another test must go first.
    CBusinessBufferData::freeinstance();
    EXPECT_EQ(CBusinessBufferData::instance()->getCurrentPlayId(), "");
    CBusinessBufferData::instance()->setCurrentPlayId("first");
    CBusinessBufferData::instance()->setCurrentPlayId("second");
    EXPECT_EQ(CBusinessBufferData::instance()->getCurrentPlayId(), "second");
}

TEST(BusinessBuffer, ResultStoreFreesTheBufferWhenItGoes)
{
    {
        OrvaCommonData store;
        CBusinessBufferData::instance()->setCurrentPlayId("kept");
        EXPECT_NE(CBusinessBufferData::peekInstance(), nullptr);
    }
    // peekInstance() creates nothing; instance() here would make a new buffer and hide the
    // release.
    EXPECT_EQ(CBusinessBufferData::peekInstance(), nullptr);
    // A later use starts from a fresh, empty buffer.
    EXPECT_EQ(CBusinessBufferData::instance()->getCurrentPlayId(), "");
}
