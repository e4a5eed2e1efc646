#pragma once

#include "tools/devservice/datastore.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace devservice {

// The login codes of a run (picture codes, puzzles, SMS codes, QR codes) and the accounts it
// changed or added. Passwords given at run time are kept only as salted digests.
class AccountState
{
public:
    static constexpr int64_t kCodeLifeMs = 5 * 60 * 1000;
    static constexpr int kPuzzleTolerance = 5;

    struct Account
    {
        std::string id, name, nickname, mobile, email, face;
        bool fromData = false;
    };
    struct Puzzle
    {
        int holeX = 0;
        std::string secretKey;
    };
    enum class QrStatus { Waiting, Confirmed, Expired };

    explicit AccountState(const DataStore &data) : m_data(data) {}
    void reset();

    // By user name, mobile or e-mail; nullopt when unknown.
    std::optional<Account> find(const std::string &account) const;
    std::optional<Account> byId(const std::string &id) const;
    bool passwordMatches(const std::string &userId, const std::string &password) const;
    void setPassword(const std::string &userId, const std::string &password);
    void setNickname(const std::string &userId, const std::string &nickname);
    void setFace(const std::string &userId, const std::string &face);
    // A new account named by its mobile or e-mail; nullopt when one holds either already.
    std::optional<Account> add(const std::string &mobile, const std::string &email, const std::string &password);

    // Captcha pass codes: a picture code issued under a key, or a puzzle's pass code; each once.
    void issuePictureCode(const std::string &key, const std::string &code);
    std::string pictureCode(const std::string &key) const;
    bool takeCaptcha(const std::string &code);

    std::string addPuzzle(const Puzzle &puzzle); // the token
    // The puzzle of a token, taken so that a token is checked once.
    std::optional<Puzzle> takePuzzle(const std::string &token);
    // The hole of an outstanding puzzle, leaving it outstanding; nullopt when unknown or checked.
    std::optional<int> puzzleHole(const std::string &token) const;
    std::string issuePassCode();

    std::string issueSms(const std::string &mobile, int64_t nowMs);
    std::string lastSms(const std::string &mobile) const;
    bool takeSms(const std::string &mobile, const std::string &code, int64_t nowMs);

    std::string issueQr(int64_t nowMs);
    bool confirmQr(const std::string &code, const std::string &userId);
    // One poll: autoAt > 0 confirms for autoUser at that poll. On Confirmed the code is used up.
    QrStatus pollQr(const std::string &code, int64_t nowMs, int autoAt, const std::string &autoUser,
                    std::string &userId);

private:
    Account fromUser(const User &user) const;
    std::optional<Account> findLocked(const std::string &account) const;
    static std::string digest(const std::string &salt, const std::string &password);

    struct Sms { std::string code; int64_t issuedMs = 0; };
    struct Qr { int64_t issuedMs = 0; int polls = 0; std::string userId; };

    const DataStore &m_data;
    mutable std::mutex m_mutex;
    std::map<std::string, Account> m_changed; // by id: data users as changed, and new accounts
    std::map<std::string, std::pair<std::string, std::string>> m_passwords; // id -> salt, digest
    std::map<std::string, std::string> m_pictureCodes; // request key -> code
    std::multiset<std::string> m_outstandingCaptchas;
    std::map<std::string, Puzzle> m_puzzles;
    std::map<std::string, Sms> m_sms;
    std::map<std::string, Qr> m_qr;
    int m_nextId = 0;
};

} // namespace devservice
