#pragma once
// The about page: the credits scrolling over the page's picture until OK.
#include <string>
#include <vector>

// The lines, each followed by a line feed.
std::string JoinLines(const std::vector<std::string>& lines);

void AboutScreen();

// The OK button of the about and victory pages: its area and pressed look.
constexpr int kPageOkX = 414, kPageOkY = 719, kPageOkW = 200, kPageOkH = 32;
