// The salon's scenes in root-frame order: the shell's screens around the six stations. The game
// is assembled here, above both, so that the shell never reaches down into a station.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "shell/finish_scene.h"
#include "shell/look_book_scene.h"
#include "shell/salon_game.h"
#include "shell/title_scene.h"
#include "stations/colour/colour_station.h"
#include "stations/dress/dress_station.h"
#include "stations/makeup/makeup_station.h"
#include "stations/steam/steam_station.h"
#include "stations/style/style_station.h"
#include "stations/wash/wash_station.h"

namespace {

std::vector<std::unique_ptr<shell::Scene>> salonScenes(shell::SalonGame& game) {
    std::vector<std::unique_ptr<shell::Scene>> scenes;
    scenes.push_back(std::make_unique<shell::TitleScene>(game));         // 1 startPage
    scenes.push_back(std::make_unique<stations::SteamStation>(game));    // 2 level1
    scenes.push_back(std::make_unique<stations::WashStation>(game));     // 3 level6
    scenes.push_back(std::make_unique<stations::StyleStation>(game));    // 4 level2
    scenes.push_back(std::make_unique<stations::ColourStation>(game));   // 5 level3
    scenes.push_back(std::make_unique<stations::MakeupStation>(game));   // 6 level4
    scenes.push_back(std::make_unique<stations::DressStation>(game));    // 7 level5
    scenes.push_back(std::make_unique<shell::FinishScene>(game));        // 8 final
    scenes.push_back(std::make_unique<shell::InstructionsScene>(game));  // 9 instPage
    scenes.push_back(std::make_unique<shell::LookBookScene>(game));      // 10 lookBook
    return scenes;
}

}  // namespace

namespace shell {

SalonGame::SalonGame(platform::Services& services, std::string assetsDir, Settings settings)
    : SalonGame(services, std::move(assetsDir), std::move(settings), salonScenes) {}

}  // namespace shell
