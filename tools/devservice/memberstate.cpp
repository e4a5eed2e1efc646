#include "tools/devservice/memberstate.h"

#include "tools/devservice/crypto.h"

#include <Poco/String.h>

namespace devservice {

void MemberState::reset(int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tokens.clear();
    m_records.clear();
    m_usedCards.clear();
    m_orders.clear();
    m_playTokens.clear();
    for (const User &u : m_data.users)
        if (u.membership)
            m_records[u.id] = Record{*u.membership, nowMs + u.membership->days * kDayMs};
    changedLocked();
}

std::string MemberState::token(const std::string &userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string &t = m_tokens[userId];
    if (t.empty()) {
        t = crypto::randomHex(16);
        changedLocked();
    }
    return t;
}

bool MemberState::tokenIsFor(const std::string &token, const std::string &userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_tokens.find(userId);
    return !token.empty() && it != m_tokens.end() && it->second == token;
}

MemberState::Record MemberState::record(const std::string &userId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_records.find(userId);
    return it == m_records.end() ? Record{} : it->second;
}

bool MemberState::isMember(const std::string &userId, int64_t nowMs) const
{
    return record(userId).expiresMs > nowMs;
}

void MemberState::extendLocked(const std::string &userId, int days, int64_t nowMs)
{
    Record &r = m_records[userId];
    r.expiresMs = std::max(r.expiresMs, nowMs) + days * kDayMs;
    r.plan.orderStatus = 2;
}

bool MemberState::redeem(const std::string &userId, const std::string &cardNo, const std::string &cardPassword,
                         int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const DataStore::Card &card : m_data.cards) {
        if (card.no != cardNo || card.password != cardPassword || m_usedCards.count(card.no))
            continue;
        m_usedCards.insert(card.no);
        extendLocked(userId, card.days, nowMs);
        changedLocked();
        return true;
    }
    return false;
}

std::string MemberState::order(const std::string &userId, int64_t nowMs)
{
    const std::string id = "O" + Poco::toUpper(crypto::randomHex(8));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_orders[id] = Order{userId, nowMs, false};
    return id;
}

bool MemberState::payLocked(const std::string &orderId, int64_t nowMs)
{
    auto it = m_orders.find(orderId);
    if (it == m_orders.end())
        return false;
    if (!it->second.paid) {
        it->second.paid = true;
        extendLocked(it->second.userId, m_data.planDays, nowMs);
        changedLocked();
    }
    return true;
}

bool MemberState::pay(const std::string &orderId, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return payLocked(orderId, nowMs);
}

MemberState::OrderStatus MemberState::orderStatus(const std::string &orderId, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_orders.find(orderId);
    if (it == m_orders.end())
        return OrderStatus::Unknown;
    if (!it->second.paid && m_autoPayMs > 0 && nowMs - it->second.madeMs >= m_autoPayMs)
        payLocked(orderId, nowMs);
    return it->second.paid ? OrderStatus::Paid : OrderStatus::NotPaid;
}

std::string MemberState::playToken(const std::string &videoId, int64_t nowMs)
{
    const std::string token = crypto::randomHex(16);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_playTokens[token] = PlayToken{videoId, nowMs + kPlayTokenLifeMs};
    return token;
}

bool MemberState::playTokenValid(const std::string &token, const std::string &videoId, int64_t nowMs) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_playTokens.find(token);
    return it != m_playTokens.end() && it->second.videoId == videoId && nowMs < it->second.expiresMs;
}

void MemberState::restore(const JObject &saved)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const JObject records = saved->getObject("records")) {
        for (const auto &entry : *records) {
            const JObject r = records->getObject(entry.first);
            if (!r)
                continue;
            Record &record = m_records[entry.first];
            record.expiresMs = r->optValue<int64_t>("expiresMs", 0);
            record.plan.type = r->optValue<int>("type", record.plan.type);
            record.plan.orderStatus = r->optValue<int>("orderStatus", record.plan.orderStatus);
            record.plan.days = r->optValue<int>("days", record.plan.days);
            record.plan.payCardRuleId = r->optValue<int>("payCardRuleId", record.plan.payCardRuleId);
            record.plan.isAutoPay = r->optValue<bool>("isAutoPay", record.plan.isAutoPay);
        }
    }
    if (const JArray cards = saved->getArray("usedCards"))
        for (unsigned i = 0; i < cards->size(); ++i)
            m_usedCards.insert(cards->getElement<std::string>(i));
    if (const JObject tokens = saved->getObject("tokens"))
        for (const auto &entry : *tokens)
            if (entry.second.isString())
                m_tokens[entry.first] = entry.second.toString();
}

void MemberState::setChanged(Changed changed)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed = std::move(changed);
}

void MemberState::changedLocked() const
{
    if (!m_changed)
        return;
    JObject records = newObject();
    for (const auto &entry : m_records) {
        JObject r = newObject();
        r->set("expiresMs", entry.second.expiresMs);
        r->set("type", entry.second.plan.type);
        r->set("orderStatus", entry.second.plan.orderStatus);
        r->set("days", entry.second.plan.days);
        r->set("payCardRuleId", entry.second.plan.payCardRuleId);
        r->set("isAutoPay", entry.second.plan.isAutoPay);
        records->set(entry.first, r);
    }
    JArray cards = newArray();
    for (const std::string &card : m_usedCards)
        cards->add(card);
    JObject tokens = newObject();
    for (const auto &entry : m_tokens)
        tokens->set(entry.first, entry.second);
    JObject all = newObject();
    all->set("records", records);
    all->set("usedCards", cards);
    all->set("tokens", tokens);
    m_changed(all);
}

} // namespace devservice
