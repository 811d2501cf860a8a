// The look-book's shelf in the browser: the site's own storage (IndexedDB), read before the game
// starts (web/page/looks.js).
#pragma once

#include "platform/look_shelf.h"

namespace platform::web {

class WebLookShelf final : public LookShelf {
public:
    std::vector<Entry> list() override;
    std::optional<std::string> picture(const std::string& name) override;
    std::optional<std::string> put(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& thumbnail) override;
    void remove(const std::string& name) override;
};

}  // namespace platform::web
