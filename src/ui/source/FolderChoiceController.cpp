/*
 * Builds the folder page's view and moves its seven settings between the view and the model.
 * InitUI wraps the bound controls in TFolderChoiceWidgets, puts those into a TFolderChoiceView,
 * connects their signals and hands the view to the base class. ChoiceView relies on InitUI having
 * set that view. SaveSessionOptions writes the page into the model and rescans only when needed.
 * LoadSessionOptions shows the model's settings together with its file count and first file.
 */
#include "ui/source/FolderChoiceController.h"

#include "session/FolderChoiceOptions.h"
#include "ui/source/FolderChoiceUIPackage.h"
#include "ui/source/FolderChoiceWidgets.h"
#include "wizard/FolderChoiceView.h"

namespace pentra {

TFolderChoiceView& TFolderChoiceController::ChoiceView() { return static_cast<TFolderChoiceView&>(*View()); }

void TFolderChoiceController::InitUI() {
  auto widgets = std::make_unique<TFolderChoiceWidgets>(PackageAs<TFolderChoiceUIPackage>());
  // A reference is kept before the widgets move into the view, because Attach needs the finished
  // view to fire events on.
  TFolderChoiceWidgets& controls = *widgets;
  auto view = std::make_unique<TFolderChoiceView>(std::move(widgets));
  controls.Attach(*view);
  SetView(std::move(view));
}

void TFolderChoiceController::SaveSessionOptions() {
  auto& options = ModelAs<TFolderChoiceOptions>();
  const TFolderChoice choice = ChoiceView().Choice();
  // Only the folder, the mask and the recursion decide which files are found. A change to any of
  // them, or a model with no files yet, calls for a scan; the other four settings never do.
  const bool rescan = choice.DataFolder != options.DataFolder || choice.Filter != options.Filter ||
                      choice.Recursive != options.Recursive || options.ItemCount() == 0;
  options.DataFolder = choice.DataFolder;
  options.Filter = choice.Filter;
  options.Recursive = choice.Recursive;
  options.FileNameAsColumn = choice.FileNameAsColumn;
  options.FileNameWithoutExt = choice.WithoutExt;
  options.MoveFiles = choice.MoveFiles;
  options.MoveToFolder = choice.MoveToFolder;
  // An empty folder is never scanned: it would stand for the root of the file system.
  if (rescan && !choice.DataFolder.empty()) options.Scan();
}

void TFolderChoiceController::LoadSessionOptions() {
  const auto& options = ModelAs<TFolderChoiceOptions>();
  ChoiceView().ShowChoice({options.DataFolder, options.Filter, options.Recursive, options.FileNameAsColumn,
                           options.FileNameWithoutExt, options.MoveFiles, options.MoveToFolder},
                          options.ItemCount(), options.GetFirstFile());
}

}  // namespace pentra
