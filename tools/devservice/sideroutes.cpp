// Hot words, search suggestions, feedback and live comments.
#include "tools/devservice/crypto.h"
#include "tools/devservice/routes.h"
#include "tools/devservice/service.h"

#include <Poco/Net/HTMLForm.h>
#include <Poco/Net/HTTPRequest.h>
#include <Poco/Net/PartHandler.h>
#include <Poco/NullStream.h>
#include <Poco/StreamCopier.h>

#include <sstream>

namespace devservice {

namespace {

// The code is sent as a JSON string, "0" for success and "1" for failure in the comment routes.
JObject codeReply(const std::string &code)
{
    JObject o = newObject();
    o->set("code", code);
    return o;
}

// File parts are read to their end and dropped.
class DropFiles : public Poco::Net::PartHandler
{
public:
    // The form parser goes on from where the handler stops, so a part has to be consumed before
    // the next one can be read.
    void handlePart(const Poco::Net::MessageHeader &, std::istream &stream) override
    {
        Poco::NullOutputStream sink;
        Poco::StreamCopier::copyStream(stream, sink);
    }
};

// Text fields of a multipart body; file parts are read and dropped.
bool multipartFields(const Request &r, Poco::Net::NameValueCollection &fields)
{
    try {
        // The body is already in memory, so a stand-alone POST head is built just to give the form
        // parser the content type, which carries the multipart boundary.
        Poco::Net::HTTPRequest head(Poco::Net::HTTPRequest::HTTP_POST, r.path);
        head.setContentType(r.header("content-type"));
        head.setContentLength(static_cast<std::streamsize>(r.body.size()));
        std::istringstream in(r.body);
        DropFiles files;
        Poco::Net::HTMLForm form;
        form.load(head, in, files);
        // Copied only after the whole body has parsed, so a parse error returns false with the
        // caller's fields untouched.
        for (const auto &item : form)
            fields.add(item.first, item.second);
        return true;
    } catch (const Poco::Exception &) {
        return false;
    }
}

bool startsWith(const std::string &text, const std::string &prefix)
{
    // compare() shortens the count to the text's length, so a text shorter than the prefix is
    // simply unequal: "ab" does not start with "abc".
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

// Every handler captures the service by reference, so the service has to outlive any call to them.
// They keep no state of their own: what they change goes into s.social, which does its own
// locking.
void addSideRoutes(Service &s)
{
    // Feedback: "cmd" 3 lists the categories, 4 posts.
    s.router.add("", "/fb/service", [&s](const Request &r) {
        const std::string cmd = r.param("cmd");
        // The route is registered without a method, so the handler checks it together with "cmd";
        // a POST with cmd 3, for instance, falls through to the 404.
        if (cmd == "3" && r.method == "GET") {
            JObject o = newObject();
            o->set("errtype", "0");
            o->set("data", s.data.side->getArray("feedbackCategories"));
            return s.reply(o);
        }
        if (cmd == "4" && r.method == "POST") {
            Poco::Net::NameValueCollection fields;
            // A body that does not parse and a missing or empty "content" get the same 400 reply.
            if (!multipartFields(r, fields) || fields.get("content", "").empty()) {
                JObject o = newObject();
                o->set("code", "1");
                o->set("desc", "content missing");
                return s.reply(o, 400);
            }
            s.social.addFeedback(fields.get("content"));
            JObject o = newObject();
            o->set("code", "0");
            o->set("desc", "success");
            return s.reply(o);
        }
        return Reply::error(404, "no route");
    });

    s.router.add("GET", "/api/hotSearch", [&s](const Request &) {
        JArray list = newArray();
        const JArray words = s.data.side->getArray("hotWords");
        for (unsigned i = 0; i < words->size(); ++i) {
            JObject o = newObject();
            o->set("name", words->getElement<std::string>(i));
            list->add(o);
        }
        JObject o = newObject();
        // Here the code is the number 200, not a string as in the feedback and comment replies.
        o->set("code", 200);
        o->set("data", list);
        return s.reply(o);
    });

    // Signed suggestions: MD5 of "api_sign&" api_sign "&app_key&" key "&q&" q "&" secret,
    // q as sent (still encoded).
    s.router.add("GET", "/service/orva_suggest.php", [&s](const Request &r) {
        const std::string key = s.data.deploymentValue("suggest_app_key");
        // The hash takes the raw parameters, while the matching below uses the decoded q. A client
        // that sends "a%20b" signs those five characters; hashing the decoded "a b" would give
        // another digest.
        const std::string expected = crypto::md5Hex("api_sign&" + r.rawParam("api_sign") + "&app_key&" + key + "&q&"
                                                    + r.rawParam("q") + "&" + s.data.deploymentValue("suggest_secret"));
        // Both the app key and the signature have to match. With laxSignatures a mismatch still
        // gets its suggestions, and only the verdict tells the difference.
        const bool ok = r.param("app_key") == key && r.param("signature") == expected;
        if (!ok && !s.options.laxSignatures) {
            Reply refused = Reply::error(403, "signature");
            refused.verdict = "signature mismatch";
            return refused;
        }
        const std::string q = r.param("q");
        JArray list = newArray();
        std::vector<std::string> seen;
        // Takes a title when it begins with q, byte for byte and case-sensitive, and was not
        // offered before. An empty q matches nothing, so the reply is then an empty list. The
        // order of the loops below decides the order of the suggestions: hot words, videos, sets,
        // channels.
        auto offer = [&](const std::string &text) {
            if (!q.empty() && startsWith(text, q) && std::find(seen.begin(), seen.end(), text) == seen.end()) {
                seen.push_back(text);
                JObject o = newObject();
                o->set("name", text);
                list->add(o);
            }
        };
        const JArray words = s.data.side->getArray("hotWords");
        for (unsigned i = 0; i < words->size(); ++i)
            offer(words->getElement<std::string>(i));
        for (const Video &v : s.data.videos)
            offer(v.title);
        for (const VideoSet &set : s.data.sets)
            offer(set.title);
        for (const Channel &c : s.data.channels)
            offer(c.title);
        Reply reply = s.reply(list);
        reply.verdict = ok ? "signature ok" : "signature mismatch (lax)";
        return reply;
    });

    // Live comments: the list, or the replies of one comment when "replyid" is given.
    s.router.add("GET", "/comment/list", [&s](const Request &r) {
        const std::string item = r.param("itemid");
        if (item.empty())
            return Reply::error(400, "itemid missing");
        // This is a copy, so the reply is built without holding the social lock and later posts do
        // not disturb it.
        const auto comments = s.social.comments(item, s.clock.nowSeconds());
        auto replyJson = [](const std::pair<std::string, std::string> &reply) {
            JObject o = newObject();
            o->set("author", reply.first);
            o->set("message", reply.second);
            return o;
        };
        // An id that matches no comment gives an empty "reply" list, not an error.
        if (r.hasParam("replyid")) {
            JArray replies = newArray();
            for (const auto &c : comments)
                if (c.tid == r.param("replyid"))
                    for (const auto &reply : c.replies)
                        replies->add(replyJson(reply));
            JObject data = newObject();
            data->set("reply", replies);
            JObject o = newObject();
            o->set("data", data);
            return s.reply(o);
        }
        int page = 1, perPage = 20;
        try {
            // stoi throws on text that is not a number, and the values reached so far are kept:
            // page "2" with prepage "x" gives page 2 of 20, but page "x" skips the prepage line
            // too and leaves 1 and 20. Page sizes are held between 1 and 100.
            page = std::max(1, std::stoi(r.param("page", "1")));
            perPage = std::max(1, std::min(100, std::stoi(r.param("prepage", "20"))));
        } catch (const std::exception &) {
        }
        JArray content = newArray();
        JObject replies = newObject();
        // Page 2 with 20 per page covers indexes 20 to 39; with 25 comments it yields the last
        // five. A page beyond the end yields an empty list.
        for (size_t i = static_cast<size_t>((page - 1) * perPage); i < comments.size() && i < static_cast<size_t>(page * perPage); ++i) {
            const auto &c = comments[i];
            JObject o = newObject();
            o->set("pid", c.pid);
            o->set("tid", c.tid);
            o->set("message", c.message);
            o->set("author", c.author);
            // The picture follows from the position in the full list, not from the author: index 0
            // gives 1.png, index 3 gives 4.png and index 4 gives 1.png again.
            o->set("avatar", "${ORIGIN}/img/avatar/" + std::to_string(i % 4 + 1) + ".png");
            o->set("agree", c.agree);
            o->set("dateline", c.dateline);
            content->add(o);
            // Replies travel beside the comments, keyed by tid. Comments without replies get no
            // key, and those on other pages are left out.
            if (!c.replies.empty()) {
                JArray list = newArray();
                for (const auto &reply : c.replies)
                    list->add(replyJson(reply));
                replies->set(c.tid, list);
            }
        }
        JObject data = newObject();
        data->set("content", content);
        data->set("reply", replies);
        JObject o = newObject();
        o->set("data", data);
        return s.reply(o);
    });

    s.router.add("POST", "/comment/post", [&s](const Request &r) {
        const std::string item = r.field("itemid");
        const std::string message = r.field("message");
        if (item.empty() || message.empty())
            return s.reply(codeReply("1"), 400);
        // A "tid" turns the post into a reply to that comment. Only its author and message are
        // stored, and an unknown tid is answered with 404.
        if (!r.field("tid").empty()) {
            const bool ok = s.social.addReply(item, r.field("tid"), r.field("author"), message, s.clock.nowSeconds());
            return s.reply(codeReply(ok ? "0" : "1"), ok ? 200 : 404);
        }
        // Only these three fields come from the request; addComment fills in the ids and the time,
        // and the agree count starts at 0.
        SocialState::Comment c;
        c.author = r.field("author");
        c.authorId = r.field("authorid");
        c.message = message;
        s.social.addComment(item, c, s.clock.nowSeconds());
        return s.reply(codeReply("0"));
    });

    // Each call adds one, with no record of who agreed. An unknown pid is told by code "1" alone,
    // as the status does not change.
    s.router.add("GET", "/comment/agree", [&s](const Request &r) {
        const bool ok = s.social.agree(r.param("itemid"), r.param("pid"), s.clock.nowSeconds());
        return s.reply(codeReply(ok ? "0" : "1"));
    });
}

} // namespace devservice
