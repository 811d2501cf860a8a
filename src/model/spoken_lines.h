// The words the game says aloud when they come into view: which frames of which symbol show
// them, and the texts (catalogue ids) said, in order, as one line.
#pragma once

#include <string_view>
#include <vector>

namespace model {

struct SpokenLine {
    std::string_view symbol;
    int firstFrame, lastFrame;  // a clip of the symbol on one of these frames shows the line
    std::vector<std::string_view> texts;
};

// Every caption of the stations, the style station's hint and reminder, and the closed
// wardrobe's prompt. (The grown-ups' check says its own question: it is made as it is asked.)
const std::vector<SpokenLine>& spokenLines();

}  // namespace model
