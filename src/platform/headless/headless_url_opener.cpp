/*
 * Logs each address before testing it, then counts those isOpenableUrl accepts.
 */
#include "platform/headless/headless_url_opener.h"

namespace platform {

bool HeadlessUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    if (!isOpenableUrl(url)) return false;
    ++accepted_;
    return true;
}

}  // namespace platform
