#pragma once

#include "tools/devservice/router.h"

#include <Poco/Dynamic/Var.h>

#include <optional>
#include <string>

namespace devservice {

class Service;

// What the account and membership routes share: the reply form, login cookies and the checks.
namespace account {

Reply reply(const Service &s, const std::string &code, const std::string &message, const Poco::Dynamic::Var &data);
Reply reply(const Service &s, const std::string &code, const std::string &message);
// Host-only cookie line; "Secure" only on the TLS port.
std::string cookieLine(const std::string &name, const std::string &value, bool secure);
// Opens a session for the user and sets both login cookies.
void logIn(Service &s, const Request &request, Reply &reply, const std::string &userId);
// A form field, else a query parameter.
std::string value(const Request &request, const std::string &name);
// A form field that carries Base64: percent-decoded with "+" kept, which a form decoder would
// turn into a blank.
std::string binaryField(const Request &request, const std::string &name);
// Percent-decoded ("+" kept), Base64-decoded and decrypted with the private key; nullopt when
// any step fails. The text lives only in the caller's memory.
std::optional<std::string> password(const Service &s, const Request &request, const std::string &name);
// Appends a check's verdict; true when the request may go on (it passed or checks are lax).
bool check(const Service &s, bool passed, const std::string &name, std::string &verdict);

} // namespace account

} // namespace devservice
