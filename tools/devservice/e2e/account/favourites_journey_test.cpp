// Favourites and a subscription reminder through the real program against the emulator.
#include "tools/devservice/e2e/journey.h"
#include "tools/devservice/e2e/seededlogin.h"

#include <QDateTime>
#include <algorithm>

namespace {

using FavouritesJourney = journey::JourneyTest;

// The requests under the path of the method whose form or query names the id.
int requestsNaming(const QJsonArray &requests, const QString &method, const QString &id)
{
    int n = 0;
    for (const QJsonValue &entry : requests) {
        const QJsonObject e = entry.toObject();
        n += e.value("method").toString() == method
             && (journey::compact(e.value("form")).contains(id) || journey::compact(e.value("query")).contains(id));
    }
    return n;
}

TEST_F(FavouritesJourney, AFavouriteComesAndGoesAndASubscribedProgrammeIsRemindedAndPlays)
{
    ASSERT_TRUE(emulator->config({{"ad_enable", "false"}}));
    ASSERT_TRUE(programe2e::seedLoggedInUser(*emulator, userData()));
    // The service's clock stands 100 s before a programme of Ketu-1 (every hour starts one),
    // two hours or more from now, so that it is the one after the programme on air. Not the one
    // at midnight: the guide lists the day of the programme on air, which that one is not in.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    constexpr qint64 kHour = 3600;
    qint64 programme = (now + 2 * kHour) / kHour * kHour + kHour;
    if (QDateTime::fromSecsSinceEpoch(programme).time().hour() == 0)
        programme += kHour;
    ASSERT_TRUE(emulator->clock(double(programme - 100 - now)));
    drive();

    // 收藏 in the player adds, takes out and adds again; 我的收藏 clears.
    EXPECT_FALSE(named("favourite", "before").value("checked").toBool()) << trace;
    EXPECT_FALSE(named("favourite", "added").isEmpty()) << trace;
    EXPECT_FALSE(named("favourite", "removed").isEmpty()) << trace;
    EXPECT_FALSE(named("favourite", "deleted").isEmpty()) << trace;
    // 我的收藏 lists the one added and both that the service held before.
    const QJsonArray saved = eventsOf("saved").value(0).value("titles").toArray();
    for (const char *title : {"江河", "山川", "归途"})
        EXPECT_TRUE(std::any_of(saved.begin(), saved.end(),
                                [title](const QJsonValue &v) { return v.toString().contains(QString::fromUtf8(title)); }))
            << title << "\n" << trace;
    const QJsonArray favourites = requests("/openapi/v2/collect/record");
    EXPECT_EQ(requestsNaming(favourites, "PUT", "V1002"), 2) << journey::compact(favourites).toStdString();
    // A favourite is taken out by the service's record id, all of them kind by kind.
    int removed = 0;
    for (const QJsonValue &entry : favourites)
        removed += entry.toObject().value("method").toString() == "DELETE"
                   && entry.toObject().value("path").toString() == "/openapi/v2/collect/record";
    EXPECT_EQ(removed, 1) << journey::compact(favourites).toStdString();
    int cleared = 0;
    for (const QJsonValue &entry : requests("/openapi/v2/collect/records"))
        cleared += entry.toObject().value("method").toString() == "DELETE";
    EXPECT_GT(cleared, 0);

    // The subscription reaches the service, its reminder names the programme and plays Ketu-1.
    const QString booked = eventsOf("booked").value(0).value("programme").toString();
    const QString expected = journey::guideTitleAt("ketu1", QDateTime::fromSecsSinceEpoch(programme).toString("hh:mm"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(booked, expected) << trace;
    EXPECT_GT(requestsNaming(requests("/openapi/v2/subscribe/record"), "PUT", "ketu1"), 0);
    const QJsonObject reminder = eventsOf("reminder").value(0);
    EXPECT_EQ(reminder.value("programme").toString(), booked) << trace;
    EXPECT_TRUE(reminder.value("channel").toString().contains("Ketu-1")) << trace;
    expectMovingPicture("watch");
    EXPECT_GT(requestsWith("/api2/live.do", "ketu1"), 0);
}

} // namespace
