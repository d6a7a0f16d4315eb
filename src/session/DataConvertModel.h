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
  // Writes the model's keys into the section of the session's document; other keys stay.
  virtual void SaveToIni(TIniFile& ini, const std::string& section) = 0;
  // Missing keys give the model's defaults; a load never raises for a missing key.
  virtual void LoadFromIni(const TIniFile& ini, const std::string& section) = 0;
  // Compares the persisted values, texts case-sensitively; false for a model of another class.
  virtual bool IsSame(const TDataConvertModel& other) const = 0;
  virtual void AfterLoad() {}
  // The program's side of the session, given once when the factory makes the model.
  virtual void UseContext(const TSessionContext& context) {}
  virtual std::string Describe() const { return "DataConvertModel class " + ClassNameOf(*this); }

  // The model alone in a session file: the file is read once and, on save, written once.
  void SaveToFile(const std::string& fileName, const std::string& section) {
    TIniFile ini = OpenSession(fileName);
    SaveToIni(ini, section);
    ini.UpdateFile();
  }
  void LoadFromFile(const std::string& fileName, const std::string& section) {
    LoadFromIni(OpenSession(fileName), section);
  }

  // A session file as read by the models: values up to 307,200 characters.
  static TIniFile OpenSession(const std::string& fileName) { return TIniFile(fileName, TIniFile::kLongValueLength); }
};

}  // namespace pentra
