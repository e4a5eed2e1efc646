#include "Common/base/hlsproxyport.h"
#include "TestKit/tempuserdata.h"

#include <QSharedMemory>
#include <gtest/gtest.h>

namespace {

TEST(HlsProxyPort, ANewRecordIsMadeAndRead)
{
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    HlsProxyPortRecord record;
    EXPECT_FALSE(readHlsProxyPortRecord(&record));

    QString error;
    const std::unique_ptr<QSharedMemory> memory = openHlsProxyPortMemory(&error);
    ASSERT_TRUE(memory) << error.toStdString();
    writeHlsProxyPortRecord(*memory, {40123, 777});
    ASSERT_TRUE(readHlsProxyPortRecord(&record));
    EXPECT_EQ(record.port, 40123);
    EXPECT_EQ(record.pid, 777);
}

// Test programs run side by side because each home's record key is claimed for it alone.
TEST(HlsProxyPort, TheRecordIsKeyedWhereTheTestHomeClaimedItsKey)
{
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    EXPECT_EQ(hlsProxyPortKey(), user.ipcKeyPath());
}

// A proxy that finds a segment under its key, one an ended proxy left, writes into that one.
TEST(HlsProxyPort, ASegmentAlreadyUnderTheKeyIsTakenOver)
{
    testkit::TempUserData user;
    ASSERT_TRUE(user.isValid());
    const std::unique_ptr<QSharedMemory> left = openHlsProxyPortMemory();
    ASSERT_TRUE(left);
    writeHlsProxyPortRecord(*left, {1, 1});

    QString error;
    const std::unique_ptr<QSharedMemory> next = openHlsProxyPortMemory(&error);
    ASSERT_TRUE(next) << error.toStdString();
    writeHlsProxyPortRecord(*next, {40124, 778});
    HlsProxyPortRecord record;
    ASSERT_TRUE(readHlsProxyPortRecord(&record));
    EXPECT_EQ(record.port, 40124);
    EXPECT_EQ(record.pid, 778);
}

} // namespace
