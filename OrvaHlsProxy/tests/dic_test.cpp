#include "OrvaHlsProxy/dic.h"

#include <gtest/gtest.h>

namespace {

TEST(DicTest, TypedReadsNeverConvertBetweenKinds)
{
    Dic dic;
    dic.insert({"int", 7});
    dic.insert({"long", 8LL});
    dic.insert({"float", 1.5f});
    dic.insert({"double", 2.5});
    dic.insert({"qstring", QStringLiteral("q")});
    dic.insert({"string", std::string("s")});
    dic.insert({"chars", "c"});
    dic.insert({"bytes", QByteArray("b")});

    EXPECT_EQ(dic.get<int>("int", -1), 7);
    EXPECT_EQ(dic.get<int>("long", -1), -1);
    EXPECT_EQ(dic.get<long long>("long", -1), 8);
    EXPECT_EQ(dic.get<long long>("int", -1), -1);
    EXPECT_EQ(dic.get<float>("float", -1), 1.5f);
    EXPECT_EQ(dic.get<double>("float", -1), -1);
    EXPECT_EQ(dic.get<double>("double", -1), 2.5);
    EXPECT_EQ(dic.get<int>("double", -1), -1);
    EXPECT_EQ(dic.get<QString>("qstring", "d"), "q");
    EXPECT_EQ(dic.get<std::string>("string", "d"), "s");
    EXPECT_EQ(dic.get<std::string>("chars", "d"), "c");
    EXPECT_EQ(dic.get<QString>("bytes", "d"), "d");
    EXPECT_EQ(dic.get<std::string>("int", "d"), "d");
    EXPECT_EQ(dic.get<int>("missing", -1), -1);
    EXPECT_EQ(dic.get<QByteArray>("missing", "d"), "d");
    // The byte form converts whatever is stored and ignores its default.
    EXPECT_EQ(dic.get<QByteArray>("string", "d"), "s");
    EXPECT_EQ(dic.get<QByteArray>("bytes", "d"), "b");
    EXPECT_EQ(dic.at("int").to<QByteArray>("d"), "7");
}

TEST(DicTest, InsertKeepsTheFirstValueAndAssignmentReplaces)
{
    Dic dic;
    dic.insert({"code", 0});
    dic.insert({"code", 1});
    EXPECT_EQ(dic.get<int>("code", -1), 0);
    dic.find("code")->second = 2;
    EXPECT_EQ(dic.get<int>("code", -1), 2);
}

TEST(DicTest, Utf8TextSurvivesTheStdStringForm)
{
    const std::string text = "\xe5\xa4\xae\xe8\xa7\x86 caf\xc3\xa9";
    Dic dic;
    dic.insert({"title", text});
    EXPECT_EQ(dic.get<std::string>("title", ""), text);
    EXPECT_EQ(dic.get<QString>("title", ""), QString::fromUtf8(text.c_str()));
}

} // namespace
