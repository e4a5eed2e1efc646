#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a play session's client may ask the proxy about: the CDN addresses of its playlists and
// the segment downloads that completed or failed since it last asked. Main thread only.

// One completed segment download.
struct TsDownloadRecord {
    std::string originAddress;
    std::string ts_cdnsip;
    std::string ts_cdncip;
    int tsSize = 0;
    double tsDuration = 0;     // ms
    double tsDownloadTime = 0; // ms
};

// One failed segment download.
struct HttpRequestErrorInfo {
    std::string url;
    std::string time; // local, "yyyy.MM.dd hh:mm:ss"
    std::string message;
    std::string httpData;
    std::string ts_cdnsip;
    std::string ts_cdncip;
    int httpCode = 0;
};

// A client that never asks must not make the proxy grow: past this many records of one kind
// per session id, the oldest goes.
constexpr size_t kDefaultMonitorRecordCap = 256;
void SetMonitorRecordCap(size_t cap);

int RecordCDNInfo(const std::string &sessionId, std::string sip, std::string cip);
// "NV" and "NV" for a session id never recorded.
int GetCDNInfo(const std::string &sessionId, std::string &sip, std::string &cip);
int RecordTsDownloadInfo(const std::string &sessionId, TsDownloadRecord &record);
int RecordHttpRequestErrorInfo(const std::string &sessionId, HttpRequestErrorInfo &info);
// Move the session id's records out; the store keeps none of them.
int GetTsDownloadInfo(const std::string &sessionId, std::vector<TsDownloadRecord> &out);
int GetHttpRequestErrorInfo(const std::string &sessionId, std::vector<HttpRequestErrorInfo> &out);
int ClearMonitorInfo(const std::string &sessionId);
