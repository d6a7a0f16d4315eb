/*
 * Builds the XML source page's view over its widgets and copies values between that view and the
 * session's XML source options. InitUI must run before any other method, since each reaches the
 * page through SourceView, which casts whatever View() holds.
 */
#include "ui/source/XmlSourceController.h"

#include "session/SourceOptions.h"
#include "session/XmlSourceOptions.h"
#include "ui/source/XmlSourceUIPackage.h"
#include "ui/source/XmlSourceWidgets.h"
#include "wizard/XmlSourceView.h"

namespace pentra {

// Valid only after InitUI has set the view; the static cast relies on the view being the
// TXmlSourceView made there.
TXmlSourceView& TXmlSourceController::SourceView() { return static_cast<TXmlSourceView&>(*View()); }

void TXmlSourceController::InitUI() {
  auto widgets = std::make_unique<TXmlSourceWidgets>(PackageAs<TXmlSourceUIPackage>());
  TXmlSourceWidgets& controls = *widgets;
  auto view = std::make_unique<TXmlSourceView>(std::move(widgets));
  controls.Attach(*view);
  // A model whose SetType is anything but "SetType1To1" locks the file box; with no model the box
  // stays editable.
  if (Model() && ModelAs<TXmlSourceOptions>().SetType != "SetType1To1") view->SetFileEnabled(false);
  SetView(std::move(view));
}

void TXmlSourceController::SaveSessionOptions() {
  auto& options = ModelAs<TXmlSourceOptions>();
  TXmlSourceView& view = SourceView();
  options.SetFileName(view.FileName());
  options.SetDataItem(view.RecordPath());
  options.Sublevel = view.Sublevel();
  options.RecordOn = view.RecordOn();
  options.KeepCharRefs = view.KeepCharRefs();
}

void TXmlSourceController::LoadSessionOptions() {
  const auto& options = ModelAs<TXmlSourceOptions>();
  TXmlSourceView& view = SourceView();
  view.SetFileName(options.FileName());
  view.SetRecordPath(options.DataItem());
  view.SetSublevel(options.Sublevel);
  view.SetRecordOn(options.RecordOn);
  view.SetKeepCharRefs(options.KeepCharRefs);
}

void TXmlSourceController::SetSourceFile(const std::string& path) {
  ModelAs<TSourceOptions>().SetSourceFile(path);
  SourceView().SetFileName(path);
}

}  // namespace pentra
