#pragma once

#include <string>

// The account's id and login name, read together under the account's lock so that both belong to
// the same login. A file of its own: the account's headers and the player's record each declare a
// MediaVideoType of their own.
struct PlayAccountNames
{
    std::string userId;
    std::string userName;

    static PlayAccountNames current();
};
