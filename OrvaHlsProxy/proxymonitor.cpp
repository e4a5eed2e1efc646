#include "OrvaHlsProxy/proxymonitor.h"

#include <deque>
#include <map>
#include <utility>

namespace {

size_t g_cap = kDefaultMonitorRecordCap;
std::map<std::string, std::pair<std::string, std::string>> g_cdn;
std::map<std::string, std::deque<TsDownloadRecord>> g_downloads;
std::map<std::string, std::deque<HttpRequestErrorInfo>> g_errors;

template<typename Record>
void Append(std::deque<Record> &records, Record &record)
{
    records.push_back(std::move(record));
    while (records.size() > g_cap)
        records.pop_front();
}

template<typename Record>
void TakeAll(std::map<std::string, std::deque<Record>> &table, const std::string &sessionId,
             std::vector<Record> &out)
{
    out.clear();
    const auto it = table.find(sessionId);
    if (it == table.end())
        return;
    out.assign(std::make_move_iterator(it->second.begin()), std::make_move_iterator(it->second.end()));
    it->second.clear();
}

} // namespace

void SetMonitorRecordCap(size_t cap)
{
    g_cap = cap;
}

int RecordCDNInfo(const std::string &sessionId, std::string sip, std::string cip)
{
    g_cdn[sessionId] = {std::move(sip), std::move(cip)};
    return 0;
}

int GetCDNInfo(const std::string &sessionId, std::string &sip, std::string &cip)
{
    const auto it = g_cdn.find(sessionId);
    sip = it == g_cdn.end() ? "NV" : it->second.first;
    cip = it == g_cdn.end() ? "NV" : it->second.second;
    return 0;
}

int RecordTsDownloadInfo(const std::string &sessionId, TsDownloadRecord &record)
{
    Append(g_downloads[sessionId], record);
    return 0;
}

int RecordHttpRequestErrorInfo(const std::string &sessionId, HttpRequestErrorInfo &info)
{
    Append(g_errors[sessionId], info);
    return 0;
}

int GetTsDownloadInfo(const std::string &sessionId, std::vector<TsDownloadRecord> &out)
{
    TakeAll(g_downloads, sessionId, out);
    return 0;
}

int GetHttpRequestErrorInfo(const std::string &sessionId, std::vector<HttpRequestErrorInfo> &out)
{
    TakeAll(g_errors, sessionId, out);
    return 0;
}

int ClearMonitorInfo(const std::string &sessionId)
{
    g_cdn.erase(sessionId);
    g_downloads.erase(sessionId);
    g_errors.erase(sessionId);
    return 0;
}
