/*
 * Registers a fake account through setPlayAccount for as long as the object lives; logIn and
 * logOut change that same fake in place.
 */
#include "OrvaMain/tests/mediadataaccount.h"

#include "OrvaBusinessData/tests/fakeaccount.h"

namespace mediadatatest {

struct MediaDataAccount::Double : recordtest::FakeAccount
{
};

MediaDataAccount::MediaDataAccount() : m_double(std::make_unique<Double>())
{
    setPlayAccount(m_double.get());
}

MediaDataAccount::~MediaDataAccount()
{
    // Must come before m_double is destroyed, since the registered pointer does not own it.
    setPlayAccount(nullptr);
}

void MediaDataAccount::logIn(const std::string &userId, const std::string &userName)
{
    m_double->logged = true;
    m_double->userId = userId;
    m_double->userName = userName;
}

void MediaDataAccount::logOut()
{
    m_double->logged = false;
}

} // namespace mediadatatest
