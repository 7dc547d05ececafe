#pragma once
// The web page around the game, in a browser build: the saves folder kept in
// the browser's storage and a few lines handed to the page's script. On the
// desktop every call here does nothing.
//
// The page (web/shell.html) mounts the browser's storage at kSaveFolder
// before the game starts and keeps a test hook, window.riWeb, that these
// calls fill in.
#include <string_view>

namespace ri::page {

// Where a browser build keeps the files that survive a reload.
inline constexpr const char* kSaveFolder = "/save";

// True in a browser build.
bool InBrowser();

// Starts copying the save folder to the browser's storage; called after
// every write of a stored file. Writes that come while one copy is under way
// are folded into one more copy after it.
void PersistSaves();

// Appends a line to window.riWeb.lines[channel], and the page time it came
// at to window.riWeb.postedAt[channel] (for the page's own tests).
void Post(std::string_view channel, std::string_view line);

}  // namespace ri::page
