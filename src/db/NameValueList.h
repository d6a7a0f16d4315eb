#pragma once
// An ordered name=value list: the form the system keeps small maps and tables in memory.
// Names compare ignoring case; the order is the order of first insertion.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pentra {

struct TNameValue {
  std::string name;
  std::string value;
  bool operator==(const TNameValue&) const = default;
};

class TNameValueList {
public:
  using const_iterator = std::vector<TNameValue>::const_iterator;

  TNameValueList() = default;
  TNameValueList(std::initializer_list<TNameValue> items);

  // The value of the first entry of that name; empty when there is none.
  std::string Value(std::string_view name) const;
  bool Contains(std::string_view name) const;
  // Replaces the value of the first entry of that name, or appends a new entry.
  void SetValue(std::string_view name, std::string_view value);
  // Appends an entry even when the name is already there.
  void Add(std::string_view name, std::string_view value);
  void Clear() { items_.clear(); }

  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  const TNameValue& operator[](size_t index) const { return items_[index]; }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  std::vector<std::string> Names() const;
  // "name=value" lines joined by CR LF, as the list is written to the log.
  std::string Text() const;

  bool operator==(const TNameValueList&) const = default;

private:
  // Position of the first entry of that name, or Count() when there is none.
  size_t IndexOf(std::string_view name) const;

  std::vector<TNameValue> items_;
};

}  // namespace pentra
