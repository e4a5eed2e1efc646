#pragma once

#include "OrvaMain/qmlmodel/commodel.h"

#include <Poco/Dynamic/Struct.h>
#include <QList>
#include <QMap>
#include <QNetworkCookie>
#include <QQuickWebEngineProfile>
#include <QString>
#include <functional>
#include <memory>
#include <string>

class ComCookieWebEngine;
class QTimer;
class UcWebProfiles;
enum class SocialService;

// The user-center model ("uc_server"): login, account, records and downloads as the pages see
// them. Requests go to the task hub's user-center group; replies come back through the
// handlers registered per command id. QML reads signal arguments by name, so the parameter
// names below are part of the interface.
class OrvaUserCenterModel : public ComModel
{
    Q_OBJECT

public:
    using NetworkProbe = std::function<bool()>;

    // Set-up, seams and web profiles (orvausercentermodel.cpp; setFolderDialog in _download.cpp, toJsonStr
    // in _favourite.cpp).
    OrvaUserCenterModel(ITaskHub *taskHub, QObject *parent);
    ~OrvaUserCenterModel() override;

    // Lets the periodic subscription-reminder update run; cleared when the window quits.
    bool bookUpdateEnabled = true;

    // Seams with the real defaults: the network flag and the pages' web profiles. Set the
    // profiles before the first cookie or profile call.
    void setNetworkProbe(NetworkProbe probe);
    void setWebProfiles(std::unique_ptr<UcWebProfiles> profiles);
    void setScheduleInterval(int msecs);
    // The pause between an add-download reply and the list refresh it asks for.
    void setDownloadRefreshDelay(int msecs) { m_downloadRefreshDelayMs = msecs; }
    // The choose-a-folder dialog: (caption, start folder) -> chosen folder, empty when cancelled.
    using FolderDialog = std::function<QString(const QString &, const QString &)>;
    void setFolderDialog(FolderDialog dialog);
    QTimer *scheduleTimer() const { return m_scheduleTimer; }

    // The mirror of the private profile's cookies, made on first use.
    ComCookieWebEngine *getCookWebEngine();
    // The favourite record of the playing medium.
    std::string toJsonStr();

