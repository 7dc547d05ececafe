/*
 * Turns UTF-8 strings into sizes, images and cached textures with SDL_ttf. Font::Get resolves a
 * name to a path and opens each path, size and outline combination once, in tables that live until
 * exit. Measure and Rasterize walk the same line splitter with the same line height, so an image
 * has the size Measure reports. TextTextureCache builds on both: a hit moves its entry to the
 * front of a recency list, and a miss rasterises in white, stores the texture and trims the list
 * from the back.
 */
#include "platform/render/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"

namespace ri {

struct Font::Impl {
  TTF_Font* font = nullptr;
  ~Impl() {
    if (font) TTF_CloseFont(font);
  }
};

namespace {

// Opens the TrueType library on first use; never needs a window.
bool EnsureTtf() {
  // The static runs the start-up once and keeps its result, so after a failure no later font tries
  // again.
  static const bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    log::ErrorF("Text: cannot start the font library: {}", TTF_GetError());
    return false;
  }();
  return ok;
}

// Folders searched for a bare font file name, in order: the entries of the
// RI_FONT_DIR environment variable (':'-separated), the user's fonts, then
// the system's. Each folder is searched with its subfolders, so packaged
// fonts are found wherever the distribution puts them.
std::vector<std::filesystem::path> FontRoots() {
  std::vector<std::filesystem::path> roots;
  if (const char* env = std::getenv("RI_FONT_DIR"); env && *env) {
    std::string_view list(env);
    while (!list.empty()) {
      // "/a::/b" yields "/a", an empty entry that is skipped, and "/b". Without a colon, substr
      // takes the whole rest and the loop ends.
      const size_t colon = list.find(':');
      const std::string_view one = list.substr(0, colon);
      if (!one.empty()) roots.emplace_back(std::string(one));
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') roots.emplace_back(std::string(x) + "/fonts");
  if (const char* h = std::getenv("HOME"); h && *h) {
    roots.emplace_back(std::string(h) + "/.local/share/fonts");
    roots.emplace_back(std::string(h) + "/.fonts");
  }
  roots.emplace_back("/usr/local/share/fonts");
  roots.emplace_back("/usr/share/fonts");
  return roots;
}

// Returns the first match, or an empty string. Root order wins over depth, and a file directly in
// a root is tried before the walk. The error_code overloads let an unreadable folder end the walk
// of its root instead of throwing.
std::string FindFontFile(std::string_view file) {
  constexpr int kMaxDepth = 3;
  std::error_code ec;
  for (const std::filesystem::path& root : FontRoots()) {
    if (!std::filesystem::is_directory(root, ec)) continue;
    const std::filesystem::path direct = root / std::string(file);
    if (std::filesystem::is_regular_file(direct, ec)) return direct.string();
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // Entries directly in the root have depth 0, so root/a/b/c/x.ttf (depth 3) is still seen,
      // while a folder at that depth is not entered. This must be set before the increment that
      // would descend.
      if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
      if (it->path().filename() == file && it->is_regular_file(ec)) return it->path().string();
    }
  }
  return {};
}

std::string ResolveFontPath(std::string_view file) {
  if (file.empty()) file = kDefaultFontFile;
  // Any slash makes it a path, used as given with no folder search.
  if (file.find('/') != std::string_view::npos) return std::string(file);
  const std::string found = FindFontFile(file);
  // Not found: the bare name, which fails to open with a logged reason.
  return found.empty() ? std::string(file) : found;
}

// Calls fn(line) for each '\n'-separated line (a trailing '\n' adds an empty line).
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    // "a\nb" gives "a" (start 0, end 1), then "b" (start 2, no end). Empty text still calls fn
    // once, with an empty line.
    fn(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
}

}  // namespace

// A failure on the way leaves the font handle null, which is what Valid() tests.
Font::Font(std::string path, int pixelSize, int outline)
    : path_(std::move(path)), pixelSize_(pixelSize), outline_(outline), impl_(std::make_unique<Impl>()) {
  if (!EnsureTtf()) return;
  impl_->font = TTF_OpenFont(path_.c_str(), pixelSize_);
  if (!impl_->font) {
    log::ErrorF("Text: cannot open font {}: {}", path_, TTF_GetError());
    return;
  }
  TTF_SetFontHinting(impl_->font, TTF_HINTING_LIGHT);
  if (outline_ > 0) TTF_SetFontOutline(impl_->font, outline_);
}

Font::~Font() = default;

const Font& Font::Get(std::string_view file, int pixelSize, int outline) {
  // Clamping comes before the lookup so that sizes 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  outline = std::clamp(outline, 0, 64);
  // Fonts live until exit so DrawList items can point at them. A program
  // uses a handful, so a linear search by the name as asked is quick and,
  // unlike building the full path, allocates nothing on a hit.
  struct Entry {
    std::string file;  // as asked for
    int size;
    int outline;
    Font* font;
  };
  // Holding pointers keeps each Font at its address when the vector grows, as callers and index
  // entries rely on.
  static std::vector<std::unique_ptr<Font>> owned;
  static std::vector<Entry> index;
  for (const Entry& e : index) {
    if (e.size == pixelSize && e.outline == outline && e.file == file) return *e.font;
  }
  std::string path = ResolveFontPath(file);
  Font* font = nullptr;
  for (const auto& f : owned) {  // the same file asked for by another name
    // An empty name and "DejaVuSans.ttf" resolve to the same path, so the second request reuses
    // the first font and only adds an index entry.
    if (f->PixelSize() == pixelSize && f->Outline() == outline && f->File() == path) font = f.get();
  }
  if (!font) {
    owned.push_back(std::unique_ptr<Font>(new Font(std::move(path), pixelSize, outline)));
    font = owned.back().get();
  }
  index.push_back(Entry{std::string(file), pixelSize, outline, font});
  return *font;
}

bool Font::Valid() const { return impl_ && impl_->font; }

int Font::LineHeight() const { return Valid() ? TTF_FontLineSkip(impl_->font) : 0; }

TextSize Font::Measure(std::string_view text) const {
  if (!Valid() || text.empty()) return {};
  TextSize size;
  int lines = 0;
  std::string line;
  ForEachLine(text, [&](std::string_view l) {
    ++lines;
    if (l.empty()) return;
    // SDL_ttf needs a terminated string, which a view into the text is not; one buffer serves all
    // lines.
    line.assign(l);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(impl_->font, line.c_str(), &w, &h) == 0) size.width = std::max(size.width, w);
  });
  // Empty lines count too: "ab\n\ncd" with a line height of 20 is 60 high.
  size.height = lines * LineHeight();
  return size;
}

