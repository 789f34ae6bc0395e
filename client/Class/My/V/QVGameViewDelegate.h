#pragma once

class QVGameView;

// The page that opened a game and closes it when the game asks.
class QVGameViewDelegate {
 public:
  virtual ~QVGameViewDelegate() = default;
  // Closes `gameView`; with `isLogout` the user is logged out at once as well.
  virtual void gameViewLogout(QVGameView& gameView, bool isLogout) = 0;
};
