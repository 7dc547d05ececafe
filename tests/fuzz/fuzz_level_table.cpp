// Fuzzes the data bundle's level table: arbitrary bytes as its JSON. The
// catalogue built from it starts each entry by asking for pictures only by
// plain file names inside the level folder, and never reads past its lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/G.h"
#include "core/LevelManager.h"
#include "level/records/LevelData.h"
#include "core/InGameData.h"
#include "meta/record/MyPrefs.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "platform/data/JsonRead.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ri::log::SetStderr(false);
    return true;
  }();
  (void)quiet;
  ri::PrefsStore store;
  store.OpenInMemory();
  ri::MyPrefs::SetStore(&store);
  ri::LevelData table;
  ri::ReadJsonText(std::string_view(reinterpret_cast<const char*>(data), size), table, "fuzz");
  if (table.datas.size() > 64) table.datas.resize(64);  // entries are alike; keep a run short
  ri::G::levelData = &table;
  {
    ri::LevelManager lm(ri::LevelManager::Config{});
    const std::string folder = std::string(ri::kLevelDataFolder) + "/";
    lm.loadPicture = [&](const std::string& name, ri::Image& out) {
      if (name.compare(0, folder.size(), folder) != 0 || !ri::IsPlainFileName(name.substr(folder.size())))
        std::abort();
      out = ri::Image(2, 2, ri::Rgba8{0, 120, 0, 255});
      return true;
    };
    lm.Scan();
    if (lm.levelIdxs.size() != table.datas.size() || lm.tutorIdxs.size() != table.datas.size()) std::abort();
    for (int i = -1; i <= int(table.datas.size()); ++i) lm.GotoListIdx(i, true);
    lm.GotoSavedLevel();
    for (int i = 0; i < 3; ++i) lm.NextLevel();
  }
  ri::G::levelData = nullptr;
  ri::MyPrefs::SetStore(nullptr);
  return 0;
}
