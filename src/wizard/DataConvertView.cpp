/*
 * Handlers are kept under "control.event". DisableEvents moves them into saved_ and leaves empty
 * entries, so Fire finds nothing to run. EnableEvents moves them back.
 */
#include "wizard/DataConvertView.h"

namespace pentra {

namespace {

std::string EventKey(const std::string& control, const std::string& event) { return control + "." + event; }

}  // namespace

void TDataConvertView::NotifyChange() {
  if (changeNotice_) changeNotice_(*this);
}

void TDataConvertView::RegisterEvent(const std::string& control, const std::string& event, TNotifyEvent handler) {
  const std::string key = EventKey(control, event);
  // A key detached by DisableEvents gets its new handler in the saved map, so it stays off until
  // EnableEvents. A new key goes live at once.
  if (saved_.count(key))
    saved_[key] = std::move(handler);
  else
    events_[key] = std::move(handler);
}

void TDataConvertView::Fire(const std::string& control, const std::string& event) {
  const auto found = events_.find(EventKey(control, event));
  if (found == events_.end() || !found->second) return;
  // A copy: the handler may register or detach events.
  const TNotifyEvent handler = found->second;
  handler();
}

void TDataConvertView::DisableEvents() {
  for (auto& [key, handler] : events_) {
    // An empty handler is not saved, so it stays empty after enabling.
    if (handler) saved_[key] = std::move(handler);
    handler = nullptr;
  }
}

void TDataConvertView::EnableEvents() {
  for (auto& [key, handler] : saved_) events_[key] = std::move(handler);
  saved_.clear();
}

}  // namespace pentra
