// salon-scene-layers: the layers of each scene of the built-in demo as pictures, for the browser
// benchmark's baseline page, which draws them with the canvas's own 2D drawing.
//   salon-scene-layers OUT_DIR SCALE...
// At every `shot` of the demo it writes, for each device scale, OUT_DIR/SCALE/SHOT/NN.png (each
// art item the stage draws, rasterised as the game rasterises it) and OUT_DIR/SCALE/SHOT/layers.json
// (each picture's file, its transform to device pixels of the stage and its alpha, in drawing order).
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/clip.h"
#include "engine/stage.h"
#include "engine/symbol.h"
#include "platform/file_io.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/salon_game.h"
#include "shell/sound_board.h"

namespace {

namespace fs = std::filesystem;
using engine::Affine;

struct Layer {
    std::string file;
    Affine m;  // picture pixels -> device pixels of the stage
    double alpha = 1;
};

class LayerWriter {
public:
    LayerWriter(engine::ArtStore& art, fs::path dir) : art_(art), dir_(std::move(dir)) {}

    void clip(const engine::Clip& c, const Affine& parentDev, double inheritedAlpha) {
        if (!c.visible()) return;
        double alpha = inheritedAlpha * c.alpha();
        if (alpha <= 0) return;
        Affine dev = parentDev * c.localTransform();
        for (const engine::ArtItem& item : c.symbol().artOn(c.currentFrame())) this->item(item, dev, alpha);
        if (c.image()) add(c.image(), dev, alpha);
        for (const auto& child : c.children()) clip(*child, dev, alpha);
    }

    void writeList() const {
        std::ofstream out(dir_ / "layers.json");
        out << "[";
        for (size_t i = 0; i < layers_.size(); ++i) {
            const Layer& l = layers_[i];
            out << (i ? ",\n" : "\n") << "{\"file\":\"" << l.file << "\",\"matrix\":[" << l.m.a << "," << l.m.b << ","
                << l.m.c << "," << l.m.d << "," << l.m.tx << "," << l.m.ty << "],\"alpha\":" << l.alpha << "}";
        }
        out << "\n]\n";
    }

private:
    // As the renderer places an item: at its own scale, or at its animation's largest.
    void item(const engine::ArtItem& item, const Affine& dev, double alpha) {
        double a = alpha * item.alpha;
        if (a <= 0) return;
        Affine m = dev * Affine::translate(item.x, item.y) * Affine::rotate(item.rotation) *
                   Affine::scale(item.scaleX, item.scaleY);
        double scale = item.rasterScale > 0 ? dev.maxScale() * item.rasterScale : m.maxScale();
        if (!(scale > 0)) return;
        const engine::Raster& r = art_.raster(item.kind, scale);
        if (!r.surface) return;
        Affine pm = m * Affine::translate(r.origin.x, r.origin.y) * Affine::scale(1 / r.scale, 1 / r.scale);
        // The game keeps a stretched item's resampled look and blits it to whole pixels: the page's
        // picture is that look, drawn 1:1. Turned or mirrored items keep their transform.
        if (std::fabs(pm.b) > 1e-9 || std::fabs(pm.c) > 1e-9 || pm.a <= 0 || pm.d <= 0) return add(r.surface, pm, a);
        int w = cairo_image_surface_get_width(r.surface), h = cairo_image_surface_get_height(r.surface);
        int sw = std::max(1, int(std::lround(w * pm.a))), sh = std::max(1, int(std::lround(h * pm.d)));
        cairo_surface_t* look = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
        cairo_t* cr = cairo_create(look);
        cairo_scale(cr, double(sw) / w, double(sh) / h);
        cairo_set_source_surface(cr, r.surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        add(look, Affine::translate(std::round(pm.tx), std::round(pm.ty)), a);
        cairo_surface_destroy(look);
    }

    void add(cairo_surface_t* surface, const Affine& m, double alpha) {
        char name[16];
        std::snprintf(name, sizeof name, "%03zu.png", layers_.size());
        cairo_surface_write_to_png(surface, (dir_ / name).c_str());
        layers_.push_back(Layer{name, m, alpha});
    }

    engine::ArtStore& art_;
    fs::path dir_;
    std::vector<Layer> layers_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: salon-scene-layers OUT_DIR SCALE...\n";
        return 2;
    }
    const std::string assets = SALON_ASSETS_DIR;
    auto parsed = shell::automation::parseScript(platform::readFile(assets + "/demo/demo.txt").value_or(""));
    if (auto* e = std::get_if<shell::automation::ParseError>(&parsed)) {
        std::cerr << "salon-scene-layers: the demo, line " << e->line << ": " << e->message << "\n";
        return 3;
    }
    platform::HeadlessServices services{assets + "/sounds", shell::kSoundAssets};
    shell::SalonGame game(services.services, assets);
    shell::automation::HeadlessHost host(services);
    fs::path out = argv[1];
    shell::automation::ScriptRunner runner(game, host, out);
    std::ostringstream err;
    for (const shell::automation::Command& c : std::get<shell::automation::Script>(parsed).commands) {
        if (c.kind != shell::automation::Command::Kind::Shot) {
            if (runner.runCommand(c, err) != 0) {
                std::cerr << "salon-scene-layers: " << err.str();
                return 1;
            }
            continue;
        }
        for (int i = 2; i < argc; ++i) {
            double scale = std::stod(argv[i]);
            fs::path dir = out / argv[i] / fs::path(c.path).stem();
            fs::create_directories(dir);
            LayerWriter writer(game.stage().art(), dir);
            writer.clip(game.root(), Affine::scale(scale, scale), 1);
            writer.writeList();
        }
    }
    return 0;
}
