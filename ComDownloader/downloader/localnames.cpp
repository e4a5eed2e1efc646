/*
 * Turns a task's addresses into distinct names for its folder. pieceNames passes each address
 * through pieceName, which cleans the last path segment, and uses withSuffix until the result
 * clashes with no name given before.
 */
#include "ComDownloader/downloader/localnames.h"

#include "ComDownloader/downloader/taskfiles.h"

#include <set>

namespace localnames {

namespace {

std::string lastSegment(const std::string &address)
{
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::string::size_type scheme = path.find("://");
    if (scheme != std::string::npos) {
        // An address of the host alone has no file name.
        const std::string::size_type slash = path.find('/', scheme + 3);
        path = slash == std::string::npos ? std::string() : path.substr(slash);
    }
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
        || c == '_' || c == '-';
}

std::string withSuffix(const std::string &name, const std::string &suffix)
{
    // A leading dot starts no extension: ".ts" with "-3" becomes ".ts-3", while "a.ts" becomes
    // "a-3.ts".
    std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0)
        dot = name.size();
    std::string stem = name.substr(0, dot);
    const std::string extension = name.substr(dot);
    // Only the stem gives way: a 128-byte name ending in ".ts" keeps 122 of its 125 stem bytes
    // when "-12" is added.
    if (stem.size() + suffix.size() + extension.size() > kMaxName)
        stem.resize(kMaxName > suffix.size() + extension.size()
                        ? kMaxName - suffix.size() - extension.size() : 0);
    return stem + suffix + extension;
}

} // namespace

bool isUsableId(const std::string &id)
{
    if (!taskfiles::isPlainName(id))
        return false;
    // Unsigned, so that bytes from 0x80 up, as in UTF-8 ids, do not compare as negative and fail.
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

std::string pieceName(const std::string &address, size_t index, const std::string &encryptType,
                      const std::string &contentId)
{
    std::string name = lastSegment(address);
    const std::string::size_type ts = name.find(".ts");
    // Whatever follows the first ".ts" is dropped: "a.ts.bak" with content id 7 becomes
    // "a_type-2_cid-7.ts". Done before the byte check, which thus covers the content id too.
    if (name.size() >= 3 && ts != std::string::npos && encryptType == "2")
        name = name.substr(0, ts) + "_type-" + encryptType + "_cid-" + contentId + ".ts";
    for (char &c : name) {
        if (!isNameByte(static_cast<unsigned char>(c)))
            c = '_';
    }
    if (name.size() > kMaxName)
        name.resize(kMaxName);
    if (name.empty() || name == "." || name == "..")
        name = "file-" + std::to_string(index);
    return name;
}

std::vector<std::string> pieceNames(const std::vector<std::string> &addresses,
                                    const std::string &encryptType, const std::string &contentId)
{
    // Seeded with the meta name, so no piece can overwrite the task's record.
    std::set<std::string> given{taskfiles::META};
    std::vector<std::string> names;
    names.reserve(addresses.size());
    for (size_t i = 0; i < addresses.size(); ++i) {
        std::string name = pieceName(addresses[i], i, encryptType, contentId);
        // Each attempt starts from this name, so suffixes do not pile up: "a.ts" at index 2 tries
        // "a-2.ts", then "a-2-1.ts".
        const std::string plain = name;
        for (int attempt = 0; given.count(name); ++attempt) {
            std::string suffix = "-" + std::to_string(i);
            if (attempt > 0)
                suffix += "-" + std::to_string(attempt);
            name = withSuffix(plain, suffix);
        }
        given.insert(name);
        names.push_back(name);
    }
    return names;
}

} // namespace localnames
