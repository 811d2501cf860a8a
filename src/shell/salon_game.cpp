#include "shell/salon_game.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "model/library.h"
#include "model/screens_layout.h"
#include "model/language_picker.h"
#include "model/station_widgets.h"
#include "platform/file_io.h"
#include "platform/freed_memory.h"
#include "platform/game_art.h"

namespace shell {

namespace {
constexpr double kIrisSeconds = 1.0;
// After the entry's iris (or from arrival, where there is none) a scene stands this long before
// its way out takes a tap: longer than a child's double tap, short beside a station's play.
constexpr int kExitSettleTicks = engine::kTicksPerSecond / 2;
constexpr const char* kStandInSymbol = "StandIn";  // one empty frame: the clip a lookup miss returns

std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}
}  // namespace

SalonGame::SalonGame(platform::Services& services, std::string assetsDir, Settings settings,
                     const SceneMaker& makeScenes)
    : services_(services), assetsDir_(std::move(assetsDir)), settings_(std::move(settings)), makeScenes_(makeScenes) {
    art_ = std::make_unique<engine::ArtStore>(platform::openGameArt(assetsDir_));
    texts_ = loadTexts(startingLanguage());
    build();
}

std::string SalonGame::startingLanguage() const {
    if (auto picked = services_.device.kept(model::kLanguageChoice); picked && model::speaksLanguage(*picked))
        return *picked;
    return model::pickLanguage(services_.device.languages());
}

// A language's file that is missing or damaged leaves its words to English, and says so.
model::Texts SalonGame::loadTexts(const std::string& code) const {
    if (code == "en") return model::Texts();
    std::string file = "lang/" + code + ".po";
    auto po = platform::readFile(assetsDir_ + "/" + file);
    std::vector<std::string> problems;
    model::Catalogue catalogue = po ? model::Catalogue::parse(*po, &problems) : model::Catalogue();
    if (!po) services_.log.line("cannot read assets/" + file + ": its words are shown in English");
    for (const auto& p : problems) services_.log.line("assets/" + file + ": " + p);
    return model::Texts(code, std::move(catalogue));
}

void SalonGame::build() {
    buildLibrary();
    stage_ = std::make_unique<engine::Stage>(library_, *art_);
    renderer_ = std::make_unique<engine::Renderer>(*art_);
    ahead_ = std::make_unique<ArtAhead>(*stage_, [this](int frame) {
        return frame >= 1 && frame <= int(scenes_.size()) ? scenes_[frame - 1]->entryChanges()
                                                          : std::vector<EntryChange>{};
    });
    ads_ = &services_.ads.serviceFor(*stage_, madeAds_);
    sound_ = std::make_unique<SoundBoard>(*this, services_.audio);
    looks_ = std::make_unique<LookBook>(services_.looks);
    voice_ = std::make_unique<Voice>(*this, services_.speech);
    wireScenes(makeScenes_);
    gate_ = std::make_unique<ParentsGate>(*this, settings_.parentsGate);

    std::vector<std::string> problems = library_.checkReferences();
    for (auto& p : art_->check(library_.allArt())) problems.push_back(p);
    if (!problems.empty()) throw std::runtime_error(joinLines(problems));

    standIn_ = stage_->instantiate(kStandInSymbol, "");
    stage_->setRoot(stage_->instantiate("SalonGame", ""));
    started_ = true;
    scenes_[0]->enter();  // the run starts with the arrival on the title
}

SalonGame::~SalonGame() = default;

void SalonGame::buildLibrary() {
    library_.define(kStandInSymbol, 1);
    model::defineLibrary(library_, texts_);
}

void SalonGame::setLanguage(const std::string& code) {
    if (model::speaksLanguage(code)) pendingLanguage_ = code;
}

