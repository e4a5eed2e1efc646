/*
 * Recovers rows from a SQLite file by decoding its bytes directly, without opening it through
 * SQLite. scan() loads the file into a File, lists the free pages, and takes the leaf cells of the
 * other pages through payload(), record() and fits(). A step that cannot make sense of its input
 * gives nothing and scan() goes on, so one bad cell costs one row. Page numbers and cell offsets
 * found in the file are checked before they are followed.
 */
#include "OrvaComData/storesalvage.h"

#include <QFile>

#include <cstdint>
#include <optional>
#include <set>

namespace storesalvage {

namespace {

// One decoded column. Blobs are Other, with their bytes in `text`; NULL keeps the defaults, so it
// reads as 0 or empty text.
struct Value
{
    enum Kind { Null, Integer, Text, Other } kind = Null;
    int64_t integer = 0;
    std::string text;
};

// Big-endian, at most 4 bytes wide; the caller makes sure the bytes exist. Hex 10 00 gives 4096.
uint32_t be(const std::string &bytes, size_t at, int width)
{
    uint32_t out = 0;
    for (int i = 0; i < width; ++i)
        out = (out << 8) | uint8_t(bytes[at + size_t(i)]);
    return out;
}

// A varint of the file format at `at`, moving `at` past it; nothing when it runs off `end`.
std::optional<uint64_t> varint(const std::string &bytes, size_t &at, size_t end)
{
    uint64_t out = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end)
            return std::nullopt;
        const uint8_t byte = uint8_t(bytes[at++]);
        // The ninth byte gives all its 8 bits, filling 8 * 7 + 8 = 64. A shorter number ends at a
        // byte with its top bit clear: hex 81 00 is 128.
        if (i == 8)
            return (out << 8) | byte;
        out = (out << 7) | (byte & 0x7f);
        if (!(byte & 0x80))
            return out;
    }
    return out;
}

