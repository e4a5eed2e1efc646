#pragma once

#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <QString>
#include <string>

// The local user record "userdata.txt" of the user-data folder: Base64 of one compact JSON
// object. It never holds a password; the login cookie is kept only for automatic login.
// Written only on the user-center worker.
struct ORVABUSINESSDATA_EXPORT UserRecord
{
    std::string userId;
    bool currentStatus = false;
    std::string username;
    std::string nickName;
    std::string userImage;
    std::string cookie;
    bool bAuth = false;
    std::string userType;
    bool remberuser = false;
    bool autologin = false;

    static QString path();

    // False when there is no record or it is unreadable (logged without its content). A
    // record still holding a password from an older version is rewritten without it.
    static bool read(UserRecord &record);
    // Replaces the record whole, owner-only.
    bool write() const;

    std::string toJsonText() const;
};
