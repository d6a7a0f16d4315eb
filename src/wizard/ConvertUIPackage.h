#pragma once
// The packages of a whole wizard, one per part, in the order of the design; and the
// package of an N To 1 source area, made of the folder choice and the source of its first
// file.
#include <memory>
#include <vector>

#include "wizard/DataConvertController.h"

namespace pentra {

class TConvertUIPackage : public TUIPackage {
public:
  std::unique_ptr<TUIPackage> SourceArea;
  std::unique_ptr<TUIPackage> DestArea;
  std::unique_ptr<TUIPackage> ItemMap;
  std::unique_ptr<TUIPackage> FieldMap;
  std::unique_ptr<TUIPackage> Preview;
  std::unique_ptr<TUIPackage> RowsSelect;
  std::unique_ptr<TUIPackage> Run;
  std::unique_ptr<TUIPackage> Misc;

  std::vector<TUIPackage*> Parts() const {
    return {SourceArea.get(), DestArea.get(), ItemMap.get(), FieldMap.get(),
            Preview.get(),    RowsSelect.get(), Run.get(),   Misc.get()};
  }
};

class TNItemSourceSetUIPackage : public TUIPackage {
public:
  std::unique_ptr<TUIPackage> Choice;
  std::unique_ptr<TUIPackage> Source;
};

}  // namespace pentra
