/*
 * Checks that LogRedact masks secrets in addresses, bodies and header blocks with *** while the
 * text around them stays readable for the log.
 */
#include "Common/nettool/logredact.h"

#include <gtest/gtest.h>

namespace {

TEST(LogRedact, AddressesLoseSecretsButKeepTheirShape)
{
    struct Case { std::string in; std::string out; };
    // Masking covers the fragment as well as the query, and replaces everything before the @ of a
    // host. A parameter without "=" passes through.
    const Case cases[] = {
        {"https://h.example/p?a=1&password=hunter2&b=2", "https://h.example/p?a=1&password=***&b=2"},
        {"http://h/login?username=u&verifycode=1234", "http://h/login?username=u&verifycode=***"},
        {"http://h/x?access_token=abc#state=1&id_token=t", "http://h/x?access_token=***#state=1&id_token=***"},
        {"http://user:pw@h:8080/x", "http://***@h:8080/x"},
        {"http://h/plain", "http://h/plain"},
        {"http://h/x?flag&Sign=ab", "http://h/x?flag&Sign=***"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LogRedact::url(c.in), c.out) << c.in;
}

TEST(LogRedact, FormAndJsonBodies)
{
    EXPECT_EQ(LogRedact::body("user=a&pwd=secret&smsCode=9"), "user=a&pwd=***&smsCode=***");
    // A secret key hides its whole value, even an object, and keys come out in alphabetical order.
    EXPECT_EQ(LogRedact::body("{\"user\":\"a\",\"auth\":{\"token\":\"t\"},\"list\":[{\"password\":\"p\"}]}"),
              "{\"auth\":\"***\",\"list\":[{\"password\":\"***\"}],\"user\":\"a\"}");
    // JSON that can't be parsed is replaced by its length.
    EXPECT_EQ(LogRedact::body("{\"password\": \"p\""), "[16 bytes]");
    EXPECT_EQ(LogRedact::body(""), "");
}

TEST(LogRedact, CookieAndAuthorisationHeaders)
{
    const std::string block = "HTTP/1.1 200 OK\r\nSet-Cookie: userSeqId=abc; Path=/; HttpOnly\r\n"
                              "Content-Type: text/plain\r\nAuthorization: Bearer xyz\r\n\r\n";
    // A cookie keeps its name but loses its attributes.
    EXPECT_EQ(LogRedact::headers(block),
              "HTTP/1.1 200 OK\r\nSet-Cookie: userSeqId=***\r\nContent-Type: text/plain\r\n"
              "Authorization: ***\r\n\r\n");
}

} // namespace
