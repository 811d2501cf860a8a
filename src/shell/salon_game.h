// SalonGame: the one controller. It is the root clip's owner, whose ten frames are the scenes;
// it holds the game-state fields, the sound board and the stations, and runs the scene flow.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art.h"
#include "engine/clip.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/symbol.h"
#include "model/catalogue.h"
#include "platform/services.h"
#include "shell/art_ahead.h"
#include "shell/game_state.h"
#include "shell/look_book.h"
#include "shell/parents_gate.h"
#include "shell/sound_board.h"
#include "shell/voice.h"

namespace shell {

// Scene labels in root-frame order: frame 1 startPage … frame 9 instPage, frame 10 lookBook.
inline constexpr const char* kSceneLabels[10] = {"startPage", "level1", "level6", "level2",   "level3",
                                                 "level4",    "level5", "final",  "instPage", "lookBook"};

// Build-time settings (CMake), with the defaults of a stock build.
struct Settings {
    std::string storePage;        // https://…?id=Developer+Name
    std::string socialProfileId;  // 15 digits
    std::string adUnitId;
    std::string promoServer;    // http://…/md.request.php; empty: no advert server, no network
    std::string promoSiteId;    // 32 hex
    std::string promoSecondId;  // 16 hex
    bool parentsGate = true;    // a grown-ups' check before every link out
    static Settings fromBuild();
};

// A station: its entry procedure, run by the root arriving on its scene frame.
class Scene {
public:
    virtual ~Scene() = default;
    virtual void enter() = 0;
    // What enter() does to clips that stay from the scene before, as far as it changes their
    // art (see EntryChange): the art is got ready before the scene shows.
    virtual std::vector<EntryChange> entryChanges() const { return {}; }
};

class SalonGame;

// The scenes of a game, one per root frame in order (kSceneLabels), made for that game.
using SceneMaker = std::function<std::vector<std::unique_ptr<Scene>>(SalonGame& game)>;

class SalonGame {
public:
    // The salon: the title, the six stations, the finish, the instructions and the look-book. Defined beside the
    // stations (src/stations/salon_scenes.cpp): the shell, which they build on, knows none of them.
    SalonGame(platform::Services& services, std::string assetsDir, Settings settings = Settings::fromBuild());
    // Builds the library (checking every symbol and art file: throws std::runtime_error with a
    // message naming the file or symbol), makes the scenes, and enters the title scene.
    SalonGame(platform::Services& services, std::string assetsDir, Settings settings, const SceneMaker& makeScenes);
    ~SalonGame();

    engine::Stage& stage() { return *stage_; }
    engine::Library& library() { return library_; }
    engine::Renderer& renderer() { return *renderer_; }
    // Lets the art source get the art of later scenes ready while the game idles (a window game,
    // once its first frame shows); without it, art is made ready when first drawn.
    void prepareArtWhileIdle() { art_->prepareInBackground(); }
    // One slice of rasterising, ahead of need, the art of the shown scene and of the scenes that
    // can follow it (see ArtAhead): a windowed run calls it in each frame's spare time. Returns
    // the rasterisations made.
    int prepareAhead(const PrepareSlice& slice) { return ahead_->prepare(slice); }
    // The share of the shown scene's art that is ready, 0..1 (0 before any preparation).
    double shownSceneReadiness() { return ahead_->shownSceneReadiness(); }
    engine::Clip& root() { return *stage_->root(); }
    GameState& state() { return state_; }
    SoundBoard& sound() { return *sound_; }
    platform::Services& services() { return services_; }
    // The interstitial adverts: the platform's service, or the one made for this game's stage.
    platform::AdService& ads() { return *ads_; }
    const Settings& settings() const { return settings_; }
    ParentsGate& gate() { return *gate_; }
    // Every finished look kept, on the platform's shelf.
    LookBook& looks() { return *looks_; }
    Voice& voice() { return *voice_; }

    // The language the game speaks and shows, and its texts. It starts as the one a grown-up
    // picked on this device, else the device's own (English when the game does not speak it).
    const std::string& language() const { return texts_.language(); }
    const model::Texts& texts() const { return texts_; }
    // Switches to another language the game speaks (anything else is ignored) and keeps the
    // pick on the device. The game starts again on its title in that language at the next tick,
    // so a handler may ask for it: the scene it runs in is not pulled from under it.
    void setLanguage(const std::string& code);
    // A switch asked for takes place now (tick() calls it first; so may a caller between ticks).
    void applyPendingLanguage();

    // Everything that leaves the game goes through here: the address opens outside the game
    // once the parents' gate is passed.
    void openOutside(const std::string& address) { gate_->openOutside(address); }

