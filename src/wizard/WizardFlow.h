#pragma once
// What the wizard does when the user moves between its pages: Next on each kind of page,
// Back, closing a page, and the run from the summary page. The pages are windows behind
// TWizardPageWindow; a page the program does not have yet is absent, and moving to it
// tells the user so and keeps the current page.
#include <functional>
#include <string>
#include <vector>

#include "settings/WindowPlace.h"
#include "wizard/WizardPlan.h"

namespace pentra {

class TConvertSession;
class TConvertSessionViewConfiguration;

// One page of the wizard as the flow drives it.
class TWizardPageWindow {
public:
  virtual ~TWizardPageWindow() = default;
  virtual void ShowPage() = 0;
  virtual void HidePage() = 0;
  // Closes the window (the flow hears of it through PageClosed).
  virtual void ClosePage() = 0;
  // The step list with the page's own position selected; the caption becomes that step's.
  virtual void SetSteps(const std::vector<TWizardStep>& steps, int position) = 0;
  virtual void SetBackVisible(bool visible) = 0;
  // The summary page: the session's description.
  virtual void ShowSession(const TConvertSession& session) {}
  // The run page.
  virtual void SetRunning() {}
  virtual void SetFinished() {}
  // The URL page: the address and the local file of a loaded session.
  virtual void ShowUrl(const std::string& url, const std::string& file) {}
  // The URL page: true when its input is accepted, with the downloaded file and the URL.
  virtual bool AcceptUrl(std::string& file, std::string& url) { return false; }
  // Where the window stands and its size; set before it is shown.
  virtual TWindowPlace Place() const = 0;
  virtual void SetPlace(const TWindowPlace& place) = 0;
};

class TConvertWizardFlow {
public:
  using TMessage = std::function<void(const std::string& text)>;

  // pages: one per page of the plan, null where the program has no such page; missing
  // tells why for each null page.
  TConvertWizardFlow(TWizardPlan plan, std::vector<TWizardPageWindow*> pages, std::vector<std::string> missing,
                     TConvertSession& session, TConvertSessionViewConfiguration& configuration);

  // Messages for the user (a missing page, a failed load or save).
  void SetMessageHandler(TMessage handler) { message_ = std::move(handler); }
  void SetEndHandler(std::function<void()> handler) { ended_ = std::move(handler); }
  // The wizard's one place for all its pages: the first page opens at the remembered place
  // (else the default size), every next page takes the place of the page before, so the
  // buttons stay under the mouse, and the place is remembered when the wizard ends.
  void SetPlaceMemory(TWindowPlaceMemory* memory) { placeMemory_ = memory; }
  static constexpr int kDefaultWidth = 860, kDefaultHeight = 640;

  // Gives every page its steps and hides Back on the first page.
  void SetUpPages();
  // Shows the first page of a new session; false (with a message) when it is missing.
  bool StartNew();
  // Shows a loaded session: the controllers show its values and the summary page shows
  // it; a URL session starts at its URL page. False when that page is missing, or when
  // the controllers could not show the session (the message says so and the wizard stops).
  bool StartLoaded();

  void Next(int page);
  void Back(int page);
  // A page window closed: every other page closes once and the wizard ends.
  void PageClosed(int page);

  int Current() const { return current_; }
  bool Ended() const { return over_; }
  bool Running() const { return running_; }
  const TWizardPlan& Plan() const { return plan_; }

  // Saves every controller into the models, marks the run page running and runs; the page
  // is marked finished when the run has ended, also after an error.
  void Run();

private:
  // Shows page `to` and hides page `from`; false when `to` is missing.
  bool MoveTo(int from, int to);
  bool Show(int page);
  void Tell(const std::string& text);
  int IndexOf(TWizardPageKind kind) const { return plan_.IndexOf(kind); }

  TWizardPlan plan_;
  std::vector<TWizardPageWindow*> pages_;
  std::vector<std::string> missing_;
  TConvertSession& session_;
  TConvertSessionViewConfiguration& configuration_;
  TMessage message_;
  std::function<void()> ended_;
  TWindowPlaceMemory* placeMemory_ = nullptr;
  int current_ = -1;
  bool closing_ = false;
  bool over_ = false;
  bool running_ = false;
};

}  // namespace pentra
