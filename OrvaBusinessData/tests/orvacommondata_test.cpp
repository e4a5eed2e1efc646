#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/orvacommondata.h"
#include "OrvaBusinessData/tests/resultrecorder.h"
#include "TestKit/signalwait.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

CommandResult resultWith(int seq)
{
    CommandResult result = new Poco::JSON::Object();
    result->set("SUCCESS", 1);
    result->set("seq", seq);
    return result;
}

void store(IOrvaCommonData &commonData, unsigned long long cmd, int seq)
{
    CommandResult result = resultWith(seq);
    commonData.notifyUI(InputMessage(cmd, Poco::DynamicStruct()), result);
}

} // namespace

TEST(OrvaCommonData, ResultsOfOneIdAreReadFirstInFirstOut)
{
    OrvaCommonData commonData;
    ResultRecorder handle;
    commonData.setHandle(&handle);
    store(commonData, cmd::LoadCatalogList, 1);
    store(commonData, cmd::LoadCatalogList, 2);

    ASSERT_TRUE(testkit::waitUntil([&] { return handle.types.size() == 2; }, 2000));
    EXPECT_EQ(handle.types, (std::vector<int>{cmd::LoadCatalogList, cmd::LoadCatalogList}));
    ASSERT_FALSE(commonData.getData(cmd::LoadCatalogList).isNull());
    EXPECT_EQ(commonData.getData(cmd::LoadCatalogList)->getValue<int>("seq"), 1);
    EXPECT_TRUE(commonData.delData(cmd::LoadCatalogList));
    EXPECT_EQ(commonData.getData(cmd::LoadCatalogList)->getValue<int>("seq"), 2);
    EXPECT_TRUE(commonData.delData(cmd::LoadCatalogList));
    EXPECT_TRUE(commonData.getData(cmd::LoadCatalogList).isNull());
}

TEST(OrvaCommonData, DeletingAnIdWithoutResultsChangesNothing)
{
    OrvaCommonData commonData;
    store(commonData, cmd::LoadPlaylistFromCatalog, 7);
    EXPECT_FALSE(commonData.delData(cmd::LoadCatalogList));
    EXPECT_TRUE(commonData.getData(cmd::LoadCatalogList).isNull());
    ASSERT_FALSE(commonData.getData(cmd::LoadPlaylistFromCatalog).isNull());
    EXPECT_EQ(commonData.getData(cmd::LoadPlaylistFromCatalog)->getValue<int>("seq"), 7);
}

TEST(OrvaCommonData, NullHandleKeepsTheValidOne)
{
    OrvaCommonData commonData;
    ResultRecorder handle;
    commonData.setHandle(&handle);
    commonData.setHandle(nullptr);
    store(commonData, cmd::LoadLoginData, 1);
    EXPECT_TRUE(testkit::waitUntil([&] { return handle.types.size() == 1; }, 2000));
}

TEST(OrvaCommonData, DetachedStoreKeepsResultsButAnnouncesNothing)
{
    OrvaCommonData commonData;
    ResultRecorder handle;
    commonData.setHandle(&handle);
    commonData.detachHandle();
    commonData.setHandle(&handle);
    store(commonData, cmd::LoadLoginData, 1);
    store(commonData, cmd::LoadLoginData, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(handle.types.empty());
    EXPECT_EQ(commonData.getData(cmd::LoadLoginData)->getValue<int>("seq"), 1);
}

// Results stored at once by several workers reach the main thread one event per result, and
// each event reads the result it announces: nothing lost, nothing reordered within a thread.
TEST(OrvaCommonData, ConcurrentStoresAreAnnouncedOneEventPerResultInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    OrvaCommonData commonData;
    ResultRecorder handle;
    std::vector<int> lastSeq(kThreads, -1);
    int outOfOrder = 0;
    int missing = 0;
    handle.onResult = [&](int type) {
        CommandResult result = commonData.getData(static_cast<unsigned long>(type));
        if (result.isNull()) {
            ++missing;
            return;
        }
        const int thread = result->getValue<int>("thread");
        const int seq = result->getValue<int>("seq");
        if (seq != lastSeq[thread] + 1)
            ++outOfOrder;
        lastSeq[thread] = seq;
        commonData.delData(static_cast<unsigned long>(type));
    };
    commonData.setHandle(&handle);

    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&commonData, t] {
            for (int i = 0; i < kPerThread; ++i) {
                CommandResult result = resultWith(i);
                result->set("thread", t);
                commonData.notifyUI(InputMessage(cmd::GetPlaylistTableData, Poco::DynamicStruct()), result);
            }
        });
    }
    for (auto &worker : workers)
        worker.join();

    ASSERT_TRUE(testkit::waitUntil([&] { return handle.types.size() == kThreads * kPerThread; }, 5000));
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_TRUE(commonData.getData(cmd::GetPlaylistTableData).isNull());
}

TEST(OrvaCommonData, GroupOfACommandComesFromTheCommandTable)
{
    OrvaCommonData commonData;
    const std::pair<unsigned long, InputMessage::CMDGroup> cases[] = {
        {cmd::LoadPlaylistFromCatalog, InputMessage::PlayListAdvert},
        {cmd::GetDownLoadListData, InputMessage::PlayListAdvert},
        {cmd::LoadCatalogList, InputMessage::VideoLibrary},
        {cmd::LoadLoginData, InputMessage::UserCenter},
        {cmd::GetVsidDownloadlist, InputMessage::UserCenter},
        {cmd::OnCheckVideoCopyright, InputMessage::PlayerOtherInfo},
        {cmd::PlayMediaReply, InputMessage::NoGroup},
        {9999, InputMessage::NoGroup},
    };
    for (const auto &entry : cases)
        EXPECT_EQ(commonData.getCMDGroup(entry.first), entry.second) << entry.first;
}

TEST(OrvaCommonData, FactoryPairSetsThePointerToNull)
{
    IOrvaCommonData *commonData = create_commondata();
    ASSERT_NE(commonData, nullptr);
    free_commondata(commonData);
    EXPECT_EQ(commonData, nullptr);
    free_commondata(commonData);
    EXPECT_EQ(commonData, nullptr);
}
