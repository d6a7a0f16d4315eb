#pragma once
// The choice of an N-item source set: which items (files) the set has and how an item name
// maps to a path. The base keeps names as they are and does nothing after a run.
#include <string>
#include <vector>

#include "session/DataConvertModel.h"

namespace pentra {

class TSourceOptions;

// What finishing one imported item came to: a note for the log, and whether it failed (then
// the note says why, and the item counts as failed).
struct TItemFinish {
  std::string item;
  std::string note;
  bool failed = false;
};

class TSourceSetChoiceOptions : public TDataConvertModel {
public:
  virtual std::string ToItemName(const std::string& path) const { return path; }
  virtual std::string ToFullPath(const std::string& name) const { return name; }
  virtual std::string GetFirstFile() const = 0;
  virtual int ItemCount() const = 0;
  // Points the source options at item i.
  virtual void ConfigItem(TSourceOptions& source, int index) = 0;
  virtual int IndexOfItem(const std::string& name) const = 0;
  virtual std::vector<std::string> ItemNames() const = 0;
  virtual std::string GetDataFolder() const = 0;
  virtual std::string ToDisplayName(const std::string& path) const { return path; }
  // Raises when what FinishItems is to do cannot happen; called before any item is imported.
  virtual void CheckFinishItems() {}
  // Called with the items that were imported successfully; answers what there is to say.
  virtual std::vector<TItemFinish> FinishItems(const std::vector<std::string>& items) { return {}; }
};

}  // namespace pentra