    // The off-the-record profile of the login, registration and no-cookie payment pages.
    Q_INVOKABLE QQuickWebEngineProfile *privateWebProfile();
    // The script every view with a web channel runs first in each document, so that only pages
    // of the allowed origins, in the main frame, reach the bridge.
    Q_INVOKABLE QString webBridgeGuardScript() const;

signals:
    // Login, auto-login and logout.
    void sigLogin(QString errMsgStr, QString errTypeStr, QString userNameStr, QString userNickNameStr,
                  QString userImgStr, QString userType, QString userPasswordStr = QStringLiteral("402713"));
    void sigSetAutoLogInfo(QString errMsgStr, QString errTypeStr, bool isAutoLogin, QString jsonUserInfo);
    void sigSetRemPswInfo(QString errMsgStr, QString errTypeStr, bool isRemPsw, QString jsonUserInfo);
    void sigLogout(QString errMsgStr, QString errTypeStr, QString userId);
    void sigLoginDialogShow(bool isModal);
    void sigLoadWarning(int type);
    // Membership.
    void sigVipUserInfo(QString strVipUserInfo);
    // Code logins and the common login result.
    void sigThirdLoginSuccess();
    void sigSetLoginPicCodeUrl(QString strPicUrl);
    void sigSetLoginQRCodeUrl(QString strPicUrl, QString strQrCode);
    void sigSetLoginPicPuzzle(QString strData);
    void sigGetSmsCode(bool bSuccess, QString strMessage);
    void sigCheckPuzzle(bool bResult, QString data = QString());
    void sigReplyMobileBinding(bool bSuccess, QString strData);
    // Outside-account login.
    void sigCancelThirdLogin();
    void sigRegisterThirdLoginShow(int nType, bool bPlayer = false);
    // Account and registration.
    void sigUserDataChangePwd(QString errMsgStr, QString errTypeStr, QString userId, QString newPassword);
    void sigUserDataChangeInfo(QString errMsgStr, QString errTypeStr, QString userId, QString userNickName,
                               QString logoLocalUrl);
    void sigUserDataCropLogo(QString logoImage);
    void sigUserInfo(QString strUserInfo);
    void sigRegisterResult(bool bSuccess, QString strMsg);
    // History and home.
    void sigSetAllHomeData(QString errMsgStr, QString errTypeStr, QString jsonHomeData);
    void sigSetNextHomeData(QString errMsgStr, QString errTypeStr, QString jsonHomeData);
    void sigSetHistoryInfo(QString errMsgStr, QString errTypeStr, int dataType, QString jsonHistoryInfo);
    void sigGetOneHistoryInfo(QString errMsgStr, QString errTypeStr, QString mediaId, QString jsonMeidaStr);
    void sigSetAddHistoryInfo(QString errMsgStr, QString errTypeStr, QString jsonMediaInfo, bool isSucess);
    void sigSetDeleteHistoryInfo(QString errMsgStr, QString errTypeStr, QString mediaId, bool isSucess);
    void sigSetDeleteAllHistoryInfo(QString errMsgStr, QString errTypeStr, bool isSucess);
    void sigSetUpdateHistoryInfo(QString errMsgStr, QString errTypeStr, QString mediaIdStr, QString mediaTimeStr,
                                 bool isSucess);
    // Favourites.
    void sigSetFavorInfo(QString errMsgStr, QString errTypeStr, int nDataType, int pageCurrentNum, int pageTotalNum,
                         QString jsonMedia);
    void sigSetDelOneFavorInfo(QString errMsgStr, QString errTypeStr, QString mediaIdStr, int dataType, bool isSucess,
                               QString vsetId = QString());
    void sigSetDelAllInfo(QString errMsgStr, QString errTypeStr, bool isSucess);
    void sigGetOneFavInfo(QString errMsgStr, QString errTypeStr, QString mediaId, QString jsonMediaInfo);
    void sigSetAddOneFavorInfo(QString errMsgStr, QString errTypeStr, int dataType, int includedItemPageNum,
                               int pageTotalNum, QString jsonMediaInfo, bool isSucess);
    void sigUserCenterAddSaveItem(int saveNum);
    void sigShowSavePannel(QString strText);
    // Subscriptions.
    void sigBookMediaData(QString errMsgStr, QString errTypeStr, QString jsonMediaData);
    void sigAddOneBookMediaData(QString errMsgStr, QString errTypeStr, QString jsonMediaData);
    void sigDeleteOneBookMediaData(QString errMsgStr, QString errTypeStr, QString mediaId);
    void sigDeleteAllBookMediaData(QString errMsgStr, QString errTypeStr);
    void sigBookMediaPlayUpdate(QString errMsgStr, QString errTypeStr, QString mediaId, QString mediaInfo);
    // Downloads.
    void sigDownMediaList(QString errMsgStr, QString errTypeStr, int downState, QString jsStrMediaList);
    void sigAddDownMediaOk(QString errMsgStr, QString errTypeStr, QString meidaId, QString jsStrMediaInfo);
    void sigReqDownInfo();
    void sigDownMediaUpdate(QString errMsgStr, QString errTypeStr, QString mediaId, QString jsStrMediaInfo);
    void sigDownSettingInfo(QString errMsgStr, QString errTypeStr, QString settingJsonStr);
    void sigDeleteDownMedia(QString errMsgStr, QString errTypeStr, QString mediaId, QString mediaSetId);
    void sigSetDownSettingInfo(QString errMsgStr, QString errTypeStr, bool isSuccess);
    void sigGetDownTaskCompletedCloseComputer(QString errMsgStr, QString errTypeStr, bool isChecked);
    void sigRosDownMediaIsPlaying(QString mediaId, bool isPlaying);
    void sigGetDownMediaListByMediaSetId(QString errTypeStr, QString errMsgStr, QString serverMediaSetId,
                                         QString serverMediaListJsonStr);
    void sigReqDownMediaSetUpdate(QString errTypeStr, QString errMsgStr, QString mediaSetId,
                                  QString mediaSetInfoJsonStr);
    void sigReqDeleteOneDownMediaSet(QString errTypeStr, QString errMsgStr, QString mediaSetId, bool isforce = false);
    void sigRosDownMediaSetIsPlaying(QString mediaSetId, bool isPlaying);
    void sigDownMediaLoadedSuccess(QString errTypeStr, QString errMsgStr, QString mediaId, QString mediaInfo);
    void sigReqChangeDownloadPath(QString errTypeStr, QString pathStr);
    void sigReqChangeDownloadPath_onlyUI(QString errTypeStr, QString pathStr);
    void sigDownloadVideoIsExist(QString errTypeStr, QString mediaId, QString isExist);
    void sigDownloadfail(QString errTypeStr);
    // Declared for the pages that emit them themselves; the model never does.
    void sigSendUserInfoForWeb(QString strUserInfo);
    void sigGetFavLiveMediaImage(QString errMsgStr, QString errTypeStr, QString mediaIdStr, QString igmagUrl);
    void sigSetDownTaskCompletedCloseComputer(QString errMsgStr, QString errTypeStr, bool isSuccess);
    void sigShowDownFloder(QString errMsgStr, QString errTypeStr, QString folderUrl);
    void sigReqDownMediaIsPlaying(QString mediaId);
    void sigReqDownMediaSetIsPlaying(QString mediaSetId);
    void sigUserCenterAddDownItem();
    void userNameChanged(QString userName);
    void userIdChanged(QString userId);
    void isLoginedChanged(bool isLogined);
    void userVerifyCodeChanged(QString userVerifyCode);
    void sigMenuShowFeedbackDialog();

public slots:
    // Login, auto-login, logout, cookies (orvausercentermodel_login.cpp).
    void reqLogin(QString userName, QString psw, bool isRePsw, bool isAutoLogin, QString userPicCode);
    void reqLogout(QString userId);
    void reqGetAutoLogInfo();
    bool reqIsLoad();
    bool bUserAuth();
    void reqGetRemPswUserInfo();
    void reqLoginDialogShow(bool isModal);
    void reqNotAllowLoad(int nType);
    void reqInitCookie();
    void reqClearCookies();
    QString getDefaultLoginType();
    // Code logins (orvausercentermodel_codelogin.cpp).
    void reqLoginPicCode();
    void reqLoginQRCode(QString strAutoLogin = QStringLiteral("1"));
    void reqCheckQRStatus(QString data);
    void reqLoginPicVerifition();
    void reqLoginCheckPuzzle(QString data);
    void reqLoginSmsCode(QString data);
    void reqLoginQuickSms(QString data);
    void reqMobileBinding(QString data);
    // Outside-account login (orvausercentermodel_sociallogin.cpp).
    void reqLoginFromQQ(int nType, bool bPlayer = false);
    void reqLoginFromWeiBo(int nType, bool bPlayer = false);
    void reqLoginFromWeiXin(int nType, bool bPlayer = false);
    void reqLoginFromWeiBo(QString userId, QString verifycode);
    void reqLoginFromWeiXin(QString userId, QString verifycode);
    void reqLoginFromQQ(QString userId, QString verifycode);
    void reqQQLoginFunction(QString strUrl);
    void reqWeiBoLoginFunction(QString strUrl);
    void reqWeiXinLoginFunction(QString strUrl);
    QString reqGetWeiXinLoginUrl();
    QString reqGetQQLoginUrl();
    QString reqGetWeiBoLoginUrl();
    // Account, registration, payment, addresses (orvausercentermodel_account.cpp; setPaymentUserInfo and
    // reqGetMainUrl in orvausercentermodel.cpp).
    void reqUserDataChangePwd(QString userId, QString newPwd);
    // The user's current password goes with the new one; the service checks it.
    void reqUserDataChangePwd(QString userId, QString newPwd, QString oldPwd);
    void reqUserDataChangeInfo(QString userId, QString userNickName, QString logoLocalUrl);
    void reqUserDataCropLogo(QString sourceImage, int imgW, int imgH, int cx, int cy, int cropW, int cropH);
    void reqRegisterWidget(int nType, bool bIsShowedOnPlayPage);
    void reqUserCenterForgetPwd();
    void reqOpenUrlWithBrower(QString strUrl);
    void reqUserCenterChangeInfo();
    void reqRegisterSmsCode(QString data);
    void regRegisterByPhoneNumber(QString data);
    void regRegisterByEmail(QString data);
    void getH5UserInfo();
    QString getPaymentUserInfo();
    // Keeps the last payment reply in the shared user state.
    void setPaymentUserInfo(QString strPaymentInfoJosnData);
    // The row's address with its parameters; empty for a row the table does not have.
    QString reqGetMainUrl(int type);
    bool getVipPaymentStatus();
    // Feedback flag (orvausercentermodel.cpp).
    void reqSetFeedbackClick(bool isFeedClick);
    // History and home (orvausercentermodel_history.cpp).
    void reqGetAllHomeData();
    void reqGetNextHomeData();
    void reqGetHistoryData(int dataType);
    void reqGetOneHistoryInfo(QString mediaId);
    void reqAddHistoryData(QString jsonMediaInfo);
    void reqDeleteHistoryData(QString mediaId);
    void reqDeleteAllHistoryData();
    void reqAddCurrentMediaInfo(QString mediaIdStr, QString mediaTimeStr, QString medialength);
    QString reqFirstPage8History();
    // Favourites (orvausercentermodel_favourite.cpp).
    void reqGetFavData(int dataType, int currentPageNum, int currentPageSize);
    void reqGetOneFavData(QString mediaId);
    void reqAddFavData(QString jsonMediaInfo);
    void reqDeleteOneFavData(QString mediaIdStr, int dataType, QString strVsetId = QString());
    void reqDeleteAllFavDate();
    void reqGetFavLiveMediaImage(QString mediaIdStr);
    void reqSavePageClearSaveNum();
    void reqTopbarSaveMedia(bool bSave);
    // Subscriptions (orvausercentermodel_schedule.cpp).
    void reqBookMediaData();
    void reqAddOneBookMediaData(QString medioaInfo);
    bool reqCheckBook(QString startTime, QString channelid);
    void reqDeleteOneBookMediaData(QString mediaId);
    void reqDeleteAllBookMediaData();
    void reqBookMediaPlayUpdate();
    void reqIsRunBookTimer();
    QString reqIsBookProgram(QString strItem);
    // Downloads (orvausercentermodel_download.cpp).
    void reqDownMediaList(int downState);
    // Why a download failed, in words, for the code that sigDownloadfail carries.
    QString downloadFailureText(int code);
    void reqAddOneDownMedia(QString mediaId);
    void reqDowmMediaUpdate(QString mediaId);
    void reqDownSettingInfo();
    bool reqCheckDownSettingPath(QString strPath);
    void reqSetDownSettingInfo(QString settingJsonStr);
    void reqDeleteOneDownMedia(QString mediaId, QString mediaSetId = QString());
    void reqStartDownMediaItem(QString mediaId);
    void reqPauseDownMediaItem(QString mediaId);
    void reqShowDownFloder();
    void reqSelectDownFloder(QString filePath);
    void reqSetDownTaskCompletedCloseComputer(bool isClose);
    void reqGetDownTaskCompletedCloseComputer();
    void reqInitDownloadControler();
    void reqStartDownLoadVideos();
    void reqSaveSelectDownVideoInfo(QString strKey, QString strValue);
    void reqDeleteSelectDownVideoInfo(QString strKey);
    int reqIsSelectedCurrentItem(QString strKey);
    void reqClearSelectDownVideoInfo();
    void setDownNotTip(bool downNotTip);
    void reqDownMediaIsPlaying(QString mediaId);
    void reqChangeDownPath(QString filePath);
    void reqGetDownMediaListByMediaSetId(QString mediaSetId);
    void reqDownMediaSetUpdate(QString mediaSetId);
    void reqDeleteOneDownMediaSet(QString mediaSetId);
    void reqDownMediaSetIsPlaying(QString mediaSetId);
    void reqDownMediaLoadedSuccess();
    void reqSetDownMediaLoadedSuccessNotTip(bool notTip);
    void reqDownloadVideoIsExist(QString videoId);
    void reqRepeatDownloadTask(QString videoId);
    void reqDeleteOneDownMediaSet(QString errTypeStr, QString errMsgStr, QString mediaSetId, bool isforce = false);
    void reqBeginNextWaitTask();

private slots:
    // orvausercentermodel.cpp.
    void updateTimeInfo();

private:
    // Login, auto-login, remembered password and logout replies (orvausercentermodel_login.cpp).
    void UserLogin(const CommandResult &result);
    void UserLoginMessage(const CommandResult &result);
    void IsRemberUser(const CommandResult &result);
    void CancelLogin(const CommandResult &result);
    // Code logins and the common result of code and outside-account logins (orvausercentermodel_codelogin.cpp).
    void UserLoginPicCode(const CommandResult &result);
    void UserLoginQRCode(const CommandResult &result);
    void UserLoginPicVerifition(const CommandResult &result);
    void UserLoginCheckPuzzle(const CommandResult &result);
    void UserLoginSmsCode(const CommandResult &result);
    void UserLoginQuickSms(const CommandResult &result);
    void UserLoginCheckQRCode(const CommandResult &result);
    void replyMobileBinding(const CommandResult &result);
    void UserLoginThird(const CommandResult &result);
    // Account changes, registration and membership (orvausercentermodel_account.cpp).
    void UserLoginAlterPwd(const CommandResult &result);
    void UserLoginAlterNameAndFace(const CommandResult &result);
    void RegisterNewUser(const CommandResult &result);
    void replyCancelCard(const CommandResult &result);
    void replyCheckPaymentStatus(const CommandResult &result);

