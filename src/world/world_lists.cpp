/*
 * Keeps the mission lists' clear callbacks in a function-local static, so lists built during
 * static initialisation can register, and runs them in registration order.
 */
#include "world/world_lists.h"

namespace {

std::vector<std::function<void()>>& MissionLists() {
  static std::vector<std::function<void()>> lists;
  return lists;
}

}  // namespace

void world_lists_detail::RegisterMissionList(std::function<void()> clear) {
  MissionLists().push_back(std::move(clear));
}

void ClearMissionLists() {
  for (const auto& clear : MissionLists()) clear();
}
