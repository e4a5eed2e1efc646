/*
 * Checks the exact text IniFile writes: quote() decides how a value is spelled, set() puts it
 * under its group and key, and text() returns the whole file, so an unwanted change to another
 * line shows as well.
 */
#include "tools/devservice/inifile.h"

#include <gtest/gtest.h>

using devservice::IniFile;

TEST(IniFile, QuotesExactlyTheValuesTheReaderWouldSplitOrCut)
{
    const struct
    {
        const char *value;
        const char *written;
    } cases[] = {
        {"127.0.0.1:18080", "127.0.0.1:18080"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"a;b", "\"a;b\""},
        {"k=v", "\"k=v\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {" leading", "\" leading\""},
        {"trailing ", "\"trailing \""},
        {"inner blank", "inner blank"},
        {"http://127.0.0.1:1/p?x=1&y=2", "\"http://127.0.0.1:1/p?x=1&y=2\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IniFile::quote(c.value), c.written);
    }
    // A value with bytes outside ASCII is refused, not written.
    EXPECT_THROW(IniFile::quote("\xE4\xB8\xAD"), std::invalid_argument);
}

TEST(IniFile, ReplacesKeysInPlaceAndKeepsEveryOtherLineByteForByte)
{
    const std::string before = "[Network]\nport=51999\n\n[Hosts]\nclient_host = 127.0.0.1:1\n; a note\n"
                               "epg_host=old:2\n\n[VOLUME]\nvol_value=37\r\n";
    IniFile ini(before);
    ini.set("Hosts/client_host", "127.0.0.1:9");
    // A key new to its group goes after the group's last key, before the blank line; a new group
    // goes to the end.
    ini.set("Hosts/time_host", "127.0.0.1:9");
    ini.set("Service/app_key", "k,1");
    // Setting the value it already has still rewrites the line, so its "\r" is gone from the
    // result.
    ini.set("VOLUME/vol_value", "37");
    EXPECT_EQ(ini.text(), "[Network]\nport=51999\n\n[Hosts]\nclient_host=127.0.0.1:9\n; a note\n"
                          "epg_host=old:2\ntime_host=127.0.0.1:9\n\n[VOLUME]\nvol_value=37\n\n[Service]\napp_key=\"k,1\"\n");
}

TEST(IniFile, StartsAnEmptyFileWithTheGroup)
{
    IniFile ini;
    ini.set("Hosts/client_host", "127.0.0.1:9");
    ini.set("Hosts/epg_host", "127.0.0.1:9");
    EXPECT_EQ(ini.text(), "[Hosts]\nclient_host=127.0.0.1:9\nepg_host=127.0.0.1:9\n");
}