    // Their reply tables (_login.cpp, _codelogin.cpp, _account.cpp).
    void registerLoginHandlers();
    void registerCodeLoginHandlers();
    void registerAccountHandlers();
    // orvausercentermodel_sociallogin.cpp; openInBrowser in _account.cpp.
    // Outside-account login: the sign-in address, the return-page check and the login command.
    void showSocialLogin(int nType, bool bPlayer);
    QString socialLoginUrl(SocialService service);
    void checkSocialReturnPage(SocialService service, const QString &address);
    void sendSocialLogin(SocialService service, const QString &userId, const QString &verifyCode);
    void openInBrowser(const QString &address);

    // Play history and the user-center home (orvausercentermodel_history.cpp).
    void registerHistoryHandlers();
    void visitUserHistory(const CommandResult &result);
    void getOneUserHistoryDetail(const CommandResult &result);
    void addOneUserHistory(const CommandResult &result);
    void updateUserHistory(const CommandResult &result);
    void delOneUserHistory(const CommandResult &result);
    void delAllUserHistory(const CommandResult &result);
    void AllInfoUserCenter(const CommandResult &result);
    void NextInfoUserCenter(const CommandResult &result);

    // Favourites (orvausercentermodel_favourite.cpp).
    void registerFavouriteHandlers();
    void allUserFavor(const CommandResult &result);
    void getOneUserFavorDetail(const CommandResult &result);
    void addOneUserFavor(const CommandResult &result);
    void delOneUserFavor(const CommandResult &result);
    void delAllUserFavor(const CommandResult &result);
    void getUserLiveVideoImg(const CommandResult &result);

