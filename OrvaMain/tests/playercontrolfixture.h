#pragma once

#include "OrvaMain/qmlmodel/orvaplayercontrolmodel.h"
#include "OrvaMain/tests/fakeplayermanager.h"
#include "OrvaMain/tests/faketaskhub.h"
#include "OrvaMain/tests/mediadatafixture.h"
#include "OrvaMain/tests/signalrecorder.h"

#include <QList>
#include <memory>

namespace playercontroltest {

// A display-sleep guard that counts its calls; the counts outlive the guard.
struct GuardCounts
{
    int takes = 0;
    int releases = 0;
    int pokes = 0;
    int takeResult = 0;
    quint32 nextCookie = 7;
    QList<quint32> released;
};

class CountingGuard : public IDisplaySleepGuard
{
public:
    explicit CountingGuard(std::shared_ptr<GuardCounts> counts) : m_counts(std::move(counts)) {}
    Taken take() override
    {
        ++m_counts->takes;
        if (m_counts->takeResult != 0)
            return {m_counts->takeResult, 0};
        return {0, m_counts->nextCookie++};
    }
    int release(quint32 cookie) override
    {
        ++m_counts->releases;
        m_counts->released << cookie;
        return 0;
    }
    void pokeActivity() override { ++m_counts->pokes; }

private:
    std::shared_ptr<GuardCounts> m_counts;
};

// The server clock of these tests, movable: seconds since 1970.
inline qint64 &clockSeconds()
{
    static qint64 seconds = mediadatatest::kNowSeconds;
    return seconds;
}
inline qint64 movableClock()
{
    return clockSeconds() * 1000;
}

// A player control model over the media data model, with a fake manager, a counting guard
// and a fake task hub; every signal of the three is recorded in one order.
class PlayerControlTest : public mediadatatest::MediaDataTest
{
protected:
    void SetUp() override
    {
        mediadatatest::MediaDataTest::SetUp();
        OrvaPlayerControlModel::resetProcessState();
        clockSeconds() = mediadatatest::kNowSeconds;
        comnettool_testing::setLocalClock(&movableClock);
        model = std::make_unique<OrvaPlayerControlModel>(&hub, nullptr);
        model->setComMediaData(&media);
        model->setPlayerManagerSeam(
            [this](QObject *parent) {
                manager = new FakePlayerManager(parent);
                return manager;
            },
            [this](IPlayerManager *&made) {
                ++destroyed;
                delete made;
                made = nullptr;
            });
        model->setDisplaySleepGuard(std::make_unique<CountingGuard>(guard));
        if (makeModel())
            model->initialize();
        recorder.watch(model.get());
        recorder.watch(&media, "media.");
        if (manager)
            recorder.watch(manager, "manager.");
    }

    void TearDown() override
    {
        model.reset();
        OrvaPlayerControlModel::resetProcessState();
        mediadatatest::MediaDataTest::TearDown();
    }

    // Whether SetUp initialises the model; a test that changes the seam says no.
    virtual bool makeModel() { return true; }

    void status(IPlayerManager::Status value, const QString &parameter = QString())
    {
        emit manager->sigStatusChanged(value, parameter);
    }
    void kind(int type)
    {
        auto media = std::make_shared<OrvaMedia>();
        media->type = static_cast<OrvaMedia::Type>(type);
        emit manager->sigMediaChanged(media);
    }
    // The play-state codes emitted since the last clear, in order.
    QList<int> codes() const
    {
        QList<int> found;
        for (const QString &emission : recorder.of("playstateChanged("))
            found << emission.mid(17).section(',', 0, 0).toInt();
        return found;
    }

    FakeTaskHub hub;
    std::shared_ptr<GuardCounts> guard = std::make_shared<GuardCounts>();
    FakePlayerManager *manager = nullptr;
    int destroyed = 0;
    std::unique_ptr<OrvaPlayerControlModel> model;
    SignalRecorder recorder;
};

} // namespace playercontroltest
