// A settings file the program wrote, then damaged: the next start keeps the whole file aside
// before its defaults take over, says so in the window, and writes a settings file of its own
// again.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/keptprofile.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

class KeptSettingsJourney : public journey::JourneyTest
{
protected:
    QString config() const { return user.dataHome() + "/Orva/userdata/config/"; }
    QStringList aside() const { return QDir(config()).entryList({"setting.ini.damaged-*"}, QDir::Files); }
};

TEST_F(KeptSettingsJourney, ASettingsFileThatCannotBeReadIsKeptAsideAndTold)
{
    drive({{"PHASE", "notices"}});
    ASSERT_TRUE(eventsOf("notice").isEmpty()) << trace;
    program.reset();
    const QByteArray written = keptprofile::bytes(config() + "setting.ini");
    ASSERT_FALSE(written.isEmpty());

    QByteArray noise(written.size(), '\0');
    for (char &c : noise)
        c = char(QRandomGenerator::global()->bounded(256));
    struct Case { const char *name; QByteArray damaged; bool keptAside; const char *says; };
    const Case cases[] = {
        {"overwritten", noise, true, "有损坏"},
        {"emptied", QByteArray(), false, "是空的"},
        {"grown to 30 MB", written + QByteArray(30 << 20, 'x'), true, "不是本程序写的设置"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &old : aside())
            QFile::remove(config() + old);
        ASSERT_TRUE(keptprofile::write(config() + "setting.ini", c.damaged));
        drive({{"PHASE", "notices"}});
        program.reset();
        const QList<QJsonObject> notices = eventsOf("notice");
        ASSERT_EQ(notices.size(), 1) << trace;
        const QString text = notices[0].value("text").toString();
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        ASSERT_EQ(aside().size(), c.keptAside ? 1 : 0);
        if (c.keptAside) {
            EXPECT_EQ(keptprofile::bytes(config() + aside()[0]), c.damaged);
            EXPECT_TRUE(text.contains(config() + aside()[0])) << text.toStdString();
        }
        // The run wrote a settings file of its own, which the next start reads without a word.
        const QByteArray after = keptprofile::bytes(config() + "setting.ini");
        EXPECT_FALSE(after.isEmpty());
        EXPECT_LT(after.size(), 1 << 20);
        ASSERT_TRUE(keptprofile::write(config() + "setting.ini", written));
    }
}

} // namespace