class File
{
public:
    explicit File(const std::string &path)
    {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::ReadOnly) && file.size() <= qint64(kLargest))
            m_bytes = file.readAll().toStdString();
        // The signature's 16 bytes include a closing zero, hence the explicit length. Returning
        // here leaves m_pageSize 0 and valid() false, as it does for a file that could not be
        // opened or is over kLargest.
        if (m_bytes.size() < 100 || m_bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0)
            return;
        const uint32_t size = be(m_bytes, 16, 2);
        m_pageSize = size == 1 ? 65536 : size;
        if (m_pageSize < 512 || (m_pageSize & (m_pageSize - 1)))
            m_pageSize = 0;
        else
            m_usable = m_pageSize - uint8_t(m_bytes[20]);
    }

    // To be checked before the page members are used: pageCount() divides by m_pageSize.
    bool valid() const { return m_pageSize > 0 && m_usable >= 480; }
    // A last page cut short is not counted: 10000 bytes in pages of 4096 make 2. Each counted page
    // is therefore wholly in m_bytes.
    uint32_t pageCount() const { return uint32_t(m_bytes.size() / m_pageSize); }
    size_t pageStart(uint32_t page) const { return size_t(page - 1) * m_pageSize; }
    bool hasPage(uint32_t page) const { return page >= 1 && page <= pageCount(); }

    // The pages on the free list, as far as its chain can be followed.
    std::set<uint32_t> freePages() const
    {
        std::set<uint32_t> out;
        // A damaged chain may lead back to itself; a page already in the set ends the walk.
        for (uint32_t trunk = be(m_bytes, 32, 4); hasPage(trunk) && !out.count(trunk);) {
            out.insert(trunk);
            const size_t at = pageStart(trunk);
            const uint32_t leaves = be(m_bytes, at + 4, 4);
            // The leaf count may be damaged too, so the usable size of the page also bounds the
            // loop.
            for (uint32_t i = 0; i < leaves && 8 + 4 * i + 4 <= m_usable; ++i)
                out.insert(be(m_bytes, at + 8 + 4 * i, 4));
            trunk = be(m_bytes, at, 4);
        }
        return out;
    }

    // The payload of the table leaf cell at `at` of `page`, overflow pages followed.
    std::optional<std::string> payload(uint32_t page, size_t at) const
    {
        const size_t pageEnd = pageStart(page) + m_pageSize;
        const std::optional<uint64_t> size = varint(m_bytes, at, pageEnd);
        if (!size || !varint(m_bytes, at, pageEnd) || *size > kLargest)
            return std::nullopt;
        // A payload over maxLocal keeps its first part in the cell and the rest on overflow pages.
        // With 4096 usable bytes maxLocal is 4061 and minLocal 489. A payload of 5000 gives k =
        // 489 + 4511 % 4092 = 908, leaving 4092 bytes, exactly one overflow page. For 4100, k is
        // 4100, over maxLocal, so 489 bytes stay.
        const uint64_t maxLocal = m_usable - 35;
        const uint64_t minLocal = (uint64_t(m_usable) - 12) * 32 / 255 - 23;
        uint64_t local = *size;
        if (*size > maxLocal) {
            const uint64_t k = minLocal + (*size - minLocal) % (m_usable - 4);
            local = k <= maxLocal ? k : minLocal;
        }
        if (at + local > pageEnd)
            return std::nullopt;
        std::string out = m_bytes.substr(at, size_t(local));
        if (local == *size)
            return out;
        if (at + local + 4 > pageEnd)
            return std::nullopt;
        std::set<uint32_t> seen;
        // An overflow page starts with the number of the next one, then holds up to m_usable - 4
        // bytes. A page met twice means a loop, and the cell is given up.
        for (uint32_t next = be(m_bytes, at + size_t(local), 4); out.size() < *size;) {
            if (!hasPage(next) || !seen.insert(next).second)
                return std::nullopt;
            const size_t from = pageStart(next);
            const size_t take = std::min<size_t>(m_usable - 4, size_t(*size - out.size()));
            out += m_bytes.substr(from + 4, take);
            next = be(m_bytes, from, 4);
        }
        return out;
    }

    // The cell offsets of a table leaf page; empty for any other page.
    std::vector<size_t> leafCells(uint32_t page) const
    {
        const size_t start = pageStart(page);
        // Page 1 has the 100-byte file header before its page header, yet its cell offsets still
        // count from the page start, so `start` is added to them below.
        const size_t header = start + (page == 1 ? 100 : 0);
        if (uint8_t(m_bytes[header]) != 0x0d)
            return {};
        const uint32_t cells = be(m_bytes, header + 3, 2);
        std::vector<size_t> out;
        for (uint32_t i = 0; i < cells; ++i) {
            const size_t pointer = header + 8 + 2 * i;
            if (pointer + 2 > start + m_usable)
                break;
            const uint32_t offset = be(m_bytes, pointer, 2);
            if (offset >= 8 && offset < m_usable)
                out.push_back(start + offset);
        }
        return out;
    }

private:
    static constexpr uint64_t kLargest = 1ull << 30;
    std::string m_bytes;
    uint32_t m_pageSize = 0;
    // Page size less the bytes reserved at the end of each page, a number kept in header byte 20.
    uint32_t m_usable = 0;
};

