// Fuzzes the save-file reader: arbitrary bytes as the preferences file. The
// store always opens to something usable: the file is a sound store, or it
// is moved aside whole (its bytes kept under .corrupt), or it is refused and
// left exactly as it was; a value written then reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/data/Prefs.h"

namespace {
namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    ri::log::SetStderr(false);
    // A memory-backed folder where there is one: every write of the store is
    // synced, which a disk makes slow.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string templ = (base / "ri-fuzz-prefs-XXXXXX").string();
    if (!::mkdtemp(templ.data())) std::abort();
    return templ;
  }();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
  const std::string path = dir + "/prefs.db";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

  ri::PrefsStore store;
  const bool onFile = store.Open(path, 0);
  if (!store.IsOpen()) std::abort();
  (void)store.GetInt("CoinCount00", 0);
  (void)store.GetString("FreeHeliTime00", "");
  (void)store.GetFloat("LevelSelectUI_ViewY", 1.0f);
  (void)store.Keys();
  if (onFile && fs::exists(path + ".corrupt") && Read(path + ".corrupt") != bytes) std::abort();
  if (store.Refused() && Read(path) != bytes) std::abort();
  if (!store.SetInt("fuzz", 7) || store.GetInt("fuzz", 0) != 7) std::abort();
  store.Close();
  return 0;
}
