#pragma once
#include <memory>

namespace client {

// `DM`: the download manager. Everything the client shows ships with it, so it never needs a
// download; the start goes on because of that.
class DownloadClass {
public:
    static std::shared_ptr<DownloadClass> create() { return std::make_shared<DownloadClass>(); }
    bool needDownloadFlag = false;
};

}  // namespace client
