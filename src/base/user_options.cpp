/*
 * Keeps a raw, non-owning pointer to the current player's options.
 */
#include "base/user_options.h"

namespace {
TUserOptions* current = nullptr;
}

TUserOptions* CurrentUserOptions() { return current; }
void SetCurrentUserOptions(TUserOptions* options) { current = options; }
