/*
 * Checks how the last part of a segment's address becomes a local file name, how the names within
 * one task are kept apart, and which ids can stand for a folder. The segment's position supplies a
 * number where the address gives no usable or unique name.
 */
#include "ComDownloader/downloader/localnames.h"

#include <gtest/gtest.h>

TEST(LocalNames, OneAddressGivesOnePlainName)
{
    struct Case { const char *address; const char *encryptType; const char *contentId; const char *name; };
    const std::string longName(200, 'x');
    // Type "0" adds no suffix even beside a content id, and slashes in an id become underscores,
    // so "../../etc" cannot lead out of the folder.
    const Case cases[] = {
        {"http://h/v/seg-7.ts", "2", "c9", "seg-7_type-2_cid-c9.ts"},
        {"http://h/v/seg-7.ts", "0", "c9", "seg-7.ts"},
        {"http://h/v/seg-7.ts?token=abc&x=1", "0", "", "seg-7.ts"},
        {"http://h/v/seg-7.ts?token=abc", "2", "c9", "seg-7_type-2_cid-c9.ts"},
        {"http://h/v/seg-7.ts#part", "0", "", "seg-7.ts"},
        {"http://h/v/a%20b c.ts", "0", "", "a_20b_c.ts"},
        {"http://h/v/seg.ts", "2", "../../etc", "seg_type-2_cid-.._.._etc.ts"},
        {"http://h/v/", "0", "", "file-3"},
        {"http://h", "0", "", "file-3"},
        {"http://h/v/..", "0", "", "file-3"},
        {"http://h/v/.", "0", "", "file-3"},
        {"", "0", "", "file-3"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(localnames::pieceName(c.address, 3, c.encryptType, c.contentId), c.name) << c.address;
    EXPECT_EQ(localnames::pieceName("http://h/" + longName + ".ts", 1, "", "").size(), localnames::kMaxName);
}

TEST(LocalNames, NamesOfOneTaskAreDistinctAndNeverTheMeta)
{
    const std::vector<std::string> names = localnames::pieceNames(
        {"http://h/c/a.ts", "http://h/x/a.ts", "http://h/y/a.ts?k=1", "http://h/list.wzd", "http://h/x/a-1.ts",
         "http://h/"},
        "0", "");
    // The number added is the position in the list: the third a.ts is at index 2 and becomes
    // a-2.ts. list.wzd has no twin here but is still renamed, since that name is reserved.
    const std::vector<std::string> expected{"a.ts", "a-1.ts", "a-2.ts", "list-3.wzd", "a-1-4.ts", "file-5"};
    EXPECT_EQ(names, expected);
}

TEST(LocalNames, AnIdMustNameOneFolder)
{
    // The explicit length 3 keeps the bytes after the embedded NUL; without it the id would be
    // plain "a".
    for (const std::string &id : {std::string(), std::string("."), std::string(".."), std::string("/"),
                                 std::string("a/b"), std::string("a\\b"), std::string("a\0b", 3),
                                 std::string("a\nb"), std::string("\x7f")})
        EXPECT_FALSE(localnames::isUsableId(id)) << id;
    for (const char *id : {"42", "a.b", "..a", "视频-1"})
        EXPECT_TRUE(localnames::isUsableId(id)) << id;
}
