#pragma once

#include "tools/devservice/datastore.h"

#include "tools/devservice/jsonutil.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace devservice {

// Memberships, membership tokens, card redemptions, orders and play tokens of a run.
class MemberState
{
public:
    static constexpr int64_t kDayMs = 24LL * 3600 * 1000;
    static constexpr int64_t kPlayTokenLifeMs = 10 * 60 * 1000;

    struct Record
    {
        Membership plan;
        int64_t expiresMs = 0; // 0: never a member
    };
    enum class OrderStatus { NotPaid, Paid, Unknown };

    // autoPaySeconds > 0 pays an order that long after it was made, on the emulator clock.
    MemberState(const DataStore &data, int autoPaySeconds) : m_data(data), m_autoPayMs(autoPaySeconds * 1000LL) {}
    // Memberships of the data files start at nowMs.
    void reset(int64_t nowMs);

    std::string token(const std::string &userId); // the same until reset
    bool tokenIsFor(const std::string &token, const std::string &userId) const;

    Record record(const std::string &userId) const;
    bool isMember(const std::string &userId, int64_t nowMs) const;
    // True once per card, when number and password match.
    bool redeem(const std::string &userId, const std::string &cardNo, const std::string &cardPassword, int64_t nowMs);

    std::string order(const std::string &userId, int64_t nowMs);
    bool pay(const std::string &orderId, int64_t nowMs);
    OrderStatus orderStatus(const std::string &orderId, int64_t nowMs);

    std::string playToken(const std::string &videoId, int64_t nowMs);
    bool playTokenValid(const std::string &token, const std::string &videoId, int64_t nowMs) const;

    // What an earlier run left (memberships, used cards, membership tokens), and who hears of
    // every later change of them; orders and play tokens live for one run only.
    using Changed = std::function<void(const JObject &)>;
    void restore(const JObject &saved);
    void setChanged(Changed changed);

private:
    void extendLocked(const std::string &userId, int days, int64_t nowMs);
    bool payLocked(const std::string &orderId, int64_t nowMs);
    void changedLocked() const;

    struct Order { std::string userId; int64_t madeMs = 0; bool paid = false; };
    struct PlayToken { std::string videoId; int64_t expiresMs = 0; };

    const DataStore &m_data;
    const int64_t m_autoPayMs;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_tokens; // user id -> token
    std::map<std::string, Record> m_records;
    std::set<std::string> m_usedCards;
    std::map<std::string, Order> m_orders;
    std::map<std::string, PlayToken> m_playTokens;
    Changed m_changed;
};

} // namespace devservice
