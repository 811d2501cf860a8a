// The look-book scene (root frame 10): an album page of photo cards, three by two, with arrows to
// turn its pages, a back arrow, and a full-size view of one look with a small bin. Every control
// is a picture: the book is for children who cannot read yet. One table for the library, the
// scene's code and the tests.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/clip_paths.h"
#include "model/screens_layout.h"

namespace model::lookbook {

// The title's album button, right of the play button and clear of the corner toggles.
inline constexpr engine::Point kAlbum{748, 262};
inline constexpr std::string_view kAlbumButton = "lookBookBut";

// The cards: centres of the three columns and two rows; each holds a 200 x 150 thumbnail.
inline constexpr int kColumns = 3, kRows = 2, kCardsPerPage = kColumns * kRows;
inline constexpr double kCardX[kColumns] = {170, 400, 630};
inline constexpr double kCardY[kRows] = {218, 404};
inline constexpr double kPictureWidth = 200, kPictureHeight = 150;
inline constexpr std::array<std::string_view, kCardsPerPage> kCards{"lookCard1", "lookCard2", "lookCard3",
                                                                    "lookCard4", "lookCard5", "lookCard6"};
// Page turns at the bottom corners of the page; the back arrow at the top left.
inline constexpr engine::Point kPrev{90, 540}, kNext{710, 540}, kBack{56, 46};
inline constexpr std::string_view kPrevButton = "lookPrev";
inline constexpr std::string_view kNextButton = "lookNext";
inline constexpr std::string_view kBackButton = "lookBack";
// The empty book: the client waving from a photo card in the middle of the page.
inline constexpr std::string_view kEmpty = "lookEmpty";
inline constexpr engine::Point kEmptyClient{400, 356};
inline constexpr double kEmptyClientScale = 0.8;
// One look at full size over the whole stage, the small bin in its bottom right corner.
inline constexpr std::string_view kFullView = "lookFull";
inline constexpr std::string_view kBinButton = "lookBin";
inline constexpr engine::Point kBin{744, 548};
inline constexpr double kBinScale = 0.8;
// The picture a card or the full view shows: a runtime child of it, by this name.
inline constexpr std::string_view kPictureName = "lookPicture";
inline constexpr const char* kPictureSymbol = "LookPicture";

// Every clip path the look-book's code resolves.
inline constexpr auto kScenePaths = concatPaths(
    screens::kOverlayPaths, kCards,
    std::to_array<std::string_view>({kPrevButton, kNextButton, kBackButton, kEmpty, kFullView, kBinButton}));

}  // namespace model::lookbook
