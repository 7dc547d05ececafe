/*
 * Connects the program to its web page under Emscripten, through small JavaScript functions; in
 * other builds the same calls do nothing, so callers need no platform checks.
 */
#include "platform/core/Page.h"

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(void, ri_page_persist_saves, (), {
  if (typeof Module.riPersist === 'function') Module.riPersist();
});

// Each line and its time are pushed together, so equal indexes in the two arrays belong together.
EM_JS(void, ri_page_post, (const char* channel, const char* line), {
  var hook = (window.riWeb = window.riWeb || {});
  hook.lines = hook.lines || {};
  hook.postedAt = hook.postedAt || {};
  var name = UTF8ToString(channel);
  (hook.lines[name] = hook.lines[name] || []).push(UTF8ToString(line));
  (hook.postedAt[name] = hook.postedAt[name] || []).push(performance.now());
});
#endif

namespace ri::page {

#ifdef __EMSCRIPTEN__

bool InBrowser() { return true; }

void PersistSaves() { ri_page_persist_saves(); }

void Post(std::string_view channel, std::string_view line) {
  // A string_view need not end in a null, which UTF8ToString relies on.
  const std::string c(channel), l(line);
  ri_page_post(c.c_str(), l.c_str());
}

#else

bool InBrowser() { return false; }
void PersistSaves() {}
void Post(std::string_view, std::string_view) {}

#endif

}  // namespace ri::page
