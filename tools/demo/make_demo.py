"""Writes assets/demo/demo.txt: the built-in demo, a whole visit of the salon as a player plays it.

Title → instructions → steam → wash → cut and style → colour → make-up → dress-up → finish,
using every tool at least once, with a screenshot of every scene, the saved picture and the
printed page. Relative files are written under salon-replay's --out folder.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "demo", "demo.txt")
lines = []


def say(*cmds):
    lines.extend(cmds)


def note(text):
    lines.append("# " + text)


def repeat(cmd, n):
    lines.extend([cmd] * n)


note("Quillaby Salon: the built-in demo (written by tools/demo/make_demo.py)")
note("title and instructions")
# Each scene's way out takes a tap once its iris has closed and it has settled.
say("tick 40", "shot 01-title.png", "tick 10", "tap playBut", "tick 40", "shot 02-instructions.png",
    "tick 10", "tap goBut", "tick 90", "expect scene level1")

note("steam station: the steamer, its switch twice, the towel")
say("shot 03-steam.png", "tap bgMc.steamMc", "tick 60", "tap bgMc.steamMc.steam.onBut", "tick 50",
    "shot 04-steam-steaming.png", "tick 80", "tap bgMc.steamMc.steam.onBut", "tick 90",
    "tap bgMc.towelMc", "tick 10", "shot 05-steam-towel.png", "tick 80", "expect scene level6")

note("wash station: wet, shampoo, rinse, dry, cheer up")
say("tap bgMc.toolMc1")
for layer in ("w1", "w2", "w3"):
    repeat("move bgMc.modelMc.hairMc." + layer, 44)
    if layer == "w2":
        say("shot 06-wash-wetting.png")
say("move bgMc.modelMc.hairMc.w3", "expect field waterCount 10", "tick 5", "tap bgMc.toolMc2")
for layer in ("b1", "b2", "b3"):
    repeat("tap bgMc.modelMc.hairMc." + layer, 9)
say("shot 07-wash-lather.png", "tick 5", "tap bgMc.toolMc1")
for layer in ("b1", "b2", "b3"):
    repeat("move bgMc.modelMc.hairMc." + layer, 60)
say("tick 5", "tap bgMc.toolMc3")
for section in ("h4", "h5", "h1") * 33:
    say("move bgMc.modelMc.hairMc." + section)
say("tick 5", "shot 08-wash-crying.png", "tap bgMc.toolMc4", "tap bgMc.modelMc.hitMc", "tick 60",
    "shot 09-wash-happy.png", "tap arrowMc", "tick 40", "expect scene level2")

note("cut and style: curls, a cut, crimps, a brush-out, a bun let down again")
say("tap item2MC",
    "tap bgMc.modelMc.hairMC_mc.h4_mc.h01_mc", "tap bgMc.modelMc.hairMC_mc.h5_mc.h01_mc", "tick 40",
    "tap item2MC", "tap item1MC",
    "tap bgMc.modelMc.hairMC_mc.h2_mc.h01_mc", "tick 14", "tap bgMc.modelMc.hairMC_mc.h2_mc.h01_mc", "tick 14",
    "tap bgMc.modelMc.hairMC_mc.h9_mc.h01_mc", "tick 14", "tap bgMc.modelMc.hairMC_mc.h1_mc.h01_mc", "tick 14",
    "tap item1MC", "tap item6MC",
    "tap bgMc.modelMc.hairMC_mc.h6_mc.h01_mc", "tap bgMc.modelMc.hairMC_mc.h7_mc.h01_mc", "tick 40",
    "tap item6MC", "tap item3MC", "tap bgMc.modelMc.hairMC_mc.h8_mc.h01_mc", "tick 40", "tap item3MC",
    "tap item4MC", "tap bgMc.modelMc.hairMC_mc.h3_mc.h01_mc", "tick 40", "tap item4MC",
    "shot 10-style-put-up.png",
    "tap nextBut1", "tick 50", "expect scene level2",
    "tap bgMc.modelMc.hairMC_mc.h3_mc.h2_mc.hh2_mc", "tick 40",
    "shot 11-style-done.png", "tap nextBut1", "tick 40", "expect scene level3")

note("colour: five colours on five sections")
say("tap coloropt1_mc", "move 271 237", "tap 271 237",
    "tap coloropt3_mc", "move 552 247", "tap 552 247",
    "tap coloropt5_mc", "move 281 393", "tap 281 393",
    "tap coloropt0_mc", "move 408 123", "tap 408 123",
    "tap coloropt01_mc", "move 408 40", "tap 408 40",
    "tap 730 240", "tick 10", "shot 12-colour.png", "tap nextBut2", "tick 40", "expect scene level4")

note("make-up: eye colour, eyebrows, eye shadow, blush and lips")
say("tap makePannel.eyelense3", "tap eyebrowBut", "tap makePannel.eyebrow5",
    "tap eyeshadowBut", "tap makePannel.eyeshadow3", "tap faceshadowBut", "tap makePannel.faceshadow6",
    "tap lipsBut", "tap makePannel.lips2", "tick 45", "shot 13-makeup.png",
    "tap nextBut1", "tick 40", "expect scene level5")

note("dress-up: a dress, a hat, boots, a balloon and gloves, dragged onto the client")
say("tap dressBut", "tick 40", "down 540 397", "move 450 380", "move 350 390", "up 350 390",
    "tap capBut", "tick 40", "down 540 307", "move 350 100", "up 350 100",
    "tap shoeBut", "tick 40", "down 540 307", "move 350 560", "up 350 560",
    "tap handthingsBut", "tick 40", "down 644 397", "move 430 430", "up 430 430",
    "tap glovesBut", "tick 40", "down 644 217", "move 350 420", "up 350 420",
    "tick 40", "shot 14-dress-up.png", "tap finishBut", "tick 50", "expect scene final")

note("finish: save the picture, print it, play again")
say("shot 15-finish.png", "dialog save quillaby.jpg", "tap saveBut",
    "dialog print quillaby-print.pdf 595", "tap printBut", "dump finish.json",
    "tap replayBut", "tick 40", "expect scene startPage")

os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "w") as f:
    f.write("\n".join(lines) + "\n")
print("wrote", os.path.normpath(OUT), len(lines), "lines")
