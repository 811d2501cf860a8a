/*
 * Attaches the handlers of the title and instructions screens, whose buttons lead from startPage
 * to instPage and on to level1. Each scene's enter() does the wiring through game_.onClip(), and
 * the title's also resets the game state, loads the adverts and sets up sound and voice. The
 * handlers capture this, so the scenes and their link and language members must outlive them.
 */
#include "shell/title_scene.h"

#include "engine/clip.h"
#include "model/catalogue.h"
#include "model/language_picker.h"
#include "model/screens_layout.h"
#include "shell/look_book_scene.h"

namespace shell {

using engine::EventKind;
using engine::PointerEvent;
namespace screens = model::screens;

void StoreLinks::logod(const PointerEvent&) {
    game_.sound().rollsound1();
    game_.openOutside(game_.settings().storePage);
}

void StoreLinks::fbbutton(const PointerEvent&) {
    game_.openOutside("fb://profile/" + game_.settings().socialProfileId);
}

void StoreLinks::registerMoreGames() {
    game_.onClip(screens::kMoreGamesButton, EventKind::RollOver, "rollsound",
                 [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
    game_.onClip(screens::kMoreGamesButton, EventKind::Click, "logod", [this](const PointerEvent& e) { logod(e); });
}

// Looks only at the root's direct children; a cross nested deeper keeps its visibility.
void StoreLinks::applyCrossParameters() {
    // The banners of a scene are laid out where the scene wants them; their authored parameter is
    // whether they may fetch the house advert, which every build allows.
    for (const auto& child : game_.root().children())
        if (child->name() == "cross") child->setVisible(true);
}

void TitleScene::enter() {
    GameState& s = game_.state();
    links_.applyCrossParameters();
    game_.onClip(screens::kSocialButton, EventKind::Click, "fbbutton",
                 [this](const PointerEvent& e) { links_.fbbutton(e); });
    // adsloaded keeps initialise() from running again while it is set, whereas load() below runs
    // at every title entry.
    if (!s.adsloaded) {
        game_.ads().initialise(game_.settings().adUnitId);
        s.adsloaded = true;
    }
    game_.ads().load();
    s.resetForTitle();
    game_.entryIris();
    s.dreamval = 0;
    game_.root().stop();
    game_.onClip(screens::kPlayButton, EventKind::Click, "playFun", [this](const PointerEvent& e) { playFun(e); });
    game_.onClip(screens::kPlayButton, EventKind::RollOver, "rollsound",
                 [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
    links_.registerMoreGames();
    registerAlbumButton(game_);
    // Starts the title music if its toggle is on, and attaches the handlers of both sound toggles.
    game_.sound().setUp();
    game_.voice().armToggle();
    languages_.registerHandlers();
}

void LanguagePicker::registerHandlers() {
    // A child who taps the globe gets the grown-ups' check, not the languages.
    game_.onClip(model::kGlobeButton, EventKind::Click, "openLanguages", [this](const PointerEvent&) {
        game_.sound().rollsound1();
        // The click itself opens nothing: open() is handed to the gate as a callback.
        game_.gate().ask([this] { open(); });
    });
    game_.onClip(model::kGlobeButton, EventKind::RollOver, "rollsound",
                 [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
}

// The card's buttons are made afresh each time it opens.
void LanguagePicker::open() {
    // The panel goes to its open frame first, because the buttons given handlers below belong to
    // the open card.
    game_.clip(model::kLanguagePanel).gotoAndStop(model::kPanelOpen);
    for (const model::Language& l : model::kLanguages) {
        // Each handler runs long after this loop has ended, so it captures its own copy of the
        // code.
        std::string code = l.code;
        game_.onClip(model::languageButtonPath(code), EventKind::Click, "pickLanguage",
                     [this, code](const PointerEvent&) { pick(code); });
    }
    // The close button is addressed by a dotted path, the panel's name and then the button's.
    game_.onClip(std::string(model::kLanguagePanel) + "." + std::string(model::kLanguageClose), EventKind::Click,
                 "closeLanguages", [this](const PointerEvent&) { close(); });
}

void LanguagePicker::close() {
    game_.sound().rollsound1();
    game_.clip(model::kLanguagePanel).gotoAndStop(model::kPanelClosed);
}

// Closes the card as close() does, then changes the language. setLanguage() comes last because it
// starts the game again, so nothing here relies on the old one afterwards.
void LanguagePicker::pick(const std::string& code) {
    game_.sound().rollsound1();
    game_.clip(model::kLanguagePanel).gotoAndStop(model::kPanelClosed);
    game_.setLanguage(code);
}

void TitleScene::playFun(const PointerEvent&) {
    // While the exit is not open the click is dropped whole, with neither sound nor scene change.
    if (!game_.exitOpen()) return;
    game_.sound().rollsound1();
    game_.gotoScene("instPage");
}

// Does less than the title's entry: it neither calls the sound board's setUp() nor arms the voice
// toggle, and it runs entryIris() after the handlers are attached.
void InstructionsScene::enter() {
    game_.onClip(screens::kGoButton, EventKind::Click, "playFun1", [this](const PointerEvent& e) { playFun1(e); });
    game_.onClip(screens::kGoButton, EventKind::RollOver, "rollsound",
                 [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
    links_.registerMoreGames();
    game_.entryIris();
}

void InstructionsScene::playFun1(const PointerEvent&) {
    // The same guard as in TitleScene::playFun(), here before level1.
    if (!game_.exitOpen()) return;
    game_.sound().rollsound1();
    game_.gotoScene("level1");
}

}  // namespace shell
