#pragma once
// The program log "vx4.log" and the per-player campaign log. Lines are
// "[hh:mm:ss]message", flushed at once.
#include <string>

bool OpenLog(const std::string& path = "vx4.log");
void CloseLog();
void WriteLog(const std::string& message);

// Opens a player's campaign log: anew (truncating) or appended.
bool OpenCampaignLog(const std::string& path, bool fresh);
void CloseCampaignLog();
void WriteCampaignLog(const std::string& message);

std::string BoolText(int flag);  // "True" / "False"
// "[hh:mm:ss]" of the local time now.
std::string LogTimeStamp();

// Logs the message, shows it and ends the process with status 1.
[[noreturn]] void StopProgram(const std::string& message);
