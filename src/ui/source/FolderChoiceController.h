#pragma once
// The controller of the folder page: it copies the seven settings between the page and the
// folder choice, and the scan of a loaded session onto the page.
#include "wizard/PartControllers.h"

namespace pentra {

class TFolderChoiceView;

class TFolderChoiceController : public TSourceSetChoiceController {
public:
  void InitUI() override;
  // The settings go into the model; a changed folder, mask or recursion is scanned again,
  // so the model's files are those of its settings.
  void SaveSessionOptions() override;
  void LoadSessionOptions() override;

  TFolderChoiceView& ChoiceView();
};

}  // namespace pentra
