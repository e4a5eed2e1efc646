#pragma once

#include "OrvaP2P/iupdateinstaller.h"
#include "OrvaP2P/orvap2p.h"
#include "OrvaP2P/orvap2p_global.h"
#include "OrvaP2P/url.h"
#include "OrvaP2P/xp2pstartparams.h"

#include <QLibrary>
#include <QString>
#include <atomic>
#include <memory>
#include <string>

// The adapter over the outside P2P engine: binds its entry points, starts it with the
// deciphered server configuration and asks it for local play addresses. Owner's thread
// only, except the started flag and the error type, which the engine's events write.
class ORVAP2P_EXPORT P2PStream : public OrvaP2P
{
    Q_OBJECT

public:
    // Longest Base64 address the engine's input buffer holds.
    static constexpr int kMaxEncodedUrl = 2047;

    P2PStream();
    ~P2PStream() override;

    int open(int mode) override;
    int read() override;
    bool stop() override;
    bool restart() override;
    bool init() override;
    bool bInitSuccess() const override;
    std::pair<std::string, std::string> getXP2pUrl(bool live, const std::string &url) override;

    // 0 when the engine was asked to start with a known model, 601 otherwise.
    int start();
    bool createObject(IUpdateInstaller *table);
    void setInitStatus(bool started);
    std::string getP2pVer(unsigned version) const;

    // Test seam: the engine library by absolute path. The application names none, so the
    // engine never loads there; a relative path is refused.
    bool setEngineFile(const QString &absolutePath);
    const IUpdateInstaller &entryTable() const { return m_table; }
    const stXp2pStartParams *startParams() const { return m_startParams.get(); }
    const std::string &resourceId() const { return m_resourceId; }

private:
    // The deployment values, read once from the settings.
    struct Defaults {
        std::string aesKey;
        std::string package;
        std::string appId;
        std::string appKey;
        std::string secretKey;
    };

    static QString model();
    static bool modelWantsAddresses(const QString &model);
    static int modelNumber();
    bool buildStartParams();

    Defaults m_defaults;
    QLibrary m_library;
    IUpdateInstaller m_table;
    std::unique_ptr<stXp2pStartParams> m_startParams;
    std::string m_resourceId;
    std::string m_state;
    std::atomic<bool> m_started{false};
    Url m_url;
};
