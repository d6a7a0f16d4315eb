/*
 * Drives a wizard whose page windows are indexed like the plan's pages, where a null entry is a
 * page the program lacks. Show and MoveTo hand one window place from page to page and keep
 * current_ up to date. Next switches on the page kind to check and commit the matching controllers
 * of the view configuration before moving on. Run saves every controller and starts the execute
 * controller, whose completion clears running_. PageClosed closes the other pages once, guarded by
 * closing_ and over_, and then calls the end handler.
 */
#include "wizard/WizardFlow.h"

#include <exception>

#include "session/ConvertSession.h"
#include "session/SourceSetOptions.h"
#include "wizard/ViewConfiguration.h"

namespace pentra {

TConvertWizardFlow::TConvertWizardFlow(TWizardPlan plan, std::vector<TWizardPageWindow*> pages,
                                       std::vector<std::string> missing, TConvertSession& session,
                                       TConvertSessionViewConfiguration& configuration)
    : plan_(std::move(plan)),
      pages_(std::move(pages)),
      missing_(std::move(missing)),
      session_(session),
      configuration_(configuration) {
  // The resize makes missing_[page] valid for every page index: a short list is padded with empty
  // strings, and a long one is cut.
  missing_.resize(pages_.size());
}

void TConvertWizardFlow::Tell(const std::string& text) {
  // With no handler set, the message is dropped.
  if (message_) message_(text);
}

void TConvertWizardFlow::SetUpPages() {
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (!pages_[i]) continue;
    // Each page gets the full step list and its own index, so it marks its own step.
    pages_[i]->SetSteps(plan_.Steps, static_cast<int>(i));
    pages_[i]->SetBackVisible(i > 0);
  }
}

bool TConvertWizardFlow::Show(int page) {
  // This also catches the -1 that IndexOf gives for a kind the plan lacks, and it shows no
  // message.
  if (page < 0 || page >= static_cast<int>(pages_.size())) return false;
  if (!pages_[page]) {
    // Steps run parallel to Pages, so the same index gives the missing page's caption.
    Tell("The page \"" + plan_.Steps[page].Caption + "\" is not part of this version of the program.\n" + missing_[page]);
    return false;
  }
  // Only the first page shown, while current_ is still -1, takes the remembered or centred place.
  // Later pages get their place from MoveTo.
  if (current_ < 0)
    pages_[page]->SetPlace(placeMemory_ ? placeMemory_->Load(kDefaultWidth, kDefaultHeight)
                                        : TWindowPlace{TWindowPlace::kCentred, TWindowPlace::kCentred, kDefaultWidth,
                                                       kDefaultHeight});
  current_ = page;
  pages_[page]->ShowPage();
  return true;
}

bool TConvertWizardFlow::MoveTo(int from, int to) {
  // The place is copied before Show, so the new window opens where the old one stood. The copy is
  // skipped when either page is null or the move stays on the same page.
  if (to >= 0 && to < static_cast<int>(pages_.size()) && pages_[to] && pages_[from] && from != to)
    pages_[to]->SetPlace(pages_[from]->Place());
  if (!Show(to)) return false;
  // The old page is hidden only after the new one has been shown, so a failed move leaves the
  // current page visible.
  if (from != to && pages_[from]) pages_[from]->HidePage();
  return true;
}

bool TConvertWizardFlow::StartNew() { return Show(0); }

bool TConvertWizardFlow::StartLoaded() {
  try {
    // If loading throws, the message goes to the user and nothing is shown.
    configuration_.FormMapper().LoadAll();
  } catch (const std::exception& error) {
    Tell(error.what());
    return false;
  }
  // A plan with a URL page starts there, filled with the loaded url and datafile parameters. Any
  // other plan starts at the summary.
  const int url = IndexOf(TWizardPageKind::OpenUrl);
  if (url >= 0) {
    const TSourceOptions& source = session_.SourceSet().SourceOptions();
    if (pages_[url]) pages_[url]->ShowUrl(source.GetSourceParam("url"), source.GetSourceParam("datafile"));
    return Show(url);
  }
  const int summary = IndexOf(TWizardPageKind::Summary);
  if (pages_[summary]) pages_[summary]->ShowSession(session_);
  return Show(summary);
}

