#pragma once
// The view of one part of a wizard page: the part's change notice and the events of its
// controls. A window connects each control's signal to Fire; while events are disabled (a
// controller shows its model) nothing reaches the handlers, so showing a model never
// reports a change.
#include <functional>
#include <map>
#include <string>

namespace pentra {

class TDataConvertView {
public:
  using TNotifyEvent = std::function<void()>;
  using TChangeNotice = std::function<void(TDataConvertView& sender)>;

  virtual ~TDataConvertView() = default;

  // The view's own page check; true in the base.
  virtual bool Check() { return true; }

  void SetChangeNotice(TChangeNotice notice) { changeNotice_ = std::move(notice); }
  // Tells the change notice that the user changed the part.
  void NotifyChange();

  // Registers the handler of a control's event under control + "." + event.
  void RegisterEvent(const std::string& control, const std::string& event, TNotifyEvent handler);
  // Runs the handler registered under the key, when it is attached.
  void Fire(const std::string& control, const std::string& event);
  // Saves every registered handler in the event map and detaches it.
  void DisableEvents();
  // Puts the saved handlers back.
  void EnableEvents();
  bool EventsEnabled() const { return saved_.empty(); }

private:
  TChangeNotice changeNotice_;
  std::map<std::string, TNotifyEvent> events_;  // the attached handlers
  std::map<std::string, TNotifyEvent> saved_;   // TNotifyEventMap: the handlers detached
};

// Disables the view's events for the scope.
class TEventsDisabled {
public:
  explicit TEventsDisabled(TDataConvertView* view) : view_(view) {
    if (view_) view_->DisableEvents();
  }
  ~TEventsDisabled() {
    if (view_) view_->EnableEvents();
  }
  TEventsDisabled(const TEventsDisabled&) = delete;
  TEventsDisabled& operator=(const TEventsDisabled&) = delete;

private:
  TDataConvertView* view_;
};

}  // namespace pentra
