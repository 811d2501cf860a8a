/*
 * Finds the hair section under the pointer, keeps its number in the shared glowval for the tools
 * to read, and reports which sections are put up by comparing layer frames.
 */
#include "stations/style/hair_sections.h"

namespace stations::style {

using namespace model::hair;

void HairSections::makeGlow() {
    myGlow_ = engine::GlowFilter{};
    myGlow_.color = 0xFFFF00;
    myGlow_.alpha = 1;
    myGlow_.blurX = myGlow_.blurY = 10;
    myGlow_.strength = 2;
    myGlow_.quality = 1;
}

void HairSections::mousemove02(const engine::PointerEvent& e) {
    for (int s = 1; s <= kSectionCount; ++s) {
        engine::Clip& c = section(s);
        if (c.hitTestPoint(e.stagePoint)) {
            // Clearing comes first because it also zeroes glowval: moving from section 3 to 5
            // takes it through 3, 0, 5.
            removefilters();
            game_.state().glowval = s;
            c.setFilters({myGlow_});
            return;
        }
    }
    removefilters();
}

void HairSections::removefilters() {
    game_.state().glowval = 0;
    for (int s = 1; s <= kSectionCount; ++s) section(s).setFilters({});
}

bool HairSections::noneUp() { return firstUp() == 0; }

int HairSections::firstUp() {
    for (int s = 1; s <= kSectionCount; ++s)
        if (putUpLayer(s).currentFrame() != noneFrame(steps(s))) return s;
    return 0;
}

std::vector<std::string> HairSections::shownBows() {
    std::vector<std::string> bows;
    for (int s = 1; s <= kSectionCount; ++s) {
        // The qualified name is needed: a plain section(s) here is the member that returns a Clip.
        std::string bow = std::string(putUpLayerPath(s)) + "." + std::string(model::hair::section(s).hotSpot);
        if (game_.has(bow)) bows.push_back(bow);
    }
    return bows;
}

}  // namespace stations::style