void TConvertWizardFlow::Next(int page) {
  TSourceSetController& sourceSet = configuration_.SourceSet();
  switch (plan_.Pages[page].Kind) {
    case TWizardPageKind::OpenUrl: {
      std::string file, url;
      // When the page rejects its input, the wizard stays on it.
      if (!pages_[page]->AcceptUrl(file, url)) return;
      // The file and URL are stored only after the move has succeeded.
      if (!MoveTo(page, page + 1)) return;
      sourceSet.SetSourceFile(file);
      session_.SourceSet().SourceOptions().SetSourceParam("Url", url);
      return;
    }
    case TWizardPageKind::OpenFile:
    case TWizardPageKind::FirstFile:
      // Both kinds jump straight to SetTable. For example, in the URL plan OpenUrl, OpenFile,
      // SetTable, Summary, Convert, Next on page 1 goes to page 2.
      if (sourceSet.CheckAll()) MoveTo(page, IndexOf(TWizardPageKind::SetTable));
      return;
    case TWizardPageKind::OpenFolder:
      // The choice is committed before the check runs.
      if (auto* set = dynamic_cast<TNItemSourceSetController*>(&sourceSet); set && set->ChoiceController())
        set->ChoiceController()->Commit();
      if (!sourceSet.CheckAll()) return;
      session_.SourceSet().ConfigItem(0);
      sourceSet.Commit();
      // In an N To 1 plan this goes to FirstFile at index 1 when the plan has it, and otherwise to
      // SetTable.
      MoveTo(page, page + 1);
      return;
    case TWizardPageKind::SetTable: {
      // The field map is not checked when the destination fails. The commit happens only when both
      // checks pass.
      if (!configuration_.DestSet().CheckAll() || !configuration_.FieldMap().CheckAll()) return;
      configuration_.FieldMap().Commit();
      const int summary = IndexOf(TWizardPageKind::Summary);
      if (pages_[summary]) pages_[summary]->ShowSession(session_);
      MoveTo(page, summary);
      return;
    }
    case TWizardPageKind::Summary:
      // The run starts only when the Convert page could be shown.
      if (MoveTo(page, IndexOf(TWizardPageKind::Convert))) Run();
      return;
    case TWizardPageKind::Convert:
      return;
  }
}

void TConvertWizardFlow::Back(int page) {
  // Back on the first page does nothing.
  if (page > 0) MoveTo(page, page - 1);
}

void TConvertWizardFlow::PageClosed(int page) {
  // Each ClosePage below reports back through PageClosed. closing_ stops those calls from
  // re-entering, and over_ turns every later call into a no-op.
  if (closing_ || over_) return;
  // The place is saved from the current page before any window is closed.
  if (placeMemory_ && current_ >= 0 && pages_[current_]) placeMemory_->Save(pages_[current_]->Place());
  closing_ = true;
  for (size_t i = 0; i < pages_.size(); ++i) {
    if (static_cast<int>(i) != page && pages_[i]) pages_[i]->ClosePage();
  }
  closing_ = false;
  over_ = true;
  if (ended_) ended_();
}

void TConvertWizardFlow::Run() {
  TWizardPageWindow* runPage = pages_[IndexOf(TWizardPageKind::Convert)];
  try {
    // If saving fails, the message is shown and the page is never marked running.
    configuration_.FormMapper().SaveAll();
  } catch (const std::exception& error) {
    Tell(error.what());
    return;
  }
  running_ = true;
  runPage->SetRunning();
  // The completion clears running_, marks the page finished and, when there is an item map, tells
  // it the run has ended.
  configuration_.Execute().Run([this, runPage] {
    running_ = false;
    runPage->SetFinished();
    if (TItemMapController* itemMap = configuration_.ItemMap()) itemMap->EndOfRun();
  });
}

}  // namespace pentra
