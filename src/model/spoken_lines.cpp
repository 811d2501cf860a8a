/*
 * Builds, once on the first call, the table that ties symbol frames to the texts spoken there;
 * later calls return the same vector.
 */
#include "model/spoken_lines.h"

#include "model/dress_scene.h"
#include "model/station_widgets.h"
#include "model/style_scene.h"

namespace model {

const std::vector<SpokenLine>& spokenLines() {
    static const std::vector<SpokenLine> lines = [] {
        std::vector<SpokenLine> all;
        // Clip frames count from 1 and the array from 0, so frame 1 speaks `kCaptionTexts[0]`,
        // "caption.shower".
        for (int f = 1; f <= int(widgets::kCaptionTexts.size()); ++f)
            all.push_back({widgets::kCaption, f, f, {widgets::kCaptionTexts[f - 1]}});
        all.push_back({"StyleHint", 1, 2, {"style.pick"}});
        all.push_back({"StyleHint", 3, 3, {"style.tap"}});
        all.push_back({style::kReminderSymbol, 2, style::kReminderFrames, {"style.hair_down", "style.tap_bows"}});
        all.push_back({dress::kPanelSymbol, dress::kClosedFrame, dress::kClosedFrame, {"dress.tap_drawer"}});
        return all;
    }();
    return lines;
}

}  // namespace model
