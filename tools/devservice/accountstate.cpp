#include "tools/devservice/accountstate.h"

#include "tools/devservice/crypto.h"

#include <Poco/String.h>

namespace devservice {

void AccountState::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_changed.clear();
    m_passwords.clear();
    m_pictureCodes.clear();
    m_outstandingCaptchas.clear();
    m_puzzles.clear();
    m_sms.clear();
    m_qr.clear();
    m_nextId = 0;
    for (const User &u : m_data.users)
        m_nextId = std::max(m_nextId, std::atoi(u.id.c_str()));
}

AccountState::Account AccountState::fromUser(const User &user) const
{
    auto changed = m_changed.find(user.id);
    if (changed != m_changed.end())
        return changed->second;
    return Account{user.id, user.name, user.nickname, user.mobile, user.email, "/img/face/" + user.id + ".png", true};
}

std::optional<AccountState::Account> AccountState::findLocked(const std::string &account) const
{
    if (account.empty())
        return std::nullopt;
    for (const User &u : m_data.users)
        if (u.name == account || u.mobile == account || Poco::icompare(u.email, account) == 0)
            return fromUser(u);
    for (const auto &item : m_changed)
        if (!item.second.fromData
            && (item.second.mobile == account || (!item.second.email.empty() && Poco::icompare(item.second.email, account) == 0)))
            return item.second;
    return std::nullopt;
}

std::optional<AccountState::Account> AccountState::find(const std::string &account) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findLocked(account);
}

std::optional<AccountState::Account> AccountState::byId(const std::string &id) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const User *u = m_data.userById(id))
        return fromUser(*u);
    auto it = m_changed.find(id);
    return it == m_changed.end() ? std::nullopt : std::optional<Account>(it->second);
}

std::string AccountState::digest(const std::string &salt, const std::string &password)
{
    return crypto::sha256Hex(salt + ":" + password);
}

bool AccountState::passwordMatches(const std::string &userId, const std::string &password) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_passwords.find(userId);
    if (it != m_passwords.end())
        return digest(it->second.first, password) == it->second.second;
    const User *u = m_data.userById(userId);
    return u && u->password == password;
}

void AccountState::setPassword(const std::string &userId, const std::string &password)
{
    const std::string salt = crypto::randomHex(8);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_passwords[userId] = {salt, digest(salt, password)};
}

void AccountState::setNickname(const std::string &userId, const std::string &nickname)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const User *u = m_data.userById(userId); u && !m_changed.count(userId))
        m_changed[userId] = fromUser(*u);
    auto it = m_changed.find(userId);
    if (it != m_changed.end())
        it->second.nickname = nickname;
}

void AccountState::setFace(const std::string &userId, const std::string &face)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (const User *u = m_data.userById(userId); u && !m_changed.count(userId))
        m_changed[userId] = fromUser(*u);
    auto it = m_changed.find(userId);
    if (it != m_changed.end())
        it->second.face = face;
}

std::optional<AccountState::Account> AccountState::add(const std::string &mobile, const std::string &email,
                                                       const std::string &password)
{
    Account account;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (findLocked(mobile.empty() ? email : mobile))
            return std::nullopt;
        account.id = std::to_string(++m_nextId);
        account.name = mobile.empty() ? email : mobile;
        account.nickname = account.name;
        account.mobile = mobile;
        account.email = email;
        account.face = "/img/face/" + m_data.users.front().id + ".png";
        m_changed[account.id] = account;
    }
    setPassword(account.id, password);
    return account;
}

void AccountState::issuePictureCode(const std::string &key, const std::string &code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pictureCodes[key] = code;
    m_outstandingCaptchas.insert(Poco::toUpper(code));
}

std::string AccountState::pictureCode(const std::string &key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_pictureCodes.find(key);
    return it == m_pictureCodes.end() ? std::string() : it->second;
}

bool AccountState::takeCaptcha(const std::string &code)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_outstandingCaptchas.find(Poco::toUpper(code));
    if (it == m_outstandingCaptchas.end())
        return false;
    m_outstandingCaptchas.erase(it);
    return true;
}

std::string AccountState::addPuzzle(const Puzzle &puzzle)
{
    const std::string token = crypto::randomHex(16);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_puzzles[token] = puzzle;
    return token;
}

std::optional<AccountState::Puzzle> AccountState::takePuzzle(const std::string &token)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_puzzles.find(token);
    if (it == m_puzzles.end())
        return std::nullopt;
    Puzzle p = it->second;
    m_puzzles.erase(it);
    return p;
}

std::optional<int> AccountState::puzzleHole(const std::string &token) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_puzzles.find(token);
    if (it == m_puzzles.end())
        return std::nullopt;
    return it->second.holeX;
}

std::string AccountState::issuePassCode()
{
    const std::string code = Poco::toUpper(crypto::randomHex(8));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outstandingCaptchas.insert(code);
    return code;
}

std::string AccountState::issueSms(const std::string &mobile, int64_t nowMs)
{
    std::string code;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const User &u : m_data.users)
            if (u.mobile == mobile)
                code = m_data.smsCode;
    }
    if (code.empty()) {
        const std::string hex = crypto::randomHex(6);
        for (size_t i = 0; i < 6; ++i)
            code += static_cast<char>('0' + std::stoi(hex.substr(2 * i, 2), nullptr, 16) % 10);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_sms[mobile] = Sms{code, nowMs};
    return code;
}

std::string AccountState::lastSms(const std::string &mobile) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sms.find(mobile);
    return it == m_sms.end() ? std::string() : it->second.code;
}

bool AccountState::takeSms(const std::string &mobile, const std::string &code, int64_t nowMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sms.find(mobile);
    if (it == m_sms.end() || code.empty() || it->second.code != code)
        return false;
    const bool fresh = nowMs - it->second.issuedMs <= kCodeLifeMs && nowMs >= it->second.issuedMs;
    m_sms.erase(it);
    return fresh;
}

std::string AccountState::issueQr(int64_t nowMs)
{
    const std::string code = crypto::randomHex(16);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_qr[code] = Qr{nowMs, 0, {}};
    return code;
}

bool AccountState::confirmQr(const std::string &code, const std::string &userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_qr.find(code);
    if (it == m_qr.end())
        return false;
    it->second.userId = userId;
    return true;
}

AccountState::QrStatus AccountState::pollQr(const std::string &code, int64_t nowMs, int autoAt,
                                            const std::string &autoUser, std::string &userId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_qr.find(code);
    if (it == m_qr.end() || nowMs - it->second.issuedMs > kCodeLifeMs)
        return QrStatus::Expired;
    ++it->second.polls;
    if (it->second.userId.empty() && autoAt > 0 && it->second.polls >= autoAt)
        it->second.userId = autoUser;
    if (it->second.userId.empty())
        return QrStatus::Waiting;
    userId = it->second.userId;
    m_qr.erase(it);
    return QrStatus::Confirmed;
}

} // namespace devservice
