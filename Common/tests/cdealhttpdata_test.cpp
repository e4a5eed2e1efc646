#include "Common/net/cdealhttpdata.h"

#include "Common/base/comcode.h"
#include "Common/toolkit/comtool.h"

#include <gtest/gtest.h>

namespace {

TEST(CDealHttpData, SplitsTheQueryIntoKeyOrder)
{
    struct Case { std::string url; int flag; std::string mainUrl; std::string joined; };
    const Case cases[] = {
        {"http://h/p?b=2&a=1", 1, "http://h/p", "http://h/p?a=1&b=2"},
        {"http://h/p?b=2&a=1", 0, "http://h/p?b=2&a=1", "http://h/p?b=2&a=1"},
        {"http://h/p?b=2&a=1", 2, "http://h/p?b=2&a=1", "http://h/p?b=2&a=1"},
        {"http://h/p?a=1&&b=", 1, "http://h/p", "http://h/p?a=1&b="},
        {"http://h/p?a=1&a=2", 1, "http://h/p", "http://h/p?a=2"},
        {"http://h/p?", 1, "http://h/p", "http://h/p"},
        {"http://h/p", 1, "http://h/p", "http://h/p"},
        {"http://h/p?k=YWI=&x=a=b=c", 1, "http://h/p", "http://h/p?k=YWI&x=a"}, // second "=" ends a value
        {"http://h/p?flag&z=1", 1, "http://h/p", "http://h/p?flag=&z=1"},
        {"http://h/p?a=1#frag", 1, "http://h/p", "http://h/p?a=1#frag"},
        {"", 1, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.url + " flag " + std::to_string(c.flag));
        const CDealHttpData data(c.url, c.flag);
        EXPECT_EQ(data.getMainUrl(), c.mainUrl);
        EXPECT_EQ(data.getMainUrlAndData(), c.joined);
    }
}

TEST(CDealHttpData, WholeUrlWithFlagZeroGetsASecondQuestionMark)
{
    CDealHttpData data("http://h/p?b=2", 0);
    data.putData("a", "1");
    EXPECT_EQ(data.getMainUrlAndData(), "http://h/p?b=2?a=1");
}

TEST(CDealHttpData, MapOperations)
{
    CDealHttpData data;
    data.putData("z", "1");
    data.putData("a", "2");
    data.putData("z", "3");
    EXPECT_TRUE(data.contains("z"));
    EXPECT_EQ(data.getPostData(), "a=2&z=3");
    EXPECT_TRUE(data.removeValue("a"));
    EXPECT_FALSE(data.removeValue("a"));
    EXPECT_FALSE(data.contains("a"));
    EXPECT_EQ(data.getPostData(), "z=3");
}

TEST(CDealHttpData, EncodedRenderings)
{
    CDealHttpData data("https://h/api?u=a%20b&name=x", 1);
    data.putData("q", "tv show/1+2");
    data.putData("zh", "\xe4\xb8\xad"); // UTF-8 stays bytes, then escaped
    EXPECT_EQ(data.getPostData(), "name=x&q=tv show/1+2&u=a%20b&zh=\xe4\xb8\xad");
    EXPECT_EQ(data.getPostUrlEncodeData(), "name=x&q=tv%20show%2F1%2B2&u=a%2520b&zh=%E4%B8%AD");
    EXPECT_EQ(data.getMainUrlAndEncodeData(), "https://h/api?name=x&q=tv%20show%2F1%2B2&u=a%2520b&zh=%E4%B8%AD");
}

TEST(CDealHttpData, RawBytesOfTheQueryAreKept)
{
    const CDealHttpData data("http://h/p?t=\xe4\xb8\xad", 1);
    EXPECT_EQ(data.getPostData(), "t=\xe4\xb8\xad");
}

TEST(CDealHttpData, EmptyMapRendersTheBareAddress)
{
    const CDealHttpData data("https://h/x", 1);
    EXPECT_EQ(data.getPostData(), "");
    EXPECT_EQ(data.getPostUrlEncodeData(), "");
    EXPECT_EQ(data.getAesEncryptData("0123456789abcdef"), "");
    EXPECT_EQ(data.getMainUrlAndData(), "https://h/x");
    EXPECT_EQ(data.getMainUrlAndEncodeData(), "https://h/x");
}

TEST(CDealHttpData, AesEncryptedValuesDecryptBack)
{
    const std::string key = "0123456789abcdef";
    CDealHttpData data;
    data.putData("mobile", "13800000000");
    data.putData("password", "p@ss word");
    const std::string query = data.getAesEncryptData(key);
    const size_t amp = query.find('&');
    ASSERT_NE(amp, std::string::npos);
    const std::string first = query.substr(0, amp), second = query.substr(amp + 1);
    ASSERT_EQ(first.rfind("mobile=", 0), 0u);
    ASSERT_EQ(second.rfind("password=", 0), 0u);
    const std::string mobile = ComCode::urlDecode(first.substr(7));
    const std::string password = ComCode::urlDecode(second.substr(9));
    EXPECT_EQ(first.substr(7).find_first_of("+/="), std::string::npos); // Base64 signs are escaped
    EXPECT_EQ(second.substr(9).find_first_of("+/="), std::string::npos);
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(mobile, key, key), "13800000000");
    EXPECT_EQ(ComTool::aes_128_cbc_pkcs7_decrypt(password, key, key), "p@ss word");
}

TEST(CDealHttpData, DomainAndMoves)
{
    EXPECT_EQ(CDealHttpData("https://api.example.org/a/b?x=1", 1).getDomainUrl(), "https://api.example.org");
    EXPECT_EQ(CDealHttpData("http://h", 1).getDomainUrl(), "http://h");

    CDealHttpData source("http://h/p?a=1", 1);
    CDealHttpData copy = source;
    EXPECT_EQ(copy.getMainUrlAndData(), "http://h/p?a=1");
    CDealHttpData target;
    target = std::move(source);
    EXPECT_EQ(target.getMainUrlAndData(), "http://h/p?a=1");
    EXPECT_EQ(source.getMainUrlAndData(), ""); // NOLINT: moved-from is emptied by contract
    CDealHttpData &alias = target;
    target = std::move(alias);
    EXPECT_EQ(target.getMainUrlAndData(), "http://h/p?a=1");
}

} // namespace
