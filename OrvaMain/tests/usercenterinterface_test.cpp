#include "OrvaMain/tests/usercenterfixture.h"

#include <QMetaMethod>

namespace {

using UserCenterInterfaceTest = uctest::UserCenterTest;

// Every signal the pages may connect to, with the parameter names they read arguments by.
const QStringList kSignals = {
        "sigLogin(QString errMsgStr,QString errTypeStr,QString userNameStr,QString userNickNameStr,QString userImgStr,QString userType,QString userPasswordStr)",
        "sigCheckPuzzle(bool bResult,QString data)",
        "sigSetDelOneFavorInfo(QString errMsgStr,QString errTypeStr,QString mediaIdStr,int dataType,bool isSucess,QString vsetId)",
        "sigSetAutoLogInfo(QString errMsgStr,QString errTypeStr,bool isAutoLogin,QString jsonUserInfo)",
        "sigSetRemPswInfo(QString errMsgStr,QString errTypeStr,bool isRemPsw,QString jsonUserInfo)",
        "sigLogout(QString errMsgStr,QString errTypeStr,QString userId)",
        "sigLoginDialogShow(bool isModal)",
        "sigLoadWarning(int type)",
        "sigVipUserInfo(QString strVipUserInfo)",
        "sigThirdLoginSuccess()",
        "sigSetLoginPicCodeUrl(QString strPicUrl)",
        "sigSetLoginQRCodeUrl(QString strPicUrl,QString strQrCode)",
        "sigSetLoginPicPuzzle(QString strData)",
        "sigGetSmsCode(bool bSuccess,QString strMessage)",
        "sigReplyMobileBinding(bool bSuccess,QString strData)",
        "sigCancelThirdLogin()",
        "sigRegisterThirdLoginShow(int nType,bool bPlayer)",
        "sigUserDataChangePwd(QString errMsgStr,QString errTypeStr,QString userId,QString newPassword)",
        "sigUserDataChangeInfo(QString errMsgStr,QString errTypeStr,QString userId,QString userNickName,QString logoLocalUrl)",
        "sigUserDataCropLogo(QString logoImage)",
        "sigUserInfo(QString strUserInfo)",
        "sigRegisterResult(bool bSuccess,QString strMsg)",
        "sigSetAllHomeData(QString errMsgStr,QString errTypeStr,QString jsonHomeData)",
        "sigSetNextHomeData(QString errMsgStr,QString errTypeStr,QString jsonHomeData)",
        "sigSetHistoryInfo(QString errMsgStr,QString errTypeStr,int dataType,QString jsonHistoryInfo)",
        "sigGetOneHistoryInfo(QString errMsgStr,QString errTypeStr,QString mediaId,QString jsonMeidaStr)",
        "sigSetAddHistoryInfo(QString errMsgStr,QString errTypeStr,QString jsonMediaInfo,bool isSucess)",
        "sigSetDeleteHistoryInfo(QString errMsgStr,QString errTypeStr,QString mediaId,bool isSucess)",
        "sigSetDeleteAllHistoryInfo(QString errMsgStr,QString errTypeStr,bool isSucess)",
        "sigSetUpdateHistoryInfo(QString errMsgStr,QString errTypeStr,QString mediaIdStr,QString mediaTimeStr,bool isSucess)",
        "sigSetFavorInfo(QString errMsgStr,QString errTypeStr,int nDataType,int pageCurrentNum,int pageTotalNum,QString jsonMedia)",
        "sigSetDelAllInfo(QString errMsgStr,QString errTypeStr,bool isSucess)",
        "sigGetOneFavInfo(QString errMsgStr,QString errTypeStr,QString mediaId,QString jsonMediaInfo)",
        "sigSetAddOneFavorInfo(QString errMsgStr,QString errTypeStr,int dataType,int includedItemPageNum,int pageTotalNum,QString jsonMediaInfo,bool isSucess)",
        "sigUserCenterAddSaveItem(int saveNum)",
        "sigShowSavePannel(QString strText)",
        "sigBookMediaData(QString errMsgStr,QString errTypeStr,QString jsonMediaData)",
        "sigAddOneBookMediaData(QString errMsgStr,QString errTypeStr,QString jsonMediaData)",
        "sigDeleteOneBookMediaData(QString errMsgStr,QString errTypeStr,QString mediaId)",
        "sigDeleteAllBookMediaData(QString errMsgStr,QString errTypeStr)",
        "sigBookMediaPlayUpdate(QString errMsgStr,QString errTypeStr,QString mediaId,QString mediaInfo)",
        "sigDownMediaList(QString errMsgStr,QString errTypeStr,int downState,QString jsStrMediaList)",
        "sigAddDownMediaOk(QString errMsgStr,QString errTypeStr,QString meidaId,QString jsStrMediaInfo)",
        "sigReqDownInfo()",
        "sigDownMediaUpdate(QString errMsgStr,QString errTypeStr,QString mediaId,QString jsStrMediaInfo)",
        "sigDownSettingInfo(QString errMsgStr,QString errTypeStr,QString settingJsonStr)",
        "sigDeleteDownMedia(QString errMsgStr,QString errTypeStr,QString mediaId,QString mediaSetId)",
        "sigSetDownSettingInfo(QString errMsgStr,QString errTypeStr,bool isSuccess)",
        "sigGetDownTaskCompletedCloseComputer(QString errMsgStr,QString errTypeStr,bool isChecked)",
        "sigRosDownMediaIsPlaying(QString mediaId,bool isPlaying)",
        "sigGetDownMediaListByMediaSetId(QString errTypeStr,QString errMsgStr,QString serverMediaSetId,QString serverMediaListJsonStr)",
        "sigReqDownMediaSetUpdate(QString errTypeStr,QString errMsgStr,QString mediaSetId,QString mediaSetInfoJsonStr)",
        "sigReqDeleteOneDownMediaSet(QString errTypeStr,QString errMsgStr,QString mediaSetId,bool isforce)",
        "sigRosDownMediaSetIsPlaying(QString mediaSetId,bool isPlaying)",
        "sigDownMediaLoadedSuccess(QString errTypeStr,QString errMsgStr,QString mediaId,QString mediaInfo)",
        "sigReqChangeDownloadPath(QString errTypeStr,QString pathStr)",
        "sigReqChangeDownloadPath_onlyUI(QString errTypeStr,QString pathStr)",
        "sigDownloadVideoIsExist(QString errTypeStr,QString mediaId,QString isExist)",
        "sigDownloadfail(QString errTypeStr)",
        "sigSendUserInfoForWeb(QString strUserInfo)",
        "sigGetFavLiveMediaImage(QString errMsgStr,QString errTypeStr,QString mediaIdStr,QString igmagUrl)",
        "sigSetDownTaskCompletedCloseComputer(QString errMsgStr,QString errTypeStr,bool isSuccess)",
        "sigShowDownFloder(QString errMsgStr,QString errTypeStr,QString folderUrl)",
        "sigReqDownMediaIsPlaying(QString mediaId)",
        "sigReqDownMediaSetIsPlaying(QString mediaSetId)",
        "sigUserCenterAddDownItem()",
        "userNameChanged(QString userName)",
        "userIdChanged(QString userId)",
        "isLoginedChanged(bool isLogined)",
        "userVerifyCodeChanged(QString userVerifyCode)",
        "sigMenuShowFeedbackDialog()",
};

QStringList declaredSignals(const QMetaObject &meta)
{
    QStringList found;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index) {
        const QMetaMethod method = meta.method(index);
        if (method.methodType() != QMetaMethod::Signal || (method.attributes() & QMetaMethod::Cloned))
            continue;
        QStringList parameters;
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(QMetaType::typeName(method.parameterType(p))) + " " +
                              QString::fromLatin1(method.parameterNames().at(p));
        found << QString::fromLatin1(method.name()) + "(" + parameters.join(",") + ")";
    }
    found.sort();
    return found;
}

