// A settings file the program wrote, then damaged as a disk error or a sync tool leaves it: the
// start keeps what it can read, keeps the whole file aside, and says so once.
#include "Common/base/comfile.h"
#include "Common/base/datanotices.h"
#include "Common/config/comsettingsstore.h"
#include "Common/config/urlhosts.h"
#include "Common/tests/settingsfixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <functional>

namespace {

using orvatest::SettingsTest;

class SettingsDamage : public SettingsTest
{
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        datanotices::testing::reset();
        UrlHosts::resetToDefaults();
    }
    void TearDown() override
    {
        UrlHosts::resetToDefaults();
        datanotices::testing::reset();
        SettingsTest::TearDown();
    }
    QStringList asideFiles() const
    {
        return QDir(userData() + "config").entryList({"setting.ini.damaged-*"}, QDir::Files);
    }
};

struct Damage
{
    const char *name;
    std::function<QByteArray(const QByteArray &)> apply;
    bool keptAside;        // the damaged bytes are beside the new file
    bool hostKept;         // the service address written before the damage is still used
    const char *noticeSays;
};

QByteArray noise(int size)
{
    QByteArray out(size, '\0');
    for (char &c : out)
        c = char(QRandomGenerator::global()->bounded(256));
    return out;
}

TEST_F(SettingsDamage, EachKindOfDamageIsKeptAsideAndToldOnce)
{
    const Damage cases[] = {
        {"random bytes", [](const QByteArray &b) { return noise(b.size() + 500); }, true, false, "有损坏"},
        {"64 KiB of garbage bytes", [](const QByteArray &) { return noise(64 << 10); }, true, false, "有损坏"},
        {"every byte value, over and over",
         [](const QByteArray &) {
             QByteArray out(8192, '\0');
             for (int i = 0; i < out.size(); ++i)
                 out[i] = char(i & 0xff);
             return out;
         },
         true, false, "有损坏"},
        {"garbage after the first groups", [](const QByteArray &b) { return b + "\n[Broken\n\x01\x02\x03=\n"; }, true,
         true, "有损坏"},
        {"emptied", [](const QByteArray &) { return QByteArray(); }, false, false, "是空的"},
        {"30 MB", [](const QByteArray &b) { return b + QByteArray(30 << 20, 'x'); }, true, false, "不是本程序写的设置"},
    };
    for (const Damage &damage : cases) {
        SCOPED_TRACE(damage.name);
        QDir(userData() + "config").removeRecursively();
        datanotices::testing::reset();
        UrlHosts::resetToDefaults();
        // The file as the program leaves it at exit, with the service's address in it.
        ComConfig::instance()->setOrvaVolume(37);
        ComConfig::freeinstance();
        ASSERT_TRUE(ComFile::writeSettingContent(settingFile(), "Hosts/client_host", "client.demo.test"));
        const QByteArray damaged = damage.apply(readFile(settingFile()));
        writeFile(settingFile(), damaged);

        restart();
        EXPECT_EQ(UrlHosts::value("client_host") == "client.demo.test", damage.hostKept);
        const QStringList aside = asideFiles();
        ASSERT_EQ(aside.size(), damage.keptAside ? 1 : 0);
        if (damage.keptAside) {
            EXPECT_EQ(readFile(userData() + "config/" + aside[0]), damaged);
            EXPECT_EQ(fileMode(userData() + "config/" + aside[0]), 0600);
        }
        const QList<datanotices::Notice> notices = datanotices::take();
        ASSERT_EQ(notices.size(), 1);
        EXPECT_EQ(notices[0].key, "settings.setting.ini");
        EXPECT_TRUE(notices[0].text.contains(damage.noticeSays)) << notices[0].text.toStdString();
        if (damage.keptAside) {
            EXPECT_TRUE(notices[0].text.contains(aside[0])) << notices[0].text.toStdString();
        }

        // The file the run writes back is the program's own again: the next start says nothing.
        ComConfig::freeinstance();
        EXPECT_LT(QFileInfo(settingFile()).size(), ComSettingsStore::kLargestFile);
        restart();
        EXPECT_TRUE(datanotices::take().isEmpty());
        EXPECT_EQ(asideFiles().size(), aside.size());
    }
}

} // namespace
