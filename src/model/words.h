// Words set in the game's font, as a picture item of a symbol.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/art.h"
#include "model/catalogue.h"

namespace model {

// The top of a line of the game's font whose capitals stand centred on centreY: they reach
// from a tenth of the size below the line's top down to the baseline at 0.88 of it.
inline constexpr double lineTopCentredOn(double centreY, double size) { return centreY - 0.49 * size; }

// Centred in a box `width` wide whose top left is x, y, on one line (set smaller where a language's
// words are longer); an outline only with outlineWidth > 0.
inline engine::ArtItem words(std::string text, double x, double y, double width, double size,
                             uint32_t colour = 0x5B2A4E, uint32_t outline = 0, double outlineWidth = 0,
                             int maxLines = 1) {
    engine::TextArt t;
    t.text = std::move(text);
    t.x = x;
    t.y = y;
    t.width = width;
    t.size = size;
    t.color = colour;
    t.outline = outline;
    t.outlineWidth = outlineWidth;
    t.maxLines = maxLines;
    return engine::text(t);
}

}  // namespace model
