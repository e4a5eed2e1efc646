#include "Common/config/urlmanager.h"
#include "OrvaBusinessData/common/commandid.h"
#include "OrvaMain/qmlmodel/commediadata.h"
#include "OrvaMain/qmlmodel/commodelbufferdata.h"
#include "OrvaMain/qmlmodel/orvamainviewmodeldao.h"
#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/qmlmodel/orvaplayerotherinfomodel.h"
#include "OrvaMain/qmlmodel/orvausercentermodel.h"
#include "OrvaMain/tests/shellfixture.h"

#include <QSignalSpy>

namespace {

using LeastObjectsTest = shelltest::ShellTest;

TEST_F(LeastObjectsTest, WhatThePagesReadAlready)
{
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    ASSERT_TRUE(factory.Init());
    OrvaUserCenterModel *userCenter = factory.createUserCenterModel();

    EXPECT_FALSE(userCenter->reqIsLoad());
    factory.createComBufferDataModel()->setIsLogined(true);
    EXPECT_TRUE(userCenter->reqIsLoad());
    EXPECT_TRUE(userCenter->bookUpdateEnabled);

    QSignalSpy warning(userCenter, &OrvaUserCenterModel::sigLoadWarning);
    userCenter->reqNotAllowLoad(2);
    ASSERT_EQ(warning.count(), 1);
    EXPECT_EQ(warning.at(0).at(0).toInt(), 2);

    EXPECT_EQ(userCenter->reqGetMainUrl(UrlManager::MAC_HELP_URL),
              UrlManager::instance()->mainUrlWithData(UrlManager::MAC_HELP_URL));
    EXPECT_EQ(userCenter->reqGetMainUrl(-1), "");
    EXPECT_EQ(userCenter->reqGetMainUrl(UrlManager::UNKNOW_URL + 1), "");

    userCenter->setPaymentUserInfo(R"({"orderId":"A1"})");
    EXPECT_EQ(factory.createComBufferDataModel()->getPaymentInfo().value("orderId").toString(), "A1");

    OrvaPlayerOtherInfoModel *sideInfo = factory.createPlayerOtherInfoModel();
    QSignalSpy feedback(sideInfo, &OrvaPlayerOtherInfoModel::sigMenuShowFeedbackDialog);
    sideInfo->reqMenuShowFeedbackDialog();
    EXPECT_EQ(feedback.count(), 1);

    ComMediaData *media = factory.createComMediaDataModel();
    EXPECT_TRUE(media->isUseRedBtn());
    EXPECT_FALSE(media->getHasCmsAd());
    media->setHasCmsAd(true);
    EXPECT_TRUE(media->getHasCmsAd());
    EXPECT_EQ(media->getSharedUrls(), "");
    EXPECT_EQ(media->getChannelVipFlag("cctv1"), -1);
    EXPECT_TRUE(factory.createPlayerControlModel()->Init());
}

TEST_F(LeastObjectsTest, FactoryMadeSideModelTakesANotAvailableAnswerAsAFailure)
{
    FakeTaskHub hub;
    OrvaMainViewModelDao factory(&hub, nullptr);
    ASSERT_TRUE(factory.Init());
    OrvaPlayerOtherInfoModel *sideInfo = factory.createPlayerOtherInfoModel();
    QSignalSpy words(sideInfo, &OrvaPlayerOtherInfoModel::sigHotWordList);
    // What the task hub answers while the business side of a command is missing.
    hub.store(cmd::LoadHotWord, FakeTaskHub::result(0));
    factory.acceptMessage(cmd::LoadHotWord);
    ASSERT_EQ(words.count(), 1);
    EXPECT_EQ(words.at(0).at(0).toString(), QString::fromUtf8("\u5931\u8d25"));
    EXPECT_EQ(hub.deletions[cmd::LoadHotWord], 1);
}

} // namespace
