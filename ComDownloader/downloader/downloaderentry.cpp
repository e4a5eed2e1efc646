#include "ComDownloader/downloader/context.h"
#include "ComDownloader/downloader/downloadlog.h"

#include <ace/Init_ACE.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

IDownload *createDownloader()
{
    ACE::init();
    downloadlog::install();
    return new Context();
}

void destoryDownloader(IDownload *&engine)
{
    delete engine;
    engine = nullptr;
    ACE::fini();
}

bool mkdirs(const std::string &path)
{
    if (path.size() >= 512)
        return false;
    std::string walk = path;
    for (std::string::size_type i = 0; i < walk.size(); ++i) {
        if (walk[i] != '/' && walk[i] != '\\')
            continue;
        const char separator = walk[i];
        walk[i] = '\0';
        // A prefix that cannot be made is not an error by itself: only the end result counts.
        if (walk.c_str()[0] != '\0' && access(walk.c_str(), F_OK) != 0)
            mkdir(walk.c_str(), 0777);
        walk[i] = separator;
    }
    if (!path.empty() && access(path.c_str(), F_OK) != 0)
        mkdir(path.c_str(), 0777);
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

ComDownloader::ComDownloader() = default;
