#pragma once

#include <memory>
#include <string>

namespace mediadatatest {

// Puts a known account on the play road for one test and takes it away again. Its own file: the
// account's headers and the player's record each declare a MediaVideoType of their own.
class MediaDataAccount
{
public:
    MediaDataAccount();
    ~MediaDataAccount();
    MediaDataAccount(const MediaDataAccount &) = delete;
    MediaDataAccount &operator=(const MediaDataAccount &) = delete;

    void logIn(const std::string &userId, const std::string &userName);
    void logOut();

private:
    struct Double;
    std::unique_ptr<Double> m_double;
};

} // namespace mediadatatest
