/*
 * Starts a child with posix_spawn and blocks until it ends, folding exit codes and signals into
 * one int. Beside that it finds the running program's own path and makes and removes temporary
 * folders. Failures come back as return values, with a reason text where the caller passed a
 * string for it.
 */
#include "platform/core/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

extern char** environ;

namespace ri {

namespace {
bool Fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}
std::string ErrnoText(int e) { return std::generic_category().message(e); }
}  // namespace

int RunProcess(const std::vector<std::string>& argv, const std::string& outputPath, std::string* error) {
  if (argv.empty()) {
    Fail(error, "no program to run");
    return kProcessNotStarted;
  }
  // These pointers borrow the strings in argv, which must stay alive until the spawn returns; the
  // list has to end with a null pointer.
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (!outputPath.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // File actions run in the order added, so stderr must be duplicated after stdout is opened to
    // land in the same file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so the message uses rc and not errno.
  if (rc != 0) {
    Fail(error, "cannot start " + argv[0] + ": " + ErrnoText(rc));
    return kProcessNotStarted;
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handled by the caller can interrupt the wait; the child is still running then, so
    // wait again.
    if (errno != EINTR) {
      Fail(error, "cannot wait for " + argv[0] + ": " + ErrnoText(errno));
      return kProcessNotStarted;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Signal 9 gives 137, for example.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return kProcessNotStarted;
}

std::string SelfExecutablePath() {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
}

bool MakeTempFolder(const std::string& prefix, std::string& out, std::string* error) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return Fail(error, "no temporary folder: " + ec.message());
  std::string templ = (base / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so templ holds the real name afterwards.
  if (!::mkdtemp(templ.data())) return Fail(error, "cannot make a temporary folder: " + ErrnoText(errno));
  out = templ;
  return true;
}

// The error_code overload does not throw on a file system error, and the result is dropped.
void RemoveFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
}

}  // namespace ri
