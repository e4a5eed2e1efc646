#include "OrvaBusinessData/common/commandid.h"
#include "OrvaBusinessData/common/inputmessage.h"

#include <gtest/gtest.h>

namespace {

InputMessage message(unsigned long long cmd, std::initializer_list<std::pair<const char *, Poco::Dynamic::Var>> entries)
{
    Poco::DynamicStruct params;
    for (const auto &entry : entries)
        params.insert(entry.first, entry.second);
    return InputMessage(cmd, params);
}

} // namespace

TEST(InputMessage, EqualWhenIdAndParameterTextAreEqual)
{
    const InputMessage base =
        message(cmd::LoadPlaylistFromCatalog, {{"videocatalogdata", "{\"id\":1}"}, {"sessionId", "s1"}});
    struct Case
    {
        const char *what;
        InputMessage other;
        bool equal;
    } cases[] = {
        {"same entries, other order",
         message(cmd::LoadPlaylistFromCatalog, {{"sessionId", "s1"}, {"videocatalogdata", "{\"id\":1}"}}), true},
        {"other id", message(cmd::LoadPlatlistFromListInner, {{"videocatalogdata", "{\"id\":1}"}, {"sessionId", "s1"}}),
         false},
        {"other value",
         message(cmd::LoadPlaylistFromCatalog, {{"videocatalogdata", "{\"id\":2}"}, {"sessionId", "s1"}}), false},
        {"missing key", message(cmd::LoadPlaylistFromCatalog, {{"videocatalogdata", "{\"id\":1}"}}), false},
        {"number against text",
         message(cmd::LoadPlaylistFromCatalog, {{"videocatalogdata", "{\"id\":1}"}, {"sessionId", 1}}), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(base.isEqualCmd(c.other), c.equal) << c.what;
}

TEST(InputMessage, NewMessageHasNoGroup)
{
    const InputMessage empty;
    EXPECT_EQ(empty.cmd, 0u);
    EXPECT_EQ(empty.group, InputMessage::NoGroup);
    EXPECT_EQ(empty.params.size(), 0u);
}
