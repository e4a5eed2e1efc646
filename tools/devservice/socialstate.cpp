/*
 * Keeps comments, likes, follows and feedback in memory behind one mutex. Every comment call goes
 * through seeded(), so a post, reply or agree fills an untouched item just as a listing does.
 * Likes and follows are sets, so repeating one changes nothing. Times come from the caller, and
 * after a reset the next comment call seeds its item again.
 */
#include "tools/devservice/socialstate.h"

namespace devservice {

namespace {

// Every video starts with a few likes from other viewers, so counts are never all zero.
constexpr int kBaseLikes = 3;

} // namespace

// The caller must hold m_mutex and keep it while using the result, which refers into m_comments.
std::vector<SocialState::Comment> &SocialState::seeded(const std::string &itemId, int64_t now)
{
    auto it = m_comments.find(itemId);
    if (it != m_comments.end())
        return it->second;
    std::vector<Comment> &list = m_comments[itemId];
    const JArray seeds = m_data.side->getArray("comments");
    const JObject reply = m_data.side->getObject("reply");
    for (unsigned i = 0; i < seeds->size(); ++i) {
        const JObject seed = seeds->getObject(i);
        Comment c;
        // One counter serves all items, so ids are unique across them: with three seeds the first
        // item gets 1 to 3 and the next 4 to 6.
        c.pid = c.tid = std::to_string(++m_nextComment);
        c.author = seed->getValue<std::string>("author");
        c.authorId = "2000" + std::to_string(i + 1);
        c.message = seed->getValue<std::string>("message");
        // Seeds lie ten minutes apart, oldest first: three of them are dated 1800, 1200 and 600
        // seconds before now.
        c.dateline = now - 600 * static_cast<int64_t>(seeds->size() - i);
        if (i == 0)
            c.replies.emplace_back(reply->getValue<std::string>("author"), reply->getValue<std::string>("message"));
        list.push_back(c);
    }
    return list;
}

std::vector<SocialState::Comment> SocialState::comments(const std::string &itemId, int64_t now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return seeded(itemId, now);
}

void SocialState::addComment(const std::string &itemId, const Comment &comment, int64_t now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<Comment> &list = seeded(itemId, now);
    Comment c = comment;
    c.pid = c.tid = std::to_string(++m_nextComment);
    c.dateline = now;
    // New comments go to the front, so they show up on the first page. The ids and time set above
    // replace whatever the caller passed.
    list.insert(list.begin(), c);
}

bool SocialState::addReply(const std::string &itemId, const std::string &tid, const std::string &author,
                           const std::string &message, int64_t now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Comment &c : seeded(itemId, now))
        if (c.tid == tid) {
            c.replies.emplace_back(author, message);
            return true;
        }
    return false;
}

bool SocialState::agree(const std::string &itemId, const std::string &pid, int64_t now)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Comment &c : seeded(itemId, now))
        if (c.pid == pid) {
            ++c.agree;
            return true;
        }
    return false;
}

std::pair<int, bool> SocialState::likes(const std::string &guid, const std::string &userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_likes.find(guid);
    // A lookup with find() adds no entry for videos nobody liked. Two users' likes give 3 + 2 = 5.
    if (it == m_likes.end())
        return {kBaseLikes, false};
    return {kBaseLikes + static_cast<int>(it->second.size()), it->second.count(userId) > 0};
}

void SocialState::setLike(const std::string &guid, const std::string &userId, bool liked)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Taking back a like that was never given is harmless: it may leave an empty set, which counts
    // the same as none.
    if (liked)
        m_likes[guid].insert(userId);
    else
        m_likes[guid].erase(userId);
}

bool SocialState::follows(const std::string &userId, const std::string &mid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_follows.find(userId);
    return it != m_follows.end() && it->second.count(mid);
}

int SocialState::followers(const std::string &mid, int base) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = base;
    // Follows are stored by user, so counting goes through all users, each adding 0 or 1 to the
    // base.
    for (const auto &user : m_follows)
        n += static_cast<int>(user.second.count(mid));
    return n;
}

void SocialState::setFollow(const std::string &userId, const std::string &mid, bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (on)
        m_follows[userId].insert(mid);
    else
        m_follows[userId].erase(mid);
}

void SocialState::addFeedback(const std::string &content)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_feedback.push_back(content);
}

size_t SocialState::feedbackCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_feedback.size();
}

void SocialState::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_comments.clear();
    // Ids can start over only because the comments that used them are cleared under the same lock.
    m_nextComment = 0;
    m_likes.clear();
    m_follows.clear();
    m_feedback.clear();
}

} // namespace devservice
