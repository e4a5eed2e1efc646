#pragma once

#include "OrvaBusinessData/common/iorvacommondata.h"

#include <QPointer>
#include <cstdint>
#include <map>
#include <mutex>

class ORVABUSINESSDATA_EXPORT OrvaCommonData : public IOrvaCommonData
{
public:
    OrvaCommonData();
    ~OrvaCommonData() override;

    void setHandle(QObject *handle) override;
    CommandResult getData(unsigned long cmd) override;
    bool delData(unsigned long cmd) override;
    void notifyUI(const InputMessage &message, CommandResult &result) override;
    InputMessage::CMDGroup getCMDGroup(unsigned long cmd) override;
    void detachHandle() override;

private:
    QObject *m_handle = nullptr;
    bool m_detached = false;
    // A multimap keeps equal keys in insertion order: the first entry of an id is its oldest.
    std::multimap<std::uint64_t, CommandResult> m_results;
    std::mutex m_resultsLock;
    std::mutex m_groupLock;
};
