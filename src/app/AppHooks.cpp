/*
 * One process-wide hooks table, made empty on first use and filled in place.
 */
#include "app/AppHooks.h"

namespace pentra {

TAppHooks& AppHooks() {
  static TAppHooks hooks;
  return hooks;
}

}  // namespace pentra
