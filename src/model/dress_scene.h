// The dress-up station's scene: the wardrobe panel, its category buttons, the slide-in carrier
// and the proxy that carries an item to the client. One table for the library, the station and
// the tests.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/clip_paths.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"

namespace model::dress {

// Root-level instances of the scene.
inline constexpr const char* kPanel = "pannelMc";
inline constexpr const char* kSlideIn = "pannelSlideMc";  // the two-frame carrier of the slide-in
inline constexpr const char* kProxy = "dressClip";
inline constexpr const char* kClose = "closeBut";  // on the panel's open frames
inline constexpr const char* kReset = "resetBut";
inline constexpr const char* kBack = "backBut";
inline constexpr const char* kFinish = "finishBut";
// A picture hint for children who cannot read yet: a finger carries an item from the open
// drawer to the client, over and over, until the first item is put on in this visit.
inline constexpr const char* kDragHint = "dragHintMc";

// Library symbols of the scene.
inline constexpr const char* kPanelSymbol = "WardrobePanel";
inline constexpr const char* kSlideInSymbol = "WardrobeSlideIn";
inline constexpr const char* kProxySymbol = "DressProxy";
inline constexpr const char* kDragHintSymbol = "WardrobeDragHint";
inline constexpr int kDragHintFrames = 90;
inline constexpr const char* kResetSymbol = "ResetButton";  // the shared round buttons
inline constexpr const char* kBackSymbol = "BackButton";
inline constexpr const char* kFinishSymbol = "FinishButton";

// Where the panel is laid out (its origin is its centre); every slide comes in from kSlideFromX.
inline constexpr double kPanelX = 592, kPanelY = 292;
inline constexpr double kSlideFromX = 1000;
inline constexpr double kSlideSeconds = 1.0;
inline constexpr double kFadeInSeconds = 1.0;

// The proxy at rest: the first cap's picture, out of view to the right, not on the pointer.
inline constexpr int kProxyRestFrame = 7;
inline constexpr double kProxyRestX = 1000, kProxyY = 300;
inline constexpr int kProxyFrames = 30;

// The whole child in this scene.
inline constexpr double kModelScale = 0.8, kModelX = 350, kModelY = 350;

inline constexpr std::string_view kDropZone = salon::kDropZonePath;
inline constexpr int kItems = 6;
inline constexpr int kClosedFrame = 1;

// One wardrobe category. Item k (1..6) is carried on proxy frame proxyBase + k - 1 and, when
// it lands, puts its layer on frame k.
struct Category {
    std::string_view button;  // category button at the root
    std::string_view buttonSymbol;
    std::string_view title;  // shown on the open panel (its id in the catalogue)
    int panelFrame;
    std::string_view itemStem;  // item buttons are itemStem + "1" … itemStem + "6"
    int proxyBase;
    std::string_view layer;    // the layer an item lands on
    std::string_view artFile;  // the layer's pictures, artId + "1" … artId + "6"
    std::string_view artId;
};

inline constexpr std::array<Category, 5> kCategories{{
    {"dressBut", "DressCategoryButton", "dress.dresses", 2, "dressBut", 1, salon::kDressPath, "client.svg", "dress_"},
    {"capBut", "CapCategoryButton", "dress.caps", 3, "capBut", 7, salon::kCapPath, "client.svg", "cap_"},
    {"shoeBut", "ShoeCategoryButton", "dress.shoes", 4, "shoeBut", 13, salon::kShoePath, "client.svg", "shoe_"},
    {"handthingsBut", "HandthingsCategoryButton", "dress.hand_things", 5, "handthingsBut", 19, salon::kHandThingsPath,
     "salon.svg", "handthing_"},
    {"glovesBut", "GlovesCategoryButton", "dress.gloves", 6, "glovesBut", 25, salon::kGlovesPath, "client.svg",
     "gloves_"},
}};

inline std::string itemName(const Category& c, int item) { return std::string(c.itemStem) + std::to_string(item); }
inline std::string itemArtId(const Category& c, int item) { return std::string(c.artId) + std::to_string(item); }

// The category whose items a proxy frame shows (frames 1..30), or null.
inline const Category* categoryOfProxyFrame(int frame) {
    for (const Category& c : kCategories)
        if (frame >= c.proxyBase && frame < c.proxyBase + kItems) return &c;
    return nullptr;
}

// The reset look: dress 3, every accessory off.
inline constexpr int kResetDressFrame = 3, kNoneFrame = 7;

// Every clip path the dress-up station's code resolves.
inline constexpr auto kScenePaths = concatPaths(
    screens::kOverlayPaths, std::to_array<std::string_view>({kPanel, kProxy, kDragHint}),
    std::to_array<std::string_view>({salon::kModelPath, salon::kCapePath, salon::kHandsPath, salon::kDropZonePath,
                                     salon::kDressPath, salon::kCapPath, salon::kShoePath, salon::kGlovesPath,
                                     salon::kHandThingsPath, salon::kBackdropPath, salon::kFacePath}));

}  // namespace model::dress
