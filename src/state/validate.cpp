#include "game.h"

int validateAssets(const std::filesystem::path& assetRoot, std::ostream& out) {
  (void)assetRoot;
  (void)out;
  return 0;
}
