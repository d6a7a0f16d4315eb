#pragma once
// The common root of the classes that are created by name.
namespace pentra {

class TObject {
public:
  virtual ~TObject() = default;
};

}  // namespace pentra
