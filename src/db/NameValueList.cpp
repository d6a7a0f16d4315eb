/*
 * Keeps name=value pairs in a vector and finds names by a linear, case-insensitive scan through
 * IndexOf, whose result for a missing name is the item count. Value, Contains and SetValue act on
 * the first match only; Add always appends, so names can repeat.
 */
#include "db/NameValueList.h"

#include "app/TextUtils.h"

namespace pentra {

TNameValueList::TNameValueList(std::initializer_list<TNameValue> items) : items_(items) {}

size_t TNameValueList::IndexOf(std::string_view name) const {
  size_t index = 0;
  while (index < items_.size() && !SameText(items_[index].name, name)) ++index;
  return index;
}

std::string TNameValueList::Value(std::string_view name) const {
  const size_t index = IndexOf(name);
  return index < items_.size() ? items_[index].value : std::string();
}

bool TNameValueList::Contains(std::string_view name) const { return IndexOf(name) < items_.size(); }

void TNameValueList::SetValue(std::string_view name, std::string_view value) {
  const size_t index = IndexOf(name);
  if (index < items_.size())
    items_[index].value = value;
  else
    Add(name, value);
}

void TNameValueList::Add(std::string_view name, std::string_view value) {
  items_.push_back({std::string(name), std::string(value)});
}

std::vector<std::string> TNameValueList::Names() const {
  std::vector<std::string> names;
  names.reserve(items_.size());
  for (const TNameValue& item : items_) names.push_back(item.name);
  return names;
}

std::string TNameValueList::Text() const {
  std::string text;
  for (const TNameValue& item : items_) {
    if (!text.empty()) text += "\r\n";
    // E.g. entries a=1 and b=2 give "a=1\r\nb=2"; an empty list gives empty text.
    text += item.name + "=" + item.value;
  }
  return text;
}

}  // namespace pentra
