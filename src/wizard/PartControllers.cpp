/*
 * The base step of a source controller: point the options at a file, then reload everything.
 */
#include "wizard/PartControllers.h"

#include "session/SourceOptions.h"

namespace pentra {

void TSourceController::SetSourceFile(const std::string& path) {
  auto& source = ModelAs<TSourceOptions>();
  source.SetSourceFile(path);
  source.AfterLoad();
  LoadAll();
}

}  // namespace pentra
