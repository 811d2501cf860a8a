// Clip paths from the root as checked data. Each scene's model header lists, in one table, every
// path its code resolves; the code names its clips through the constants the table lists, and a
// test enters the scene and resolves the whole table, so a misspelt instance name fails a test
// instead of reaching a player as a stand-in clip.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace model {

// A path joined at compile time, for the clips a table reaches through a parent it already
// lists (a hair section's layers). Its text lives in the constant that holds it.
struct JoinedPath {
    std::array<char, 64> text{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {text.data(), size}; }
};

constexpr JoinedPath joinPath(std::string_view parent, std::string_view child) {
    JoinedPath p;
    if (parent.size() + 1 + child.size() > p.text.size()) throw "joinPath: the path is longer than JoinedPath holds";
    for (char c : parent) p.text[p.size++] = c;
    p.text[p.size++] = '.';
    for (char c : child) p.text[p.size++] = c;
    return p;
}

// The views of joined paths, for a table.
template <std::size_t N>
constexpr std::array<std::string_view, N> viewsOf(const std::array<JoinedPath, N>& joined) {
    std::array<std::string_view, N> views{};
    for (std::size_t i = 0; i < N; ++i) views[i] = joined[i].view();
    return views;
}

// One table from several: the shared overlays, the scene's own clips, the hair sections.
template <std::size_t... N>
constexpr auto concatPaths(const std::array<std::string_view, N>&... parts) {
    std::array<std::string_view, (N + ... + 0)> all{};
    std::size_t at = 0;
    auto append = [&](const auto& part) {
        for (std::string_view path : part) all[at++] = path;
    };
    (append(parts), ...);
    return all;
}

}  // namespace model
