/*
 * Checks the list of cookies that ComCookieWebEngine keeps as they are reported to it. Cookies are
 * handed straight to handleCookieAdded(), and the list is read back through getCookies() as short
 * name=value@domain texts. Clearing the list also forgets which cookies were seen, so the same
 * name and domain can be taken in again.
 */
#include "Common/web/comcookiewebengine.h"

#include <QNetworkCookie>
#include <gtest/gtest.h>

namespace {

QNetworkCookie cookie(const char *name, const char *value, const char *domain)
{
    QNetworkCookie c(name, value);
    c.setDomain(domain);
    c.setPath("/");
    return c;
}

QStringList describe(const QList<QNetworkCookie> &cookies)
{
    QStringList list;
    for (const QNetworkCookie &c : cookies)
        list << QString("%1=%2@%3").arg(QString(c.name()), QString(c.value()), c.domain());
    return list;
}

// The list logic on its own, without a web engine behind it.
TEST(ComCookieWebEngine, OneCookiePerNameAndDomainFirstValueKept)
{
    ComCookieWebEngine mirror(nullptr, nullptr);
    EXPECT_TRUE(mirror.getCookies().isEmpty());
    EXPECT_EQ(mirror.parent(), nullptr);

    mirror.handleCookieAdded(cookie("userSeqId", "1", ".account.orva.example"));
    mirror.handleCookieAdded(cookie("userSeqId", "2", ".account.orva.example"));
    // Domains are compared without regard to case, so this is a third copy of the first cookie and
    // its value 3 is dropped.
    mirror.handleCookieAdded(cookie("userSeqId", "3", ".ACCOUNT.orva.example"));
    // Another site's cookie of the same name does not hide the service's, nor the reverse.
    mirror.handleCookieAdded(cookie("userSeqId", "evil", ".outside.example"));
    mirror.handleCookieAdded(cookie("verifycode", "v", ".account.orva.example"));
    // The leading dot counts as part of the domain, so verifycode is held twice.
    mirror.handleCookieAdded(cookie("verifycode", "host-only", "account.orva.example"));

    // The list keeps the order of arrival.
    EXPECT_EQ(describe(mirror.getCookies()),
              (QStringList{"userSeqId=1@.account.orva.example", "userSeqId=evil@.outside.example",
                           "verifycode=v@.account.orva.example",
                           "verifycode=host-only@account.orva.example"}));
}

TEST(ComCookieWebEngine, ClearingStartsOverAndCopiesStayAsTaken)
{
    ComCookieWebEngine mirror(nullptr, nullptr);
    mirror.handleCookieAdded(cookie("a", "1", "d.example"));
    const QList<QNetworkCookie> before = mirror.getCookies();

    mirror.handleCookieAdded(cookie("b", "1", "d.example"));
    mirror.clearCookies();
    EXPECT_TRUE(mirror.getCookies().isEmpty());
    EXPECT_EQ(describe(before), QStringList{"a=1@d.example"});

    // Had the name and domain still been remembered, the first value rule would have dropped this
    // cookie.
    mirror.handleCookieAdded(cookie("a", "2", "d.example"));
    EXPECT_EQ(describe(mirror.getCookies()), QStringList{"a=2@d.example"});

    // With no engine behind it, deleteAll() still empties the list and starts it over, as
    // clearCookies() does.
    mirror.deleteAll();
    EXPECT_TRUE(mirror.getCookies().isEmpty());
    mirror.handleCookieAdded(cookie("a", "3", "d.example"));
    EXPECT_EQ(describe(mirror.getCookies()), QStringList{"a=3@d.example"});
}

} // namespace