    // The clip at a dotted path from the root. The paths each scene's code asks for are listed
    // in that scene's model header (kScenePaths), and a test resolves every one in its scene.
    // A path that names no clip of the current scene is a programmer's error: its first miss in
    // a scene is logged ("no clip at PATH in scene LABEL"; later misses of it there are not) and
    // then stops a debug build. A release build goes on with the stand-in: one empty clip made
    // at start-up, never in the tree, so never drawn nor a pointer's target, and shared by every
    // miss; what the handler does to it (its frame, place, visibility) stays on it and shows
    // nowhere. onClip() and applyHoverRule() report their misses the same way. Ask has() first
    // where a clip may rightly be absent.
    engine::Clip& clip(std::string_view path);
    bool has(std::string_view path) const;

    // Scene changes: the root goes to the label and stops; the new scene's entry runs inside.
    void gotoScene(std::string_view label);
    std::string scene() const;

    // Shared entry steps.
    void playIntroClip();      // maskanim from frame 2
    void advertShowAndLoad();  // show the pending interstitial if ready; load the next
    void entryIris();          // iris on maskAnim, centred, 1 s
    // The style station's fade of the cover: shown in full, then fading away over `seconds`.
    void fadeOutCover(double seconds);

    // Whether a control that leaves the shown scene may take the present tap. A scene's way out
    // opens once its entry is over (its iris has closed, then a short settle), and only to a
    // press made after that: the second tap of a double tap on Next never reaches the control
    // that the next scene has in the same place, and a way out moves one scene per tap.
    bool exitOpen() const;

    // Toolkit: the hover rule over a family of ToolButtons (paths from the root), in order.
    void applyHoverRule(const engine::PointerEvent& e, std::initializer_list<std::string_view> buttons);
    // Parking a proxy: release it, put it on its parking frame, x 1000, show the cursor if asked.
    void park(engine::Clip& proxy, int parkingFrame, bool showCursor);
    // Taking a tool: the proxy on `frame`, attached centred, cursor hidden if asked.
    void take(engine::Clip& proxy, int frame, bool hideCursor);

    // Frame loop entry points used by the window and the automation tool.
    void tick();  // one frame-loop tick (clips, tweens, network completions)

    // Registration helpers that keep handler names (registering twice is a no-op).
    void onStage(engine::EventKind kind, std::string name, engine::Handler fn);
    void offStage(engine::EventKind kind, std::string_view name);
    void onClip(std::string_view path, engine::EventKind kind, std::string name, engine::Handler fn);

private:
    // Builds the library in the current language, the stage, the scenes and the services made
    // for them, and enters the title.
    void build();
    void tearDown();
    std::string startingLanguage() const;
    model::Texts loadTexts(const std::string& code) const;
    void buildLibrary();
    void reportMissingClip(std::string_view path);
    void wireScenes(const SceneMaker& makeScenes);
    void settleEntry();  // a tick of the shown scene's entry: opens its way out once it is over

    platform::Services& services_;
    std::string assetsDir_;
    Settings settings_;
    SceneMaker makeScenes_;
    model::Texts texts_;
    std::string pendingLanguage_;  // asked for, taking place at the next tick
    GameState state_;
    engine::Library library_;
    std::unique_ptr<engine::ArtStore> art_;
    uint64_t sceneMark_ = 0;        // the art store's use mark when the shown scene was entered
    uint64_t renderMark_ = 0;       // the renderer's, likewise
    bool dropLeftOverArt_ = false;  // the scene left behind still has rasters to give back
    std::unique_ptr<engine::Stage> stage_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<ArtAhead> ahead_;
    std::unique_ptr<platform::AdService> madeAds_;  // when the services make the adverts per game
    platform::AdService* ads_ = nullptr;
    std::unique_ptr<SoundBoard> sound_;
    std::unique_ptr<ParentsGate> gate_;
    std::unique_ptr<LookBook> looks_;
    std::unique_ptr<Voice> voice_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // index = root frame - 1
    std::shared_ptr<engine::Clip> standIn_;       // what clip() returns on a miss
    std::set<std::string> missingClips_;          // "scene path" of each lookup that missed, logged once
    engine::TweenHandle coverTransition_;         // the cover's running iris or fade; a new one replaces it
    bool started_ = false;                        // the root's entry scripts run once the root is on the stage
    int settleTicks_ = 0;                         // ticks the shown scene's entry has been still
    bool entryOver_ = false;                      // the shown scene's way out is open…
    uint64_t exitPressMark_ = 0;                  // …to presses after this many
};

}  // namespace shell
