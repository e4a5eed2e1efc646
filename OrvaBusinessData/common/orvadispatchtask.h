#pragma once

#include "Common/base/singleton.h"
#include "OrvaBusinessData/common/commandresult.h"
#include "OrvaBusinessData/common/inputmessage.h"
#include "OrvaBusinessData/common/orvabusinessdata_global.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

class OrvaPlayListAdvertData;
class OrvaVideolibraryData;
class OrvaUserCenterData;
class OrvaPlayerOtherInfoData;

// One row of the command table: which handler of the group's business object runs a command.
// A null handler means the group's business object does not exist in this build; the name
// still says which handler the command needs.
template <class Business>
struct TaskRow
{
    using Handler = int (Business::*)(InputMessage &, CommandResult &);

    std::int32_t cmd = -1;
    InputMessage::CMDGroup group = InputMessage::NoGroup;
    Handler handler = nullptr;
    const char *name = "";
};

using Task_PlayListAdvert_info = TaskRow<OrvaPlayListAdvertData>;
using Task_VideoLibrary_info = TaskRow<OrvaVideolibraryData>;
using Task_UserCenter_info = TaskRow<OrvaUserCenterData>;
using Task_PlayerOther_info = TaskRow<OrvaPlayerOtherInfoData>;

// The command table: every command id the application may request, its group and its handler.
// Filled once on the main thread before any worker starts, read-only afterwards.
class ORVABUSINESSDATA_EXPORT OrvaDispatchTask : public Singleton<OrvaDispatchTask>
{
    friend class Singleton<OrvaDispatchTask>;

public:
    void init_task_fun();
    // Kept for callers that register task functions by type; it registers nothing.
    void init_task_fun(int taskType, int value, const std::function<void()> &function);

    void set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                 Task_PlayListAdvert_info::Handler handler, const char *name);
    void set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                 Task_VideoLibrary_info::Handler handler, const char *name);
    void set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                 Task_UserCenter_info::Handler handler, const char *name);
    void set_fun(std::int32_t cmd, InputMessage::CMDGroup group,
                 Task_PlayerOther_info::Handler handler, const char *name);

    Task_PlayListAdvert_info getPlayAdvertTask(std::uint64_t cmd) const;
    Task_VideoLibrary_info getVideolistTask(std::uint64_t cmd) const;
    Task_UserCenter_info getUserCenterTask(std::uint64_t cmd) const;
    Task_PlayerOther_info getPlayerinfoTask(std::uint64_t cmd) const;

    InputMessage::CMDGroup getGroup(std::uint64_t cmd) const;
    // The name of the handler that runs a command, empty for an id outside the table.
    const char *handlerName(std::uint64_t cmd) const;

    void clearMap();

private:
    OrvaDispatchTask();
    ~OrvaDispatchTask() override;

    template <class Row>
    static Row rowOrFallback(const std::unordered_map<std::uint64_t, Row> &rows, std::uint64_t cmd);

    std::unordered_map<std::uint64_t, Task_PlayListAdvert_info> m_playListAdvertRows;
    std::unordered_map<std::uint64_t, Task_VideoLibrary_info> m_videoLibraryRows;
    std::unordered_map<std::uint64_t, Task_UserCenter_info> m_userCenterRows;
    std::unordered_map<std::uint64_t, Task_PlayerOther_info> m_playerOtherRows;
    std::unordered_map<std::uint64_t, InputMessage::CMDGroup> m_groups;
};
