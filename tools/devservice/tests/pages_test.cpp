// Web pages: nothing loaded from outside, every page and stub address answered.
#include "tools/devservice/tests/testservice.h"

#include "tools/devservice/fileutil.h"

#include <dirent.h>

using namespace devservice;

namespace {

using PageTest = devtest::ServiceTest;

std::vector<std::string> webFiles()
{
    std::vector<std::string> files;
    const std::string dir = std::string(DEVSERVICE_DATA_DIR) + "/web";
    if (DIR *d = opendir(dir.c_str())) {
        while (const dirent *e = readdir(d))
            if (e->d_name[0] != '.')
                files.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return files;
}

TEST(PageFiles, ReferToNothingOutsideTheService)
{
    const std::string bridge = "qrc:///qtwebchannel/qwebchannel.js";
    const std::vector<std::string> files = webFiles();
    ASSERT_GE(files.size(), 9u);
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        const std::string text = readFile(file);
        ASSERT_FALSE(text.empty());
        // Every scheme in the text is the web channel's script.
        for (size_t at = text.find("://"); at != std::string::npos; at = text.find("://", at + 3))
            EXPECT_TRUE(at >= 3 && text.compare(at - 3, bridge.size(), bridge) == 0) << text.substr(at > 10 ? at - 10 : 0, 40);
        // Every address a tag or a request names is the service's own.
        for (const std::string lead : {"src=\"", "href=\"", "open(\"POST\", \"", "open(\"GET\", \"", "url("}) {
            for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
                const std::string rest = text.substr(at + lead.size());
                EXPECT_TRUE(rest.rfind("${ORIGIN}/", 0) == 0 || rest.rfind(bridge, 0) == 0) << rest.substr(0, 40);
            }
        }
        EXPECT_EQ(text.find("//cdn"), std::string::npos);
    }
}

TEST_F(PageTest, ServicePagesAnswerWithTheOriginFilledIn)
{
    for (const char *path : {"/orvapcvip/online2022/homepage/index.shtml", "/orvapcvip/online2022/search/search.html?keys=Ketu",
                             "/orva2019/details/index.shtml?vsid=VS01", "/orva2019/detailsqvr/index.shtml?albumid=VS01",
                             "/orvapcvip/online2022/pay/index.shtml", "/app/register.html", "/passport/ssologin.html",
                             "/OauthClientWeixin/callback.do?code=dev", "/page/topic/lib-topic"}) {
        SCOPED_TRACE(path);
        const devtest::Response r = devtest::get(port(), path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.headers.at("content-type"), "text/html; charset=utf-8");
        EXPECT_EQ(r.body.find("${ORIGIN}"), std::string::npos);
    }
    const devtest::Response catalog = devtest::get(port(), "/orvapcvip/online2022/catalog.js");
    EXPECT_NE(catalog.body.find("\"id\":\"ketu1\",\"title\":\"Ketu-1 综合\",\"vipFlag\":\"0\""), std::string::npos);
    // What the pages share: their look and their cards, with posters of the service's own.
    const struct { const char *path, *type, *holds; } shared[] = {
        {"/orvapcvip/online2022/cards.css", "text/css; charset=utf-8", ".card img"},
        {"/orvapcvip/online2022/cards.js", "application/javascript; charset=utf-8", "/img/poster/"}};
    for (const auto &c : shared) {
        SCOPED_TRACE(c.path);
        const devtest::Response r = devtest::get(port(), c.path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.headers.at("content-type"), c.type);
        EXPECT_NE(r.body.find(c.holds), std::string::npos);
        EXPECT_EQ(r.body.find("${ORIGIN}"), std::string::npos);
    }
}

TEST_F(PageTest, EveryBrowserOnlyAddressAnswersTheStubPage)
{
    for (const char *path : {
             "/setpassword.php", "/login.html", "/special/guanyunew/fuwuxieyi/index.shtml?spm=0.P86879510187.0.0",
             "/special/guanyunew/PAGE1381887126760260/index.shtml?spm=0.P86879510187.0",
             "/special/guanyunew/20200605/index.shtml?spm=0.P86879510187.0.0", "/appkhdxz/ydb/index.shtml",
             "/new_erji/index.shtml", "/", "/phone/video/index.shtml", "/apple3g/orva/pc/shareImg.png",
             "/share/share.php", "/index.php", "/cgi-bin/qzshare/cgi_qzshare_onekey", "/register/verify.html",
             "/special/m/privacy/renewal_privacy.html", "/special/m/privacy/vip_privacy.html", "/member/",
             "/orvapcvip/online2022/share/vide/index.shtml", "/orvapcvip/online2022/share/vida/index.shtml",
             "/orvapcvip/online2022/share/zjvide/index.shtml", "/live", "/orvapcvip/online2022/share/mid/index.shtml",
             "/orvapcvip/online2022/share/ydzb/index.shtml", "/match.html", "/download/orva.html", "/ad/click/AD01",
             "/page/video/V1001"}) {
        SCOPED_TRACE(path);
        const devtest::Response r = devtest::get(port(), path);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.headers.at("content-type"), "text/html; charset=utf-8");
        const std::string bare = std::string(path).substr(0, std::string(path).find('?'));
        EXPECT_NE(r.body.find("<code>" + bare + "</code>"), std::string::npos);
    }
    const devtest::Response escaped = devtest::get(port(), "/page/%3Cscript%3E");
    EXPECT_EQ(escaped.body.find("<script>"), std::string::npos);
    EXPECT_NE(escaped.body.find("&lt;script&gt;"), std::string::npos);
}

} // namespace
