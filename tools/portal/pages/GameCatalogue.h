#pragma once

#include <string>
#include <string_view>

namespace portal {

// How a game's pieces are drawn: on its tile and in its canvas.
enum class PieceShape { Star, Block, Bubble, Gem };

// A game of the local portal, played at "/games/play/<slug>/".
struct Game {
  const char* slug;
  const char* name;
  const char* blurb;
  PieceShape shape;
  // The tile's two background colours and the pieces' colour, as CSS colours.
  const char* from;
  const char* to;
  const char* piece;
};

// The portal's games, in the order the home and games pages list them.
const Game* gamesBegin();
const Game* gamesEnd();
// The game of that slug; the first game's look for a slug the catalogue does not hold.
const Game& gameOrDefault(std::string_view slug);

// The tile picture of a game: an inline SVG of its piece on its colours, `size` pixels square.
std::string gameIcon(const Game& game, int size);

}  // namespace portal
