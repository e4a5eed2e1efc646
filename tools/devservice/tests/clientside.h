#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devtest {

// What the client computes for account requests, written here with OpenSSL from the formulas
// of the service's forms, not with the emulator's own code.
namespace client {

// Percent-encoding of a form value: letters, digits and "-_.~" stay.
std::string encode(const std::string &text);
// RSA PKCS#1 v1.5 under the key body (Base64 DER, no PEM lines), Base64, percent-encoded.
std::string rsaField(const std::string &publicKeyBody, const std::string &plain);
// AES-128-ECB with PKCS#7 under the key, Base64, percent-encoded.
std::string aesField(const std::string &key, const std::string &plain);
std::string sha512Upper(const std::string &text);
// "k=v&…" in the given order, each value percent-encoded unless it is marked as encoded already.
std::string form(const std::vector<std::pair<std::string, std::string>> &items);
// The form with "&sign=" and the upper-case SHA-512 of the form before it.
std::string signedForm(const std::vector<std::pair<std::string, std::string>> &items);
// Marks a value that is already percent-encoded.
inline std::string encoded(const std::string &value) { return "\x01" + value; }

} // namespace client

} // namespace devtest
