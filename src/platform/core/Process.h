#pragma once
// Child processes: a program run with its arguments as given (never through
// a shell, so no argument is ever read as a command), its output into a
// file, waited for. Any thread may run one.
#include <string>
#include <vector>

namespace ri {

// Exit status of RunProcess when the program could not be started.
inline constexpr int kProcessNotStarted = -1;

// Runs argv[0] (a path) with argv, standard input from /dev/null, standard
// output and error appended to `outputPath` (created; "" keeps the caller's),
// and waits for it. Returns its exit code, 128 + the signal number when a
// signal ended it, or kProcessNotStarted with the reason in *error.
int RunProcess(const std::vector<std::string>& argv, const std::string& outputPath, std::string* error = nullptr);

// The path of the running program ("" when it cannot be told).
std::string SelfExecutablePath();

// A new empty folder under the system's temporary folder, named after
// `prefix`; false with the reason in *error.
bool MakeTempFolder(const std::string& prefix, std::string& out, std::string* error = nullptr);
// Removes a folder and everything in it; missing is fine.
void RemoveFolder(const std::string& path);

}  // namespace ri
