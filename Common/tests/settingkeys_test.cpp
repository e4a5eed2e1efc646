#include "Common/tests/settingsfixture.h"

#include "Common/config/settingkeys.h"

#include <QSet>
#include <QSettings>
#include <type_traits>

using orvatest::SettingsTest;

namespace {

struct Written
{
    QString value;     // what a site hands over, as text
    QByteArray stored; // the text the file holds for it
};

// The file text of one key alone, as the settings library writes it.
QByteArray iniText(const char *key, const QByteArray &stored)
{
    const QByteArray path(key);
    const int slash = path.indexOf('/');
    return "[" + path.left(slash) + "]\n" + path.mid(slash + 1) + "=" + stored + "\n";
}

template <typename Entry>
Written writeOther(QSettings &store, const Entry &entry)
{
    if constexpr (std::is_same_v<Entry, setting::Flag>) {
        const bool on = !entry.fallback;
        setting::stage(store, entry, on);
        const bool digits = entry.form == setting::FlagForm::Digits;
        return {on ? "true" : "false", digits ? (on ? "1" : "0") : (on ? "true" : "false")};
    } else if constexpr (std::is_same_v<Entry, setting::Number>) {
        setting::stage(store, entry, entry.fallback + 7);
        return {QString::number(entry.fallback + 7), QByteArray::number(entry.fallback + 7)};
    } else if constexpr (std::is_same_v<Entry, setting::LongNumber>) {
        const qint64 value = entry.fallback + (qint64(1) << 40);
        setting::stage(store, entry, value);
        return {QString::number(value), QByteArray::number(value)};
    } else {
        setting::stage(store, entry, QStringLiteral("v1"));
        return {"v1", "v1"};
    }
}

template <typename Entry>
QString readText(const QSettings &store, const Entry &entry)
{
    auto value = setting::read(store, entry);
    if constexpr (std::is_same_v<decltype(value), bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<decltype(value), QString>)
        return value;
    else
        return QString::number(value);
}

template <typename Entry>
QString fallbackText(const Entry &entry)
{
    if constexpr (std::is_same_v<Entry, setting::Flag>)
        return entry.fallback ? "true" : "false";
    else if constexpr (std::is_same_v<Entry, setting::ComputedText>)
        return entry.fallback();
    else if constexpr (std::is_same_v<Entry, setting::Text>)
        return QString::fromUtf8(entry.fallback);
    else
        return QString::number(entry.fallback);
}

} // namespace

// Every entry, in a file of its own: what a site writes is the exact text stored files hold,
// it reads back as written, and a missing key reads as the entry's default.
TEST_F(SettingsTest, EveryEntryRoundTripsInItsStoredForm)
{
    int count = 0;
    setting::forEach([&](const char *name, const auto &entry) {
        const QString file = home() + QStringLiteral("/entry%1/").arg(++count) + setting::fileName(entry.file);
        ASSERT_GT(QByteArray(entry.key).indexOf('/'), 0) << name;
        Written written;
        {
            QSettings store(file, QSettings::IniFormat);
            EXPECT_EQ(readText(store, entry), fallbackText(entry)) << name;
            written = writeOther(store, entry);
        }
        EXPECT_EQ(testkit::readFile(file).toStdString(), iniText(entry.key, written.stored).toStdString()) << name;
        const QSettings again(file, QSettings::IniFormat);
        EXPECT_EQ(readText(again, entry), written.value) << name;
    });
    ASSERT_GT(count, 0);
}

// Files written by earlier versions, in every form a flag was ever stored in, read as before:
// the shortcut file's flags are on only for exactly "true", the others by the settings
// library's rule.
TEST_F(SettingsTest, FlagsStoredTheOldWaysReadAsBefore)
{
    struct Case
    {
        const char *stored;
        bool libraryRule;
        bool exactTrue;
    };
    const Case cases[] = {
        {"true", true, true},    {"1", true, false},  {"yes", true, false},    {"True", true, false},
        {"false", false, false}, {"0", false, false}, {"FALSE", false, false}, {"\"\"", false, false},
    };
    int flags = 0;
    setting::forEach([&](const char *name, const auto &entry) {
        if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, setting::Flag>) {
            ++flags;
            for (const Case &tc : cases) {
                const QString file = home() + QStringLiteral("/old/") + setting::fileName(entry.file);
                writeFile(file, iniText(entry.key, tc.stored));
                const QSettings store(file, QSettings::IniFormat);
                const bool expected = entry.form == setting::FlagForm::ExactWords ? tc.exactTrue : tc.libraryRule;
                EXPECT_EQ(setting::read(store, entry), expected) << name << " " << tc.stored;
            }
        }
    });
    ASSERT_GT(flags, 0);

    // Numbers: a text that is no number reads 0, not the default.
    writeFile(home() + "/old/config/setting.ini", "[VOLUME]\nvol_value=loud\n[Service]\nshutdowntime=12345678901\n");
    const QSettings store(home() + "/old/config/setting.ini", QSettings::IniFormat);
    EXPECT_EQ(setting::read(store, setting::Volume), 0);
    EXPECT_EQ(setting::read(store, setting::ShutdownTime), Q_INT64_C(12345678901));
}

TEST_F(SettingsTest, NoTwoEntriesShareAKeyOfOneFile)
{
    QSet<QString> seen;
    setting::forEach([&](const char *name, const auto &entry) {
        const QString where = setting::fileName(entry.file) + QLatin1Char(' ') + QLatin1String(entry.key);
        EXPECT_FALSE(seen.contains(where)) << name << " " << where.toStdString();
        seen.insert(where);
    });
}
