#include "TestKit/ipckeyclaim.h"

#include <QFile>
#include <QFileInfo>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

key_t keyOf(const QString &path)
{
    return ::ftok(QFile::encodeName(path).constData(), 'Q');
}

class IpcKeyClaimTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("key"));
};

// A key another process holds (here another claim, whose lock conflicts as another process's
// would) is passed over: the second claim gets a key of its own at the same path.
TEST_F(IpcKeyClaimTest, AKeyHeldElsewhereIsPassedOver)
{
    testkit::IpcKeyClaim first(path);
    ASSERT_TRUE(first.isValid()) << first.error().toStdString();
    const key_t firstKey = first.key();
    EXPECT_EQ(keyOf(path), firstKey);

    testkit::IpcKeyClaim second(path);
    ASSERT_TRUE(second.isValid()) << second.error().toStdString();
    EXPECT_NE(second.key(), firstKey);
    EXPECT_EQ(keyOf(path), second.key());
    // The first one's inode is kept, so that no new file takes its number.
    EXPECT_EQ(keyOf(path + QStringLiteral(".taken-0")), firstKey);
}

// What a killed test left under the key is removed; what a live process holds is not touched.
TEST_F(IpcKeyClaimTest, ALeftSegmentIsRemovedAndALiveOneIsPassedOver)
{
    {
        testkit::IpcKeyClaim probe(path);
        ASSERT_TRUE(probe.isValid());
    }
    const key_t key = keyOf(path);
    const int leftId = ::shmget(key, 8, IPC_CREAT | 0600);
    ASSERT_NE(leftId, -1);
    {
        testkit::IpcKeyClaim claim(path);
        ASSERT_TRUE(claim.isValid());
        EXPECT_EQ(claim.key(), key);
        EXPECT_EQ(::shmget(key, 0, 0), -1) << "the left segment is still there";
    }

    const int liveId = ::shmget(key, 8, IPC_CREAT | 0600);
    ASSERT_NE(liveId, -1);
    void *attached = ::shmat(liveId, nullptr, 0);
    ASSERT_NE(attached, reinterpret_cast<void *>(-1));
    testkit::IpcKeyClaim claim(path);
    EXPECT_TRUE(claim.isValid());
    EXPECT_NE(claim.key(), key);
    EXPECT_EQ(::shmget(key, 0, 0), liveId);
    ::shmdt(attached);
    ::shmctl(liveId, IPC_RMID, nullptr);
}

// Qt removes a key file when the last process detaches; the claimed path outlives that, so the
// next segment made there has the claimed key again.
TEST_F(IpcKeyClaimTest, TheKeyOutlivesTheLastDetach)
{
    testkit::IpcKeyClaim claim(path);
    ASSERT_TRUE(claim.isValid());
    for (int round = 0; round < 2; ++round) {
        QSharedMemory memory;
        memory.setNativeKey(path);
        ASSERT_TRUE(memory.create(8)) << memory.errorString().toStdString();
        memory.detach();
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(keyOf(path), claim.key());
    }
}

} // namespace