void SalonGame::applyPendingLanguage() {
    if (pendingLanguage_.empty()) return;
    std::string code = std::exchange(pendingLanguage_, {});
    services_.device.keep(model::kLanguageChoice, code);
    if (code == language() || services_.device.startsAgainForLanguage()) return;
    bool music = sound_->musicOn(), effects = sound_->effectsOn();
    tearDown();
    texts_ = loadTexts(code);
    build();
    sound_->keepToggles(music, effects);
}

// Everything made for the stage goes, the stage last but the services' own.
void SalonGame::tearDown() {
    started_ = false;
    services_.speech.stop();
    services_.audio.stopAll();
    if (coverTransition_) coverTransition_->cancel();
    coverTransition_ = {};
    scenes_.clear();
    gate_.reset();
    voice_.reset();
    sound_.reset();
    standIn_.reset();
    ahead_.reset();
    renderer_.reset();
    stage_.reset();
    ads_ = nullptr;
    madeAds_.reset();
    library_ = engine::Library();
    missingClips_.clear();
    dropLeftOverArt_ = false;
    art_->clearRasters();
    state_ = GameState{};
}

void SalonGame::wireScenes(const SceneMaker& makeScenes) {
    scenes_ = makeScenes(*this);
    if (scenes_.size() != std::size(kSceneLabels) ||
        std::find(scenes_.begin(), scenes_.end(), nullptr) != scenes_.end())
        throw std::logic_error("SalonGame: the scene maker must make one scene for each of the " +
                               std::to_string(std::size(kSceneLabels)) + " root frames; it made " +
                               std::to_string(scenes_.size()));
    engine::Symbol& root = library_.get("SalonGame");
    for (int frame = 1; frame <= static_cast<int>(std::size(kSceneLabels)); ++frame) {
        root.script(frame, [this, frame](engine::Clip&) {
            if (!started_) return;
            // Art the scene before the one just left drew, and nothing since, goes back.
            art_->dropRastersUnusedSince(sceneMark_);
            sceneMark_ = art_->useMark();
            renderer_->dropCachesUnusedSince(renderMark_);
            dropLeftOverArt_ = true;
            entryOver_ = false;
            settleTicks_ = 0;
            scenes_[frame - 1]->enter();
            // Taken after the entry: a picture the entry makes (the finish keeps its look) is not
            // the new scene drawn, and must not let the left-over art go before it is.
            renderMark_ = renderer_->useMark();
        });
    }
}

engine::Clip& SalonGame::clip(std::string_view path) {
    if (engine::Clip* c = stage_->find(path)) return *c;
    reportMissingClip(path);
    return *standIn_;
}

void SalonGame::reportMissingClip(std::string_view path) {
    std::string key = scene() + " " + std::string(path);
    if (!missingClips_.insert(key).second) return;
    services_.log.line("no clip at " + std::string(path) + " in scene " + scene());
    // The negated literal is false, so the assert fails whenever it is reached; with NDEBUG it is
    // gone. The log line is written first, so a debug build leaves it before stopping.
    assert(!"SalonGame::clip: no clip at this path in this scene (the log line names both): fix the "
            "instance name, or lay the clip out in the scene's model (src/model), or ask has() first");
}

bool SalonGame::has(std::string_view path) const { return stage_->find(path) != nullptr; }

void SalonGame::gotoScene(std::string_view label) { root().gotoAndStop(label); }

// Without a root the label is empty, so a miss reported that early still gets a key and a log
// line.
std::string SalonGame::scene() const { return stage_->root() ? stage_->root()->currentLabel() : std::string(); }

void SalonGame::playIntroClip() { clip(model::screens::kIntro).gotoAndPlay(2); }

void SalonGame::advertShowAndLoad() {
    if (ads_->isReady()) ads_->show();
    // Runs whether or not an advert was shown, so a call that found none ready still asks for one.
    ads_->load();
}

