// datagen OUTPUT_DIR: writes OUTPUT_DIR/データ with every default asset of the game.
#include <cstdio>
#include <filesystem>
#include <string>

#include "datagen.h"

int main(int argc, char** argv) {
  // Exit code 2 means bad usage; 1 means some output could not be made.
  if (argc != 2) {
    std::fprintf(stderr, "usage: datagen OUTPUT_DIR\n");
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path root = fs::path(argv[1]) / "データ";
  const char* folders[] = {"グラフィックス", "背景", "エフェクト・Ａ", "エフェクト・Ｂ",
                           "アイコン", "文字数字", "ロゴ", "効果音", "ＢＧＭ"};
  // The error_code overload reports failure through ec instead of throwing.
  std::error_code ec;
  for (const char* f : folders) {
    fs::create_directories(root / f, ec);
    if (ec) {
      std::fprintf(stderr, "datagen: cannot create %s\n", (root / f).c_str());
      return 1;
    }
  }
  const std::string dir = root.string();
  // Each generator is called before `&& ok` is tested, so a failing one does not stop the later
  // ones from running.
  bool ok = datagen::GenerateSprites(dir);
  ok = datagen::GenerateImages(dir) && ok;
  ok = datagen::GenerateSounds(dir) && ok;
  ok = datagen::GenerateMusic(dir) && ok;
  if (!ok) {
    std::fprintf(stderr, "datagen: some files could not be written\n");
    return 1;
  }
  return 0;
}