// A record is a header (its own length, then a type number per column) followed by the values in
// the same order. Take hex 03 17 01, then "hello", then hex FE: the header has 3 bytes, type 23 is
// text of (23 - 12) / 2 = 5 bytes, and type 1 is a one-byte integer, here -2.
std::optional<std::vector<Value>> record(const std::string &payload)
{
    size_t at = 0;
    const std::optional<uint64_t> headerSize = varint(payload, at, payload.size());
    if (!headerSize || *headerSize > payload.size() || *headerSize < at)
        return std::nullopt;
    std::vector<uint64_t> types;
    while (at < *headerSize) {
        const std::optional<uint64_t> type = varint(payload, at, size_t(*headerSize));
        if (!type)
            return std::nullopt;
        types.push_back(*type);
    }
    std::vector<Value> out;
    size_t body = size_t(*headerSize);
    for (uint64_t type : types) {
        Value v;
        static const int kIntWidth[] = {0, 1, 2, 3, 4, 6, 8};
        if (type == 0) {
            v.kind = Value::Null;
        } else if (type <= 6) {
            const int width = kIntWidth[type];
            if (body + size_t(width) > payload.size())
                return std::nullopt;
            uint64_t raw = 0;
            for (int i = 0; i < width; ++i)
                raw = (raw << 8) | uint8_t(payload[body + size_t(i)]);
            // Carries the sign bit upwards: hex FE becomes -2, not 254. Eight-byte values need no
            // widening, and a shift by 64 would be undefined.
            if (width < 8 && (raw >> (width * 8 - 1)) & 1)
                raw |= ~uint64_t(0) << (width * 8);
            v.kind = Value::Integer;
            v.integer = int64_t(raw);
            body += size_t(width);
        } else if (type == 8 || type == 9) {
            v.kind = Value::Integer;
            v.integer = int64_t(type - 8);
        } else if (type >= 12) {
            const size_t length = size_t((type - 12) / 2);
            if (body + length > payload.size())
                return std::nullopt;
            v.kind = type % 2 ? Value::Text : Value::Other;
            v.text = payload.substr(body, length);
            body += length;
        } else {
            // A float is not decoded, but its 8 bytes must be stepped over, or the later columns
            // would be read from the wrong place.
            if (type == 7)
                body += 8;
            v.kind = Value::Other;
        }
        out.push_back(std::move(v));
    }
    return out;
}

// A record fits a table when it has the table's column count and each column holds what the
// store writes there ('t' text, 'i' integer; NULL fits either), with a non-empty id.
bool fits(const std::vector<Value> &values, const char *kinds)
{
    if (values.size() != std::char_traits<char>::length(kinds) || values[0].kind != Value::Text
        || values[0].text.empty())
        return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const Value::Kind kind = values[i].kind;
        if (kind != Value::Null && kind != (kinds[i] == 't' ? Value::Text : Value::Integer))
            return false;
    }
    return true;
}

} // namespace

Rows scan(const std::string &path)
{
    Rows rows;
    const File file(path);
    if (!file.valid())
        return rows;
    const std::set<uint32_t> free = file.freePages();
    for (uint32_t page = 1; page <= file.pageCount(); ++page) {
        // A free page can still hold rows deleted earlier; reading it would bring them back.
        if (free.count(page))
            continue;
        for (size_t cell : file.leafCells(page)) {
            const std::optional<std::string> payload = file.payload(page, cell);
            const std::optional<std::vector<Value>> values = payload ? record(*payload) : std::nullopt;
            if (!values)
                continue;
            const std::vector<Value> &v = *values;
            // The three layouts have 9, 12 and 8 columns, so a record fits one at most. Nothing
            // here removes repeats: an id found in two cells gives two rows.
            if (fits(v, "ttttitiit")) {
                FavoriteData f;
                f.id = v[0].text, f.setId = v[1].text, f.title = v[2].text, f.playAddress = v[3].text;
                f.type = v[4].integer, f.imgUrl = v[5].text, f.vodType = int32_t(v[6].integer);
                f.objectType = int32_t(v[7].integer), f.cid = v[8].text;
                rows.favourites.push_back(std::move(f));
            } else if (fits(v, "ttttiiiitiit")) {
                HistoryData h;
                h.id = v[0].text, h.setId = v[1].text, h.title = v[2].text, h.playAddress = v[3].text;
                h.type = v[4].integer, h.duration = v[5].integer, h.startPosition = v[6].integer;
                h.playTime = v[7].integer, h.imgUrl = v[8].text, h.vodType = int32_t(v[9].integer);
                h.objectType = int32_t(v[10].integer), h.cid = v[11].text;
                // None of the twelve columns holds recordId, so it is derived once the other
                // fields are set.
                h.recordId = h.lookupId();
                rows.history.push_back(std::move(h));
            } else if (fits(v, "tttttiii")) {
                ScheduleData s;
                s.id = v[0].text, s.setId = v[1].text, s.title = v[2].text, s.playAddress = v[3].text;
                s.channel = v[4].text, s.type = v[5].integer, s.startTime = v[6].integer;
                s.endTime = v[7].integer;
                rows.bookings.push_back(std::move(s));
            }
        }
    }
    return rows;
}

} // namespace storesalvage
