#pragma once
// The about page: the credits scrolling over the page's picture until OK.
#include <string>
#include <vector>

// The lines, each followed by a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

void AboutScreen();
