/*
 * Holds a fixed table of games and draws a game's icon as inline SVG. Callers walk the table
 * between a begin and an end pointer or look a game up by slug, and the entry supplies the colours
 * and shape the icon is built from.
 */
#include "tools/portal/pages/GameCatalogue.h"

#include <iterator>

namespace portal {
namespace {

// The first entry is also what an unknown slug falls back to, so reordering the table changes that
// default.
constexpr Game kGames[] = {
    {"star", "星星", "接住落下的星星", PieceShape::Star, "#3b2a8f", "#7b5cff", "#ffd23f"},
    {"block", "方块", "方块纷纷落下,一个也别漏", PieceShape::Block, "#0f6e6e", "#2ec4b6", "#ffe8a3"},
    {"bubble", "泡泡", "泡泡越落越快", PieceShape::Bubble, "#1d4e89", "#4ea8de", "#caf0f8"},
    {"gem", "宝石", "收集闪亮的宝石", PieceShape::Gem, "#8f2d56", "#ef476f", "#fff0f5"},
};

// The piece in a 100 x 100 box, centred on (50, 50).
const char* pieceShape(PieceShape shape) {
  switch (shape) {
    case PieceShape::Star:
      return "<polygon points=\"50,14 60,40 88,40 65,57 74,84 50,67 26,84 35,57 12,40 40,40\"/>";
    case PieceShape::Block:
      return "<rect x=\"22\" y=\"22\" width=\"26\" height=\"26\" rx=\"4\"/><rect x=\"52\" y=\"22\" "
             "width=\"26\" "
             "height=\"26\" rx=\"4\"/><rect x=\"37\" y=\"52\" width=\"26\" height=\"26\" rx=\"4\"/>";
    case PieceShape::Bubble:
      return "<circle cx=\"42\" cy=\"56\" r=\"22\"/><circle cx=\"68\" cy=\"34\" r=\"12\"/>"
             "<circle cx=\"28\" cy=\"26\" r=\"7\"/>";
    case PieceShape::Gem:
      return "<polygon points=\"30,22 70,22 86,42 50,84 14,42\"/>";
  }
  // Reached only by a value without a case above; the icon then shows its background and no piece.
  return "";
}

}  // namespace

const Game* gamesBegin() {
  return std::begin(kGames);
}

const Game* gamesEnd() {
  return std::end(kGames);
}

const Game& gameOrDefault(std::string_view slug) {
  for (const auto& game : kGames) {
    if (slug == game.slug) return game;
  }
  return kGames[0];
}

std::string gameIcon(const Game& game, int size) {
  // The background finds its gradient by id, and ids are shared by a whole page, so each game
  // needs its own: star gives g-star. The size sets only the outer width and height; the drawing
  // stays in 100 units.
  const std::string id = std::string("g-") + game.slug;
  const std::string px = std::to_string(size);
  return "<svg class=\"icon\" width=\"" + px + "\" height=\"" + px +
         "\" viewBox=\"0 0 100 100\" aria-hidden=\"true\"><defs><linearGradient id=\"" + id +
         "\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" stop-color=\"" + game.from +
         "\"/><stop offset=\"1\" stop-color=\"" + game.to +
         "\"/></linearGradient></defs><rect width=\"100\" "
         "height=\"100\" rx=\"24\" fill=\"url(#" +
         id + ")\"/><g fill=\"" + game.piece + "\">" + pieceShape(game.shape) + "</g></svg>";
}

}  // namespace portal
