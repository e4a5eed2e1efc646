#include "Common/net/comversioninfo.h"

#include "Common/toolkit/osrelease.h"

#include <gtest/gtest.h>

namespace {

TEST(ComVersionInfo, VersionIsEmptyUntilTheApplicationSetsIt)
{
    ComVersionInfo::freeinstance();
    ComVersionInfo *info = ComVersionInfo::instance();
    EXPECT_EQ(info->getOrvaFileVersion(), "");
    EXPECT_EQ(info->updateType, -1);
    EXPECT_FALSE(info->isUpdate);
    info->setOrvaFileVersion("2.1.0.1");
    EXPECT_EQ(ComVersionInfo::instance()->getOrvaFileVersion(), "2.1.0.1");
    EXPECT_NE(info->qt_metacast("ComVersionInfo"), nullptr);
}

TEST(ComVersionInfo, SystemTextIsTheSameWhateverTheSelector)
{
    const QString text = ComVersionInfo::instance()->getOSDisplayString(OS_INFO_FULL);
    EXPECT_EQ(text, OsRelease::systemText());
    EXPECT_EQ(ComVersionInfo::instance()->getOSDisplayString(OS_INFO_DEFAULT), text);
}

} // namespace
