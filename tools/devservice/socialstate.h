#pragma once

#include "tools/devservice/datastore.h"

#include <map>
#include <mutex>
#include <set>

namespace devservice {

// Live comments, likes, media-account follows and feedback posts.
class SocialState
{
public:
    explicit SocialState(const DataStore &data) : m_data(data) {}

    struct Comment
    {
        std::string pid, tid, author, authorId, message;
        int agree = 0;
        int64_t dateline = 0;
        std::vector<std::pair<std::string, std::string>> replies; // author, message
    };

    // The item's comments, seeded on the first request of any item id.
    std::vector<Comment> comments(const std::string &itemId, int64_t now);
    void addComment(const std::string &itemId, const Comment &comment, int64_t now);
    bool addReply(const std::string &itemId, const std::string &tid, const std::string &author,
                  const std::string &message, int64_t now);
    bool agree(const std::string &itemId, const std::string &pid, int64_t now);

    // Like count and whether the user liked the video.
    std::pair<int, bool> likes(const std::string &guid, const std::string &userId) const;
    void setLike(const std::string &guid, const std::string &userId, bool liked);

    bool follows(const std::string &userId, const std::string &mid) const;
    int followers(const std::string &mid, int base) const;
    void setFollow(const std::string &userId, const std::string &mid, bool on);

    void addFeedback(const std::string &content);
    size_t feedbackCount() const;

    void reset();

private:
    std::vector<Comment> &seeded(const std::string &itemId, int64_t now);

    const DataStore &m_data;
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Comment>> m_comments;
    int m_nextComment = 0;
    std::map<std::string, std::set<std::string>> m_likes;   // guid -> user ids ("" logged out)
    std::map<std::string, std::set<std::string>> m_follows; // user id -> media ids
    std::vector<std::string> m_feedback;
};

} // namespace devservice