    // Programme subscriptions (orvausercentermodel_schedule.cpp).
    void registerScheduleHandlers();
    void allBookMediaData(const CommandResult &result);
    void addOneBookMediaData(const CommandResult &result);
    void deleteOneBookMediaData(const CommandResult &result);
    void deleteAllBookMediaData(const CommandResult &result);
    void updateBookMediaPlay(const CommandResult &result);

    // Downloads (orvausercentermodel_download.cpp).
    void registerDownloadHandlers();
    void AddOneDownLoadTask(const CommandResult &result);
    void DelOneDownLoadTask(const CommandResult &result);
    void MyDownLoadInfo(const CommandResult &result);
    void GetDownLoadSpeedProgress(const CommandResult &result);
    void SetDownLoadDefaultParam(const CommandResult &result);
    void SetDownLoadParam(const CommandResult &result);
    void PauseDownLoadStask(const CommandResult &result);
    void StartDownLoadStask(const CommandResult &result);
    void OpenDownLoadFile(const CommandResult &result);
    void FinishDownLoadAndShutDown(const CommandResult &result);
    void GetShutDownInfo(const CommandResult &result);
    void GetVSetVideoDownLoadList(const CommandResult &result);
    void GetVSetDownLoadSpeed(const CommandResult &result);
    void DelAllVSetDownLoadInfo(const CommandResult &result);
    void FinishDownLoadNotifyHome(const CommandResult &result);
    void ChangeDownLoadPath(const CommandResult &result);
    void DownLoadIsExist(const CommandResult &result);

    // Sending and profiles (orvausercentermodel.cpp); storeLogin in _login.cpp.
    void sendTask(unsigned long commandId, const Poco::DynamicStruct &params = Poco::DynamicStruct());
    UcWebProfiles &webProfiles();
    // The login data object's fields in the shared user state, and the success signal.
    void storeLogin(const QString &userId, const QString &account, const QString &nickName,
                    const QString &image, const QString &type, const QString &cookie, const QString &vipInfo);

    bool m_feedbackClicked = false;
    ComCookieWebEngine *m_cookieEngine = nullptr;
    QList<QNetworkCookie> m_cookies;
    QMap<QString, QString> m_selectedDownloads;
    QTimer *m_scheduleTimer = nullptr;
    NetworkProbe m_networkProbe;
    std::unique_ptr<UcWebProfiles> m_webProfiles;
    int m_downloadRefreshDelayMs = 2000;
    FolderDialog m_folderDialog;
};
