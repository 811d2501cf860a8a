/*
 * Rewrites a script in one pass over its lines: it finds a recorded group, tries to turn the body
 * into faded drawing commands, and emits either those or the lines as they were. Recognition is
 * textual and rests on exact line shapes, so a group written in another form passes through. The
 * names of replaced groups are collected during the pass, because their undef lines must be
 * dropped when the result is joined.
 */
#include "platform/real/group_flattening.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace platform {

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must parse: "0.5" is a number, "0.5x" and the empty word are not.
bool number(const std::string& word, double& value) {
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return !word.empty() && end == word.c_str() + word.size();
}

std::string text(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

bool clips(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        for (const std::string& w : words(line))
            if (w == "clip" || w == "clip+") return true;
    return false;
}

// The line with its colours' alpha times `alpha`; false when a colour is not written whole on it.
bool fadeColours(const std::string& line, double alpha, std::string& out) {
    // Operands precede their operator, so by the time an operator is reached its operands are the
    // last words in `faded`. Indentation is lost, as the words are joined again with single
    // spaces.
    std::vector<std::string> w = words(line);
    std::vector<std::string> faded;
    double v = 0;
    for (size_t k = 0; k < w.size(); ++k) {
        const std::string& op = w[k];
        if (op == "rgb") {
            // Three operands must stand before the operator on this line. At alpha 0.5, "1 0 0
            // rgb" becomes "1 0 0 0.5 rgba".
            if (k < 3) return false;
            faded.push_back(text(alpha));
            faded.push_back("rgba");
        } else if (op == "rgba" || op == "add-color-stop") {
            // The last operand is the colour's alpha.
            if (faded.empty() || !number(faded.back(), v)) return false;
            // An alpha already present is multiplied, not replaced: 0.8 in a group at 0.5 becomes
            // 0.4.
            faded.back() = text(v * alpha);
            faded.push_back(op);
        } else if (op == "g") {
            if (faded.empty() || !number(faded.back(), v)) return false;
            // The grey level is already in `faded` once; two more copies make red, green and blue,
            // so "0.2 g" at 0.5 becomes "0.2 0.2 0.2 0.5 rgba".
            std::string grey = faded.back();
            faded.insert(faded.end(), {grey, grey, text(alpha), "rgba"});
        } else {
            faded.push_back(op);
        }
    }
    out.clear();
    for (size_t k = 0; k < faded.size(); ++k) out += (k ? " " : "") + faded[k];
    return true;
}

// The body of a group drawn in place with its colours faded by `alpha`; false when the body is
// not one fill or stroke in a solid colour or a gradient.
bool flattenBody(const std::vector<std::string>& body, double alpha, std::vector<std::string>& out) {
    static const std::set<std::string> shapes{"fill", "fill+", "stroke", "stroke+"};
    static const std::set<std::string> refused{
        "paint",       "mask",      "record",       "pattern",          "surface",   "context",
        "a",           "image",     "mesh",         "push-group",       "pop-group", "glyphs",
        "show-glyphs", "show-text", "set-operator", "show-text-glyphs", "clip",      "clip+"};
    int drawn = 0;
    out.clear();
    for (const std::string& line : body) {
        bool colours = false;
        for (const std::string& w : words(line)) {
            if (refused.count(w)) return false;
            drawn += int(shapes.count(w));
            colours = colours || w == "rgb" || w == "rgba" || w == "g" || w == "add-color-stop";
        }
        out.push_back(line);
        if (colours && !fadeColours(line, alpha, out.back())) return false;
    }
    // Exactly one, since two overlapping shapes faded separately would show through each other,
    // while a group fades them as one picture.
    return drawn == 1;
}

}  // namespace

std::string flattenSingleShapeGroups(const std::string& script) {
    std::vector<std::string> lines = splitLines(script);
    if (clips(lines)) return script;
    static const std::regex start(R"(//COLOR(_ALPHA)? \[[^\]]*\] record)");
    static const std::regex named(R"(dup /(s\d+) exch def dup context)");
    static const std::regex faded(R"(([0-9.eE+-]+) a mask)");
    std::vector<std::string> out;
    std::set<std::string> gone;  // names of the groups drawn in place
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch name, mask;
        if (i + 1 < lines.size() && std::regex_match(lines[i], start) && std::regex_match(lines[i + 1], name, named)) {
            // The search also stops at the start of a nested group. The outer group then fails the
            // test below and is copied line by line, which lets the inner one be tried on its own
            // turn.
            size_t end = i + 2;
            while (end < lines.size() && lines[end] != "pop pattern" && !std::regex_search(lines[end], start)) ++end;
            double alpha = 0;
            std::vector<std::string> body;
            // The body runs from after the two opening lines up to "pop pattern". What follows
            // must set the group as source and mask it with a plain number, which is the opacity.
            if (end + 2 < lines.size() && lines[end] == "pop pattern" && lines[end + 1] == "  set-source" &&
                std::regex_match(lines[end + 2], mask, faded) && number(mask[1].str(), alpha) &&
                flattenBody({lines.begin() + long(i) + 2, lines.begin() + long(end)}, alpha, body)) {
                // A fresh context on the same target starts as the group's own did.
                out.push_back("dup context");
                out.insert(out.end(), body.begin(), body.end());
                // Takes the fresh context off the operand stack, leaving the drawing's own context
                // on top as before.
                out.push_back("pop");
                gone.insert(name[1].str());
                // With the loop's own increment, this continues after the mask line.
                i = end + 2;
                continue;
            }
        }
        out.push_back(lines[i]);
    }
    std::string result;
    for (const std::string& line : out) {
        // A replaced group's name is never defined now, so its undef must go too. For "/s5 undef",
        // nine characters long, the name is the two characters after the slash. The length test
        // comes first so that the subtractions cannot wrap.
        if (line.size() > 7 && line[0] == '/' && line.compare(line.size() - 6, 6, " undef") == 0 &&
            gone.count(line.substr(1, line.size() - 7)))
            continue;
        result += line;
        result += '\n';
    }
    return result;
}

}  // namespace platform
