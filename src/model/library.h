// The authored library of the salon: every symbol of the scenes, the salon tree and the client.
//
// Each area defines its own symbols in its own file; defineLibrary() calls them all and then
// lays out the root timeline "SalonGame" (ten scene frames). Root-level station clips are laid
// out per scene by the area that owns them, each in its own child slot, so they start authored
// on every entry; bgMc spans level1..final (root frames 2..8) and lives through them. The held
// tools' proxies come last of all, above the overlays.
#pragma once

#include "engine/symbol.h"
#include "model/catalogue.h"

namespace model {

// Root frames of the scenes.
inline constexpr int kFrameStartPage = 1, kFrameLevel1 = 2, kFrameLevel6 = 3, kFrameLevel2 = 4, kFrameLevel3 = 5,
                     kFrameLevel4 = 6, kFrameLevel5 = 7, kFrameFinal = 8, kFrameInstPage = 9, kFrameLookBook = 10;

// Symbol names shared between areas (each defined by the area named beside it).
inline constexpr const char* kSalonTree = "SalonTree";      // bgMc            (salon)
inline constexpr const char* kClientModel = "ClientModel";  // bgMc.modelMc    (client)
inline constexpr const char* kStyleHair = "StyleHair";      // modelMc.hairMC_mc (style)
inline constexpr const char* kBackHair = "HairSection10";   // modelMc.backhair_mc (style)
inline constexpr const char* kWashHair = "WashHair";        // modelMc.hairMc  (wash)
inline constexpr const char* kWashHead = "WashHead";        // modelMc.headMc  (wash)
inline constexpr const char* kTowelFx = "TowelFx";          // modelMc.h1..h10 "TowelFx1".."TowelFx10" (steam)
inline constexpr const char* kSteamer = "Steamer";          // bgMc.steamMc    (steam)
inline constexpr const char* kTowel = "Towel";              // bgMc.towelMc    (steam)
inline constexpr const char* kWashTool = "WashTool";        // bgMc.toolMc1..4 "WashTool1".."WashTool4" (wash)

// Areas. Each defines its symbols and, given the root symbol, adds its scene's root children.
void defineScreens(engine::Library& lib, engine::Symbol& root);  // title, instructions, shared buttons, toggles, covers
void defineSalon(engine::Library& lib);                          // SalonTree: backdrop, chair, hand things
// On every scene of the salon tree, puts the steam and wash props in view or away (salon_layout.h).
void placeStationProps(engine::Symbol& root);
void defineClient(engine::Library& lib);  // ClientModel: body, face, make-up, clothes
void defineSteam(engine::Library& lib, engine::Symbol& root);
void defineWash(engine::Library& lib, engine::Symbol& root);
void defineStyle(engine::Library& lib, engine::Symbol& root);  // hair sections, tray, proxy
void defineColour(engine::Library& lib, engine::Symbol& root);
void defineMakeup(engine::Library& lib, engine::Symbol& root);
void defineDress(engine::Library& lib, engine::Symbol& root);
void defineFinish(engine::Library& lib, engine::Symbol& root);  // finish buttons, PromoBanner
// The look-book scene, and the title's album button that opens it.
void defineLookBook(engine::Library& lib, engine::Symbol& root);
void defineOverlays(engine::Library& lib, engine::Symbol& root);  // covers, toggles: above the scenes' clips
// The grown-ups' check before links out; not laid out on the root: the shell shows it on demand.
void defineParentsGate(engine::Library& lib);

// Defines everything, its words in `texts`, and returns the root symbol "SalonGame".
engine::Symbol& defineLibrary(engine::Library& lib, const Texts& texts = Texts());

}  // namespace model
