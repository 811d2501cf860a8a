// The voice's and the language's controls: the voice toggle beside the sound toggles, the
// speaker button beside the station caption that says it again, and the title's globe, which
// opens a card of the ten languages for a grown-up to pick one.
#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/symbol.h"

namespace model {

// The choices the device keeps.
inline constexpr const char* kVoiceChoice = "voice";        // "on" or "off"
inline constexpr const char* kLanguageChoice = "language";  // a language's code

// The voice toggle at the root of every scene: frame 1 on, 2 off; its icon takes the presses.
inline constexpr std::string_view kVoiceToggle = "snd_mc2";
inline constexpr std::string_view kVoiceToggleIcon = "snd1_mc2";
inline constexpr engine::Point kVoiceTogglePlace{760, 100};

// The speaker button of the caption symbol (every frame), left of the panel.
inline constexpr std::string_view kSayAgainButton = "sayAgainBut";

// The title's globe and the language card (frame 1 closed, 2 open), at the root of the title.
inline constexpr std::string_view kGlobeButton = "globeBut";
inline constexpr engine::Point kGlobePlace{700, 100};
inline constexpr std::string_view kLanguagePanel = "languagePanel";
inline constexpr std::string_view kLanguageClose = "languageCloseBut";
inline constexpr int kPanelClosed = 1, kPanelOpen = 2;
// The card's button of a language: "lang_" + its code.
inline std::string languageButton(std::string_view code) { return "lang_" + std::string(code); }
// Its path from the root.
inline std::string languageButtonPath(std::string_view code) {
    return std::string(kLanguagePanel) + "." + languageButton(code);
}

// The say-again button's symbol, for the caption to lay out.
void defineSayAgainButton(engine::Library& lib);
// The voice toggle on every scene, and the globe and its card on the title.
void defineLanguagePicker(engine::Library& lib, engine::Symbol& root);

}  // namespace model
