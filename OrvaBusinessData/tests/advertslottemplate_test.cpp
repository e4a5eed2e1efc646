/*
 * Checks how a media description becomes the advert context and how a slot template is completed
 * from it. getListDataInfo() fills the context, setVideoLength() sets the length separately, and
 * getAdHttpUrl() then rewrites the string it is given in place. None of these steps sends a
 * request.
 */
#include "OrvaBusinessData/tests/advertfixture.h"

namespace {

struct TemplateCase
{
    const char *name;
    std::string description;
    long length;
    std::string slot;
    std::string expected; // "<md5>" stands for the device digest
};

// Replaces the first marker only; 5 is the length of "<md5>". A text without the marker comes back
// unchanged.
std::string withDigest(std::string text, const std::string &digest)
{
    const std::size_t at = text.find("<md5>");
    if (at != std::string::npos)
        text.replace(at, 5, digest);
    return text;
}

} // namespace

TEST_F(AdvertTest, SlotTemplatesAreCompletedForTheMediaType)
{
    // On demand fills each placeholder, repeated ones too, and appends _fc and _sc even when they
    // are empty. Values are percent-encoded, so "a&b" becomes a%26b and cannot begin a new query
    // parameter. Live fills {channel} and {ud} and leaves {videosetid} standing; look-back fills
    // {ud} alone. Neither of them gets _fc or _sc.
    const TemplateCase cases[] = {
        {"on demand", description(2, "A1", "VS01", "V1", "纪录片", "a b"), 75,
         "http://s/?c={catalog}&vs={videosetid}&v={videoid}&d={duration}&ud={ud}",
         "http://s/?c=A1&vs=VS01&v=V1&d=75&ud=<md5>&_fc=%E7%BA%AA%E5%BD%95%E7%89%87&_sc=a%20b"},
        {"id with a separator", description(2, "A1", "VS01", "a&b"), 60, "http://s/?v={videoid}",
         "http://s/?v=a%26b&_fc=&_sc="},
        {"set address as digest", description(2, "A1", "https://x.example/set"), 60, "http://s/?vs={videosetid}",
         "http://s/?vs=" + ComCode::getMd5("https://x.example/set") + "&_fc=&_sc="},
        {"twice", description(2, "A1"), 60, "http://s/?a={videoid}&b={videoid}", "http://s/?a=V1&b=V1&_fc=&_sc="},
        {"live", description(0, "A1", "VS01", "cctv1"), 0, "http://s/?ch={channel}&vs={videosetid}&ud={ud}",
         "http://s/?ch=cctv1&vs={videosetid}&ud=<md5>"},
        {"look-back", description(1, "A1", "VS01", "cctv1"), 0, "http://s/?ch={channel}&c={catalog}&ud={ud}",
         "http://s/?ch={channel}&c={catalog}&ud=<md5>"},
    };
    for (const TemplateCase &c : cases) {
        ASSERT_TRUE(advert->getListDataInfo(c.description)) << c.name;
        advert->setVideoLength(c.length);
        // Works on a copy, because getAdHttpUrl() changes its argument.
        std::string url = c.slot;
        advert->getAdHttpUrl(url);
        EXPECT_EQ(url, withDigest(c.expected, digest())) << c.name;
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(AdvertTest, DescriptionThatIsNotAnObject)
{
    struct Case
    {
        const char *text;
        bool parsed;
        int videoType;
        bool paymentUser;
    };
    // Text that does not parse returns false and leaves type and payment flag from the earlier
    // description. An array parses, so the call returns true, and both go back to 0 and false.
    const Case cases[] = {{"not json", false, 2, true}, {"[1,2]", true, 0, false}};
    for (const Case &c : cases) {
        // Filling every field first proves that the empty strings below were cleared by the second
        // call.
        ASSERT_TRUE(advert->getListDataInfo(
            R"({"videoType":2,"adid":"A","videoVsid":"S","videoId":"V","fc":"f","sc":"s","bPaymentUser":true})"));
        advert->setVideoLength(90);
        EXPECT_EQ(advert->getListDataInfo(c.text), c.parsed) << c.text;
        const AdvertData::Context context = advert->context();
        EXPECT_EQ(context.videoType, c.videoType) << c.text;
        EXPECT_EQ(context.paymentUser, c.paymentUser) << c.text;
        // The length does not belong to the description and survives both calls.
        EXPECT_EQ(context.videoLength, 90) << c.text;
        for (const std::string &field : {context.catalogId, context.videoSetId, context.videoId, context.channelId,
                                         context.fcParam, context.scParam})
            EXPECT_EQ(field, "") << c.text;
    }
}

TEST_F(AdvertTest, VideoLengthFromPlayInformation)
{
    // totalLength is read only as a string: "75.5" is cut to 75, while the number 75 gives 0.
    const std::pair<const char *, int> cases[] = {
        {R"({"video":{"totalLength":"75.5"}})", 75}, {R"({"video":{"totalLength":75}})", 0},
        {R"({"video":{}})", 0},                      {"no json", 0},
        {"", 0}};
    for (const auto &c : cases) {
        // The long overload presets 33, so an expected 0 must have been written by the string
        // overload and is not a leftover.
        advert->setVideoLength(33L);
        advert->setVideoLength(std::string(c.first));
        EXPECT_EQ(advert->context().videoLength, c.second) << c.first;
    }
}