// The cover outlives the scenes, and so does a transition on it: an older one left running
// would hide the cover when it ends, in the middle of the newer one.
void SalonGame::entryIris() {
    // Looked up on the stage and not through clip(), so a scene without the cover is passed over
    // with no report and no debug stop.
    engine::Clip* cover = stage_->find(model::screens::kCover);
    if (!cover) return;
    if (coverTransition_) coverTransition_->cancel();
    cover->setAlpha(1);  // a fade may have left it transparent
    coverTransition_ = stage_->tweens().irisOut(*cover, engine::GridPoint::Centre, kIrisSeconds);
}

void SalonGame::fadeOutCover(double seconds) {
    engine::Clip* cover = stage_->find(model::screens::kCover);
    if (!cover) return;
    if (coverTransition_) coverTransition_->cancel();
    cover->setMask(std::nullopt);  // the whole cover, not what an iris left of it
    // A finished iris leaves the cover hidden, and a fade on a hidden clip would show nothing.
    cover->setVisible(true);
    coverTransition_ = stage_->tweens().fadeOut(*cover, seconds);
}

void SalonGame::applyHoverRule(const engine::PointerEvent& e, std::initializer_list<std::string_view> buttons) {
    for (std::string_view path : buttons) {
        engine::Clip* b = stage_->find(path);
        if (!b) {
            reportMissingClip(path);
            continue;
        }
        if (e.targetName() == b->name() && b->clickable() && b->currentFrame() == model::widgets::kToolIdle) {
            sound_->rollsound(&e);
            b->gotoAndStop(model::widgets::kToolHover);
        } else if (b->currentFrame() != model::widgets::kToolInUse) {
            b->gotoAndStop(model::widgets::kToolIdle);
        }
    }
}

void SalonGame::park(engine::Clip& proxy, int parkingFrame, bool showCursor) {
    stage_->release(proxy);
    proxy.gotoAndStop(parkingFrame);
    proxy.setX(1000);
    if (showCursor) stage_->setCursorVisible(true);
}

// A false hideCursor leaves the cursor as it is and does not show it; showCursor in park() works
// the same way round.
void SalonGame::take(engine::Clip& proxy, int frame, bool hideCursor) {
    proxy.gotoAndStop(frame);
    stage_->attach(proxy);
    if (hideCursor) stage_->setCursorVisible(false);
}

void SalonGame::tick() {
    // Once the new scene has been drawn, what it did not draw is the scene left behind: its
    // rasters and cached looks go (drawn again, they are made again), and so does the memory
    // they held.
    if (dropLeftOverArt_ && renderer_->useMark() > renderMark_) {
        ahead_->keepCached();  // what the next scenes draw stays (a back control's station)
        art_->dropRastersUnusedSince(sceneMark_);
        renderer_->dropCachesUnusedSince(renderMark_);
        platform::returnFreedMemory();
        dropLeftOverArt_ = false;
    }
    applyPendingLanguage();
    gate_->discardClosed();
    stage_->tick();
    gate_->tick();
    settleEntry();
    services_.http.poll();
    services_.images.poll();
    voice_->listen();
}

void SalonGame::settleEntry() {
    if (entryOver_) return;
    if (coverTransition_ && coverTransition_->running()) {
        settleTicks_ = 0;
        return;
    }
    if (++settleTicks_ < kExitSettleTicks) return;
    entryOver_ = true;
    exitPressMark_ = stage_->pressCount();
}

bool SalonGame::exitOpen() const { return entryOver_ && stage_->pressCount() > exitPressMark_; }

// The frame scripts do not remove stage handlers on a scene change; offStage() with the same kind
// and name does.
void SalonGame::onStage(engine::EventKind kind, std::string name, engine::Handler fn) {
    stage_->listeners().add(kind, std::move(name), std::move(fn));
}

void SalonGame::offStage(engine::EventKind kind, std::string_view name) { stage_->listeners().remove(kind, name); }

void SalonGame::onClip(std::string_view path, engine::EventKind kind, std::string name, engine::Handler fn) {
    engine::Clip* c = stage_->find(path);
    if (!c) return reportMissingClip(path);
    c->listeners().add(kind, std::move(name), std::move(fn));
}

}  // namespace shell
