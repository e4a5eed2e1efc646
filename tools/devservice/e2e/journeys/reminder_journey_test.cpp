// A booked programme's reminder through the real program against the emulator, with the
// service's clock in another zone than the machine's and the viewer's pointer on the X display.
#include "tools/devservice/e2e/journey.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

using ReminderJourney = journey::JourneyTest;

constexpr char kServiceZone[] = "Asia/Shanghai";
// The service's clock stands this long before the booked programme when the program starts.
constexpr qint64 kLeadSeconds = 110;

TEST_F(ReminderJourney, TheReminderOfAProgrammeStaysInFrontUntilAnsweredAndReadsAsTheGuideDoes)
{
    // Ketu-3 starts a programme every half hour; its guide is served percent-encoded. The
    // service's clock stands before 20:00 of its own day, which is noon on the machine's day of
    // the same date: the guide asks for the machine's date and is given the service's day.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 programme =
        QDateTime(QDateTime::fromSecsSinceEpoch(now).date(), QTime(20, 0), QTimeZone(kServiceZone)).toSecsSinceEpoch();
    ASSERT_TRUE(startEmulator({"--tz", kServiceZone}));
    ASSERT_TRUE(emulator->clock(double(programme - kLeadSeconds - now)));
    drive({{"AT", QString::number(programme)}}, 240000);

    // Names read as the guide's text, wherever they are shown.
    const QDateTime start = QDateTime::fromSecsSinceEpoch(programme);
    const QString title = journey::guideTitleAt(
        "ketu3", QDateTime::fromSecsSinceEpoch(programme, QTimeZone(kServiceZone)).toString("hh:mm"));
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(eventsOf("title").isEmpty()) << trace;
    EXPECT_FALSE(eventsOf("title").value(0).value("text").toString().contains('%')) << trace;
    EXPECT_EQ(eventsOf("row").value(0).value("title").toString(), title) << trace;
    const QJsonObject booking = eventsOf("booking").value(0);
    EXPECT_EQ(booking.value("title").toString(), title) << trace;

    // The times are the machine's, as the guide shows them, whatever the service's zone.
    EXPECT_TRUE(eventsOf("row").value(0).value("times").toString().startsWith(start.toString("hh:mm"))) << trace;
    const QString day =
        QDateTime::fromSecsSinceEpoch(programme - kLeadSeconds).date() == start.date() ? "今天" : "明天";
    EXPECT_EQ(booking.value("uiTime").toString(),
              QString("%1 %2:%3").arg(day).arg(start.time().hour()).arg(start.time().minute(), 2, 10, QChar('0')))
        << trace;

    // The reminder names the programme and stays in front of the pop-up advert in its corner,
    // also after the viewer clicked the advert.
    const QJsonObject reminder = eventsOf("reminder").value(0);
    ASSERT_FALSE(reminder.isEmpty()) << trace;
    EXPECT_EQ(reminder.value("programme").toString(), title) << trace;
    EXPECT_TRUE(reminder.value("channel").toString().contains("Ketu-3")) << trace;
    EXPECT_TRUE(reminder.value("seen").toBool()) << "the advert covers the reminder\n" << trace;
    EXPECT_TRUE(eventsOf("afterAdvert").value(0).value("seen").toBool())
        << "the advert came forward over the reminder\n"
        << trace;

    // Still there after the ten seconds it used to keep, the programme not yet begun; its 收看
    // plays the channel and closes it.
    const QJsonObject later = eventsOf("later").value(0);
    ASSERT_FALSE(later.isEmpty()) << trace;
    EXPECT_LT(later.value("serviceTime").toVariant().toLongLong(), programme) << trace;
    EXPECT_TRUE(later.value("visible").toBool()) << "the reminder closed before it was answered\n" << trace;
    const QJsonObject watched = eventsOf("watched").value(0);
    ASSERT_FALSE(watched.isEmpty()) << trace;

    // The player's title names the channel and the programme on air, one programme at a time:
    // the one before the booked one, then, once it has begun, the booked one alone.
    const QString before = journey::guideTitleAt(
        "ketu3", QDateTime::fromSecsSinceEpoch(programme - 1800, QTimeZone(kServiceZone)).toString("hh:mm"));
    ASSERT_FALSE(before.isEmpty());
    const QString watchedTitle = watched.value("title").toString();
    EXPECT_TRUE(watchedTitle.startsWith("Ketu-3")) << trace;
    EXPECT_TRUE(watchedTitle.contains(before)) << trace;
    EXPECT_FALSE(watchedTitle.contains(title)) << trace;
    const QString onAir = eventsOf("onAir").value(0).value("title").toString();
    EXPECT_TRUE(onAir.startsWith("Ketu-3")) << trace;
    EXPECT_EQ(onAir.count(title), 1) << trace;
    EXPECT_FALSE(onAir.contains(before)) << trace;
}

} // namespace
