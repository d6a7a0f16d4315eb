#pragma once
// The choice of an N-item source set: which items (files) the set has and how an item name
// maps to a path. The base keeps names as they are and does nothing after a run.
#include <string>
#include <vector>

#include "session/DataConvertModel.h"

namespace pentra {

class TSourceOptions;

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
  // Called with the items that were imported successfully.
  virtual void FinishItems(const std::vector<std::string>& items) {}
};

}  // namespace pentra
