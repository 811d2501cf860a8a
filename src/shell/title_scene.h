// The title screen (startPage) and the instructions screen (instPage).
#pragma once

#include <string>

#include "engine/events.h"
#include "shell/salon_game.h"

namespace shell {

// The more-games and social links that several screens share.
class StoreLinks {
public:
    explicit StoreLinks(SalonGame& game) : game_(game) {}
    void logod(const engine::PointerEvent&);     // click sound, then the store page
    void fbbutton(const engine::PointerEvent&);  // the social profile, silently
    void registerMoreGames();                    // roll-over and click on moregames
    void applyCrossParameters();                 // the authored settings of the cross instances

private:
    SalonGame& game_;
};

// The globe and its card of languages on the title: a pick starts the game again in it.
class LanguagePicker {
public:
    explicit LanguagePicker(SalonGame& game) : game_(game) {}
    void registerHandlers();
    void open();
    void close();
    void pick(const std::string& code);

private:
    SalonGame& game_;
};

class TitleScene : public Scene {
public:
    explicit TitleScene(SalonGame& game) : game_(game), links_(game), languages_(game) {}
    void enter() override;
    void playFun(const engine::PointerEvent&);

private:
    SalonGame& game_;
    StoreLinks links_;
    LanguagePicker languages_;
};

class InstructionsScene : public Scene {
public:
    explicit InstructionsScene(SalonGame& game) : game_(game), links_(game) {}
    void enter() override;
    void playFun1(const engine::PointerEvent&);

private:
    SalonGame& game_;
    StoreLinks links_;
};

}  // namespace shell
