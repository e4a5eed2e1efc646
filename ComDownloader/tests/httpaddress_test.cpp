/*
 * Checks on plain strings, with no network, how an address is taken apart, how a redirect's
 * location is joined to the address it came from, and how parseURL splits an address for piece
 * names. The first two run through tables of cases, and a failing row prints its input.
 */
#include "ComDownloader/downloader/httpaddress.h"
#include "ComDownloader/downloader/taskworker.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpAddress, ParsesFromItsStart)
{
    struct Case { const char *text; bool ok; bool secure; const char *host; int port; const char *path; const char *file; };
    // Without a port, http gives 80 and https 443; a given one must lie in 1 to 65535. A missing
    // path becomes "/", IPv6 brackets are dropped from the host, and the file name keeps its
    // query. Rows with ok false carry fillers that are not compared.
    const Case cases[] = {
        {"http://127.0.0.1:8080/a/b.ts?x=1", true, false, "127.0.0.1", 8080, "/a/b.ts?x=1", "b.ts?x=1"},
        {"HTTPS://Example.test/v/", true, true, "Example.test", 443, "/v/", ""},
        {"http://localhost:81", true, false, "localhost", 81, "/", ""},
        {"http://h.test?q=1", true, false, "h.test", 80, "/?q=1", ""},
        {"http://[::1]:90/x", true, false, "::1", 90, "/x", "x"},
        {"junk http://h.test/x", false, false, "", 0, "", ""},
        {"ftp://h.test/x", false, false, "", 0, "", ""},
        {"http:///x", false, false, "", 0, "", ""},
        {"http://h.test:0/x", false, false, "", 0, "", ""},
        {"http://h.test:65536/x", false, false, "", 0, "", ""},
        {"http://h.test:8a/x", false, false, "", 0, "", ""},
        {"http://h.test/a b", false, false, "", 0, "", ""},
        {"http://h.test/a\r\nX-Injected: 1", false, false, "", 0, "", ""},
        {"http://user@h.test/x", false, false, "", 0, "", ""},
    };
    for (const Case &c : cases) {
        HttpAddress address;
        ASSERT_EQ(HttpAddress::parse(c.text, address), c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(address.secure, c.secure) << c.text;
        EXPECT_EQ(address.host, c.host) << c.text;
        EXPECT_EQ(address.port, c.port) << c.text;
        EXPECT_EQ(address.path, c.path) << c.text;
        EXPECT_EQ(address.fileName, c.file) << c.text;
    }
    HttpAddress withNul;
    EXPECT_FALSE(HttpAddress::parse(std::string("http://h.test/a\0b", 17), withNul));
}

TEST(HttpAddress, ResolvesRedirectTargets)
{
    HttpAddress base;
    ASSERT_TRUE(HttpAddress::parse("https://h.test:8443/a/b/c.ts?x=1", base));
    struct Case { const char *location; const char *expected; };
    // "//cdn.test/z" takes only the scheme from the base, not its port 8443. "d.ts" replaces what
    // follows the last slash of the path, "?y=2" replaces only the query, and "../" is kept as
    // written. An empty location resolves to an empty string.
    const Case cases[] = {
        {"http://other.test/z", "http://other.test/z"},
        {"//cdn.test/z", "https://cdn.test/z"},
        {"/root.ts", "https://h.test:8443/root.ts"},
        {"d.ts", "https://h.test:8443/a/b/d.ts"},
        {"../e.ts", "https://h.test:8443/a/b/../e.ts"},
        {"?y=2", "https://h.test:8443/a/b/c.ts?y=2"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(base.resolve(c.location), c.expected) << c.location;
}

TEST(HttpAddress, PartsForPieceNames)
{
    std::string host, path, name;
    ASSERT_TRUE(taskWorker::parseURL("http://10.0.0.1:8080/v/seg-7.ts?k=1", host, path, name));
    // Here the host keeps its port, unlike HttpAddress::host above.
    EXPECT_EQ(host, "10.0.0.1:8080");
    EXPECT_EQ(path, "/v/seg-7.ts?k=1");
    EXPECT_EQ(name, "seg-7.ts?k=1");
    std::string untouched = "kept";
    // A failed parse must leave the caller's host as it was.
    EXPECT_FALSE(taskWorker::parseURL("no address", untouched, path, name));
    EXPECT_EQ(untouched, "kept");
}

} // namespace
