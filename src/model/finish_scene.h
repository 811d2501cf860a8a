// The finish scene's controls at the root (laid out by defineFinish) and the paths its code
// resolves.
#pragma once

#include <array>
#include <string_view>

#include "model/clip_paths.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"

namespace model::finish {

inline constexpr std::string_view kSaveButton = "saveBut";
inline constexpr std::string_view kPrintButton = "printBut";
inline constexpr std::string_view kReplayButton = "replayBut";
// "Saved!" or "Not saved" for a moment after a save.
inline constexpr std::string_view kSaveNotice = "saveNote";

// Every clip path the finish scene's code resolves.
inline constexpr auto kScenePaths = concatPaths(
    screens::kOverlayPaths, std::to_array<std::string_view>({screens::kIntro, kSaveButton, kPrintButton, kReplayButton,
                                                             kSaveNotice, screens::kMoreGamesButton, salon::kTreePath,
                                                             salon::kModelPath, salon::kCapePath}));

}  // namespace model::finish
