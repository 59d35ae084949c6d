// Operating-system services. Helper programs are started with fork and exec
// and their arguments passed as they are, never through a shell.
#include "gfx/system.h"

#include <SDL.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gfx/graphics.h"
#include "gfx/platform_internal.h"

namespace fs = std::filesystem;

namespace {

// Either the X11 or the Wayland variable being non-empty counts as a display.
bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// Dialogs and browsers only make sense where someone can see them.
bool CanShowDesktopPrograms() { return !IsHeadless() && HasDisplay(); }

// Walks PATH, or "/usr/bin:/bin" when it is unset, and returns the first executable candidate, or
// "" when none is found. Because the loop runs while start <= size, a trailing colon yields an
// empty entry, and an empty entry means ".".
std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// The pointers aim into the strings in `args`, so `args` must outlive argv unchanged. The final
// null ends the list for exec.
std::vector<char*> ArgumentVector(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return argv;
}

// The child then never reads the terminal's input.
void RedirectStdinFromNull() {
  int null = open("/dev/null", O_RDONLY);
  if (null >= 0) {
    dup2(null, STDIN_FILENO);
    close(null);
  }
}

// A read interrupted by a signal is retried.
ssize_t ReadRetrying(int fd, void* buffer, size_t size) {
  ssize_t n;
  do n = read(fd, buffer, size);
  while (n < 0 && errno == EINTR);
  return n;
}

// Starts a program that outlives the call: the intermediate child exits at
// once so the program is adopted by init and never left as a zombie. True
// when the program was executed (an exec failure comes back through a pipe
// that closes by itself on a successful exec).
bool LaunchDetached(std::vector<std::string> args) {
  std::vector<char*> argv = ArgumentVector(args);
  int status[2];
  // O_CLOEXEC closes the write end on a successful exec, so the parent reads 0 bytes. A failed
  // exec sends its errno instead.
  if (pipe2(status, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(status[0]);
    close(status[1]);
    return false;
  }
  if (child == 0) {
    close(status[0]);
    // The grandchild runs the program in its own session. Its parent exits at once, so the
    // grandchild is reparented and never reaped by this process.
    pid_t program = fork();
    if (program == 0) {
      setsid();
      RedirectStdinFromNull();
      execvp(argv[0], argv.data());
      int error = errno;
      (void)!write(status[1], &error, sizeof error);
      _exit(127);
    }
    // Status 1 tells the parent that the second fork failed.
    _exit(program < 0 ? 1 : 0);
  }
  // The parent must drop its write end, or the read below would never see the end of the pipe.
  close(status[1]);
  int childStatus = 0;
  while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t n = ReadRetrying(status[0], &execError, sizeof execError);
  close(status[0]);
  // True only when the intermediate child exited 0 and no errno came through the pipe.
  return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 && n == 0;
}

// Runs a program to its end and returns what it printed; `ok` tells whether
// it exited with status 0.
std::string RunAndCapture(std::vector<std::string> args, bool& ok) {
  ok = false;
  std::vector<char*> argv = ArgumentVector(args);
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0) return "";
  pid_t child = fork();
  if (child < 0) {
    close(output[0]);
    close(output[1]);
    return "";
  }
  if (child == 0) {
    dup2(output[1], STDOUT_FILENO);
    RedirectStdinFromNull();
    // execv searches no PATH, so argv[0] must be a path; RequestFile passes FindProgram's result.
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(output[1]);
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ReadRetrying(output[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  close(output[0]);
  int childStatus = 0;
  while (waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
  }
  ok = WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0;
  return text;
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
  size_t length = std::char_traits<char>::length(prefix);
  return text.size() >= length && strncasecmp(text.c_str(), prefix, length) == 0;
}

// Letters, digits and "-._~/" stay; every other byte becomes %XX. Example: a space gives "%20",
// byte 0xC3 gives "%C3".
std::string PercentEncodePath(const std::string& path) {
  static const char* kHex = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : path) {
    bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 std::string_view("-._~/").find(static_cast<char>(c)) != std::string_view::npos;
    if (plain) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += kHex[c >> 4];
      encoded += kHex[c & 15];
    }
  }
  return encoded;
}

// The game writes paths with backslashes.
std::string SlashPath(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// "Description:ext1,ext2;Other:ext" or just "ext" into zenity's filters.
std::vector<std::string> ZenityFilters(const std::string& filter) {
  std::vector<std::string> filters;
  size_t start = 0;
  while (start < filter.size()) {
    size_t end = filter.find(';', start);
    if (end == std::string::npos) end = filter.size();
    std::string group = filter.substr(start, end - start);
    start = end + 1;
    size_t colon = group.find(':');
    std::string name = colon == std::string::npos ? group : group.substr(0, colon);
    std::string extensions = colon == std::string::npos ? group : group.substr(colon + 1);
    std::string patterns;
    size_t from = 0;
    while (from <= extensions.size()) {
      size_t comma = extensions.find(',', from);
      if (comma == std::string::npos) comma = extensions.size();
      std::string extension = extensions.substr(from, comma - from);
      if (!extension.empty()) patterns += (patterns.empty() ? "*." : " *.") + extension;
      from = comma + 1;
    }
    if (!patterns.empty()) filters.push_back("--file-filter=" + name + " | " + patterns);
  }
  if (!filters.empty()) filters.push_back("--file-filter=All files | *");
  return filters;
}

}  // namespace

void Notify(const std::string& text, bool serious) {
  // The text always goes to stderr. A message box is added only with a window and outside headless
  // runs.
  std::fprintf(stderr, "%s\n", text.c_str());
  SDL_Window* window = PlatformWindow();
  if (window && !IsHeadless()) {
    Uint32 kind = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(kind, SDL_GetWindowTitle(window), text.c_str(), window);
  }
}

std::string BrowserAddress(const std::string& url) {
  if (StartsWithNoCase(url, "http:") || StartsWithNoCase(url, "https:") || StartsWithNoCase(url, "file:")) return url;
  std::error_code error;
  fs::path full = fs::absolute(fs::path(SlashPath(url)), error);
  if (error) full = fs::path(SlashPath(url));
  return "file://" + PercentEncodePath(full.lexically_normal().string());
}

bool OpenUrl(const std::string& url) {
  std::string address = BrowserAddress(url);
  if (!CanShowDesktopPrograms()) {
    std::fprintf(stderr, "No display to show %s\n", address.c_str());
    return false;
  }
  // execvp finds xdg-open through PATH; false also when it could not be started.
  return LaunchDetached({"xdg-open", address});
}

namespace {
// When set, this replaces zenity entirely, even in headless runs and without a display.
TFileRequester fileRequester = nullptr;
}  // namespace

void SetFileRequester(TFileRequester requester) { fileRequester = requester; }

std::string RequestFile(const std::string& title, const std::string& filter, bool save,
                        const std::string& initialPath) {
  if (fileRequester) return fileRequester(title, filter, save, initialPath);
  if (!CanShowDesktopPrograms()) return "";
  std::string zenity = FindProgram("zenity");
  if (zenity.empty()) return "";
  std::vector<std::string> args = {zenity, "--file-selection", "--title=" + title};
  if (save) {
    args.push_back("--save");
    args.push_back("--confirm-overwrite");
  }
  if (!initialPath.empty()) args.push_back("--filename=" + SlashPath(initialPath));
  for (std::string& f : ZenityFilters(filter)) args.push_back(std::move(f));
  bool ok = false;
  std::string chosen = RunAndCapture(std::move(args), ok);
  // A non-zero exit, as when the dialog is cancelled, gives "".
  if (!ok) return "";
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  return chosen;
}

bool PathExists(const std::string& path) {
  std::error_code error;
  // The error_code overload turns errors into false instead of an exception.
  return fs::exists(fs::path(path), error);
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::path(path), error);
}

std::vector<std::string> ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator it(fs::path(path), error);
  // Listing stops at the first error and keeps the names read so far.
  for (; !error && it != fs::directory_iterator(); it.increment(error)) names.push_back(it->path().filename().string());
  // The same order on every file system.
  std::sort(names.begin(), names.end());
  return names;
}

std::string CurrentFolder() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  // An error gives "".
  return error ? std::string() : current.string();
}

// Returns the VmRSS value in kilobytes as /proc/self/status reports it, or 0 when the file or the
// line is absent. strtol skips the spaces after the label.
long ResidentMemoryKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}
