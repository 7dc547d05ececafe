#pragma once
// The game's command line run by a test: as a child process (its output as
// the user sees it) or in this process (its exit code and standard error).
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/App.h"

namespace ri::test {

struct GameRun {
  int exit = -1;
  std::string out;  // standard output and error together
};

// The game program with `args`, a shell word list (quote paths in it).
inline GameRun RunGameProgram(const std::string& args) {
  const std::string cmd = std::string("'") + RI_GAME_BINARY + "' " + args + " 2>&1";
  GameRun r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) r.out.append(buf, n);
  const int status = ::pclose(p);
  r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// The command line `rescue-isle args...` in this process; its standard error
// in *err when asked for.
inline int RunGameInProcess(std::vector<std::string> args, std::string* err = nullptr) {
  args.insert(args.begin(), "rescue-isle");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStderr();
  const int code = RunApp(int(args.size()), argv.data());
  const std::string text = testing::internal::GetCapturedStderr();
  if (err) *err = text;
  return code;
}

}  // namespace ri::test