bool Font::Rasterize(std::string_view text, Rgba8 color, Image& out, HAlign align) const {
  out = Image();
  const TextSize size = Measure(text);
  // Text made only of newlines has a height but no width, and ends here.
  if (size.width <= 0 || size.height <= 0) return false;
  // The clear background carries the text colour, so linear filtering at glyph edges does not
  // blend in another colour.
  Image img(size.width, size.height, Rgba8{color.r, color.g, color.b, 0});
  const int lineHeight = LineHeight();
  const SDL_Color fg{color.r, color.g, color.b, 255};
  int lineIndex = 0;
  std::string line;
  ForEachLine(text, [&](std::string_view l) {
    // With three lines of height 20 the tops are 60, 40 and 20, so the first line's top row lands
    // on image row 59.
    const int top = size.height - lineIndex * lineHeight;  // image row just above this line
    ++lineIndex;
    if (l.empty()) return;
    line.assign(l);
    SDL_Surface* s = TTF_RenderUTF8_Blended(impl_->font, line.c_str(), fg);
    if (!s) return;
    // A fixed R, G, B, A byte order lets the loop below read p[0] to p[3] on any platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    const int w = std::min(rgba->w, size.width);
    const int x0 = align == HAlign::left ? 0 : align == HAlign::center ? (size.width - w) / 2 : size.width - w;
    SDL_LockSurface(rgba);
    for (int sy = 0; sy < rgba->h; ++sy) {
      const int y = top - 1 - sy;  // surfaces run top-down
      if (y < 0 || y >= size.height) continue;
      const auto* src = static_cast<const uint8_t*>(rgba->pixels) + size_t(sy) * size_t(rgba->pitch);
      for (int sx = 0; sx < w; ++sx) {
        const uint8_t* p = src + sx * 4;
        // Scales glyph coverage by the colour's alpha; adding 127 rounds to nearest. 100 * 150
        // gives 59, where plain division would give 58.
        const uint8_t a = uint8_t((p[3] * color.a + 127) / 255);
        // Skipping clear pixels keeps a line's surface from erasing a neighbour's where their rows
        // overlap.
        if (a) img.At(x0 + sx, y) = Rgba8{p[0], p[1], p[2], a};
      }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  });
  out = std::move(img);
  return true;
}

TextSize MeasureText(std::string_view text, int pixelSize, std::string_view file) {
  return Font::Get(file, pixelSize).Measure(text);
}

// ---------------------------------------------------------------------------

struct TextTextureCache::Entry {
  // A copy of the map key, so that eviction can go from the list's tail to its map entry.
  std::string key;
  Texture texture;
};

// At least 1, so the entry Get has just added survives its own eviction pass.
TextTextureCache::TextTextureCache(size_t capacity) : capacity_(std::max<size_t>(capacity, 1)) {}
TextTextureCache::~TextTextureCache() = default;

// The key is the font's address bytes, one alignment byte, then the text. The fixed-length prefix
// keeps different combinations from colliding, and the address can stand for the font because
// Font::Get never frees one.
void TextTextureCache::MakeKey(const Font& font, std::string_view text, HAlign align) {
  const Font* p = &font;
  key_.assign(reinterpret_cast<const char*>(&p), sizeof p);
  key_.push_back(char(align));
  key_.append(text);
}

const Texture* TextTextureCache::Get(const Font& font, std::string_view text, HAlign align) {
  if (text.empty() || !font.Valid()) return nullptr;
  MakeKey(font, text, align);
  auto it = map_.find(std::string_view(key_));
  if (it != map_.end()) {
    // Splicing relinks the node without invalidating iterators, so the one in the map stays right.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &(*it->second)->texture;
  }
  ++misses_;
  Image img;
  if (!font.Rasterize(text, Rgba8{255, 255, 255, 255}, img, align)) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->key = key_;
  entry->texture = Texture(img, FilterMode::linear, WrapMode::clamp);
  // Moving the unique_ptr into the list leaves the Entry where it is, so this pointer holds.
  Texture* tex = &entry->texture;
  lru_.push_front(std::move(entry));
  map_.emplace(lru_.front()->key, lru_.begin());
  EvictToCapacity();
  return tex;
}

void TextTextureCache::EvictToCapacity() {
  while (map_.size() > capacity_) {
    // The map goes first, because the key is read from the entry that pop_back destroys.
    map_.erase(lru_.back()->key);
    lru_.pop_back();
  }
}

void TextTextureCache::SetCapacity(size_t capacity) {
  capacity_ = std::max<size_t>(capacity, 1);
  EvictToCapacity();
}

void TextTextureCache::Clear() {
  map_.clear();
  lru_.clear();
}

}  // namespace ri
