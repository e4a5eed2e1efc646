#include "OrvaHlsProxy/proxymonitor.h"

#include <gtest/gtest.h>

namespace {

TsDownloadRecord Download(const std::string &address)
{
    TsDownloadRecord record;
    record.originAddress = address;
    record.tsSize = 10;
    return record;
}

HttpRequestErrorInfo Failure(const std::string &url)
{
    HttpRequestErrorInfo info;
    info.url = url;
    info.httpCode = 404;
    return info;
}

class ProxyMonitorTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        SetMonitorRecordCap(kDefaultMonitorRecordCap);
        for (const char *id : {"m-a", "m-b"})
            ClearMonitorInfo(id);
    }
};

TEST_F(ProxyMonitorTest, CdnAddressesAreNvUntilRecordedAndAfterClearing)
{
    std::string sip = "x";
    std::string cip = "x";
    GetCDNInfo("m-a", sip, cip);
    EXPECT_EQ(sip, "NV");
    EXPECT_EQ(cip, "NV");

    RecordCDNInfo("m-a", "1.1.1.1", "2.2.2.2");
    RecordCDNInfo("m-a", "3.3.3.3", "");
    GetCDNInfo("m-a", sip, cip);
    EXPECT_EQ(sip, "3.3.3.3");
    EXPECT_EQ(cip, "");
    // Reading does not empty them.
    GetCDNInfo("m-a", sip, cip);
    EXPECT_EQ(sip, "3.3.3.3");
    GetCDNInfo("m-b", sip, cip);
    EXPECT_EQ(sip, "NV");

    ClearMonitorInfo("m-a");
    GetCDNInfo("m-a", sip, cip);
    EXPECT_EQ(sip, "NV");
    EXPECT_EQ(cip, "NV");
}

TEST_F(ProxyMonitorTest, RecordsAreReadOnceAndStayWithTheirSession)
{
    TsDownloadRecord a1 = Download("a1");
    TsDownloadRecord a2 = Download("a2");
    TsDownloadRecord b1 = Download("b1");
    HttpRequestErrorInfo e1 = Failure("e1");
    RecordTsDownloadInfo("m-a", a1);
    RecordTsDownloadInfo("m-b", b1);
    RecordTsDownloadInfo("m-a", a2);
    RecordHttpRequestErrorInfo("m-a", e1);

    std::vector<TsDownloadRecord> downloads = {Download("stale")};
    GetTsDownloadInfo("m-a", downloads);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(downloads[0].originAddress, "a1");
    EXPECT_EQ(downloads[1].originAddress, "a2");
    GetTsDownloadInfo("m-a", downloads);
    EXPECT_TRUE(downloads.empty());

    std::vector<HttpRequestErrorInfo> errors;
    GetHttpRequestErrorInfo("m-b", errors);
    EXPECT_TRUE(errors.empty());
    GetHttpRequestErrorInfo("m-a", errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].url, "e1");
    EXPECT_EQ(errors[0].httpCode, 404);

    GetTsDownloadInfo("m-b", downloads);
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].originAddress, "b1");

    RecordTsDownloadInfo("m-a", a1);
    ClearMonitorInfo("m-a");
    GetTsDownloadInfo("m-a", downloads);
    EXPECT_TRUE(downloads.empty());
}

TEST_F(ProxyMonitorTest, OnlyTheNewestRecordsAreKept)
{
    SetMonitorRecordCap(3);
    for (int i = 0; i < 5; ++i) {
        TsDownloadRecord record = Download("d" + std::to_string(i));
        HttpRequestErrorInfo info = Failure("e" + std::to_string(i));
        RecordTsDownloadInfo("m-a", record);
        RecordHttpRequestErrorInfo("m-a", info);
    }
    TsDownloadRecord other = Download("b");
    RecordTsDownloadInfo("m-b", other);

    std::vector<TsDownloadRecord> downloads;
    GetTsDownloadInfo("m-a", downloads);
    ASSERT_EQ(downloads.size(), 3u);
    EXPECT_EQ(downloads.front().originAddress, "d2");
    EXPECT_EQ(downloads.back().originAddress, "d4");
    std::vector<HttpRequestErrorInfo> errors;
    GetHttpRequestErrorInfo("m-a", errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors.front().url, "e2");
    GetTsDownloadInfo("m-b", downloads);
    EXPECT_EQ(downloads.size(), 1u);
}

TEST_F(ProxyMonitorTest, DefaultCapIs256)
{
    for (int i = 0; i < 300; ++i) {
        TsDownloadRecord record = Download(std::to_string(i));
        RecordTsDownloadInfo("m-a", record);
    }
    std::vector<TsDownloadRecord> downloads;
    GetTsDownloadInfo("m-a", downloads);
    ASSERT_EQ(downloads.size(), 256u);
    EXPECT_EQ(downloads.front().originAddress, "44");
}

} // namespace
