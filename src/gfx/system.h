#pragma once
// Operating-system services: notices, web pages, file dialogs and the folder
// queries the game needs.
#include <string>
#include <vector>

// Writes the text to standard error and, when a window is up, shows it in a
// blocking message box.
void Notify(const std::string& text, bool serious = false);
// Opens an address (or a local file as a file url) in the system browser;
// the address is passed as one argument, never through a shell.
bool OpenUrl(const std::string& url);
// The address OpenUrl hands to the browser: web and file urls unchanged,
// anything else a file url of the full path.
std::string BrowserAddress(const std::string& url);
// A file dialog; empty when cancelled or when no dialog can be shown (never
// blocks a headless run).
std::string RequestFile(const std::string& title, const std::string& filter, bool save, const std::string& initialPath);
// A desktop toolkit that runs (the editor) puts its own file dialog behind
// RequestFile; null goes back to the default.
using TFileRequester = std::string (*)(const std::string& title, const std::string& filter, bool save,
                                       const std::string& initialPath);
void SetFileRequester(TFileRequester requester);

bool PathExists(const std::string& path);  // a file or a folder
bool IsFolder(const std::string& path);
// Names (not paths) of the entries of a folder, "." and ".." left out.
std::vector<std::string> ListFolder(const std::string& path);
std::string CurrentFolder();

// The program's resident memory in kilobytes (VmRSS), 0 where the system
// does not say.
long ResidentMemoryKb();
