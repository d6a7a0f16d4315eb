#pragma once
// The common base of every persisted part of a session: each model writes its keys into a
// section of the session file, reads them back, compares itself with another model of its
// class and describes itself for the log.
#include <string>

#include "app/ClassName.h"
#include "app/IniFile.h"
#include "app/Object.h"
#include "session/SessionContext.h"

namespace pentra {

class TDataConvertModel : public TObject {
public:
  // Each model opens the file itself, writes its keys in place and closes it again.
  virtual void SaveToFile(const std::string& fileName, const std::string& section) = 0;
  // Missing keys give the model's defaults; a load never raises for a missing key.
  virtual void LoadFromFile(const std::string& fileName, const std::string& section) = 0;
  // Compares the persisted values, texts case-sensitively; false for a model of another class.
  virtual bool IsSame(const TDataConvertModel& other) const = 0;
  virtual void AfterLoad() {}
  // The program's side of the session, given once when the factory makes the model.
  virtual void UseContext(const TSessionContext& context) {}
  virtual std::string Describe() const { return "DataConvertModel class " + ClassNameOf(*this); }

protected:
  // The reader of session files: values up to 307,200 characters.
  static TIniFile OpenSessionReader(const std::string& fileName) {
    return TIniFile(fileName, TIniFile::kLongValueLength);
  }
  static TIniFile OpenSessionWriter(const std::string& fileName) { return TIniFile(fileName); }
};

}  // namespace pentra