TEST_F(UserCenterInterfaceTest, SignalsCarryTheNamesThePagesRead)
{
    QStringList expected = kSignals;
    expected.sort();
    EXPECT_EQ(declaredSignals(*model->metaObject()), expected);
}

TEST_F(UserCenterInterfaceTest, ShorterFormsOfSignalsAndSlotsWithDefaults)
{
    const QMetaObject *meta = model->metaObject();
    for (const char *signature :
         {"sigLogin(QString,QString,QString,QString,QString,QString)", "sigCheckPuzzle(bool)",
          "sigRegisterThirdLoginShow(int)", "sigSetDelOneFavorInfo(QString,QString,QString,int,bool)",
          "sigReqDeleteOneDownMediaSet(QString,QString,QString)", "reqLoginQRCode()", "reqLoginFromQQ(int)",
          "reqLoginFromWeiBo(int)", "reqLoginFromWeiXin(int)", "reqDeleteOneFavData(QString,int)",
          "reqDeleteOneDownMedia(QString)", "reqDeleteOneDownMediaSet(QString,QString,QString)",
          "reqLoginFromQQ(QString,QString)", "reqDeleteOneDownMediaSet(QString)"})
        EXPECT_GE(meta->indexOfMethod(signature), 0) << signature;
}

TEST_F(UserCenterInterfaceTest, LoginFailureFormCarriesThePlaceholder)
{
    emit model->sigLogin("0", "x", "", "", "", "");
    EXPECT_EQ(recorder.emissions, QStringList{"sigLogin(0,x,,,,,402713)"});
}

TEST_F(UserCenterInterfaceTest, DestructionIsLogged)
{
    factory.reset();
    EXPECT_EQ(log.count("OrvaMain Destruct [ ~OrvaUserCenterModel ]"), 1) << log.lines().join("\n").toStdString();
}

TEST_F(UserCenterInterfaceTest, FeedbackFlagChangesNothingVisible)
{
    model->reqSetFeedbackClick(true);
    EXPECT_TRUE(recorder.emissions.isEmpty());
    EXPECT_TRUE(hub.sent.empty());
}

} // namespace
