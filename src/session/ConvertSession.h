#pragma once
// One import job: its six options models, saved to and loaded from a session file in a
// fixed order, and the item that is refilled for each source-to-table pair of a run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/IniFile.h"
#include "session/ConvertItem.h"
#include "session/SessionContext.h"
#include "session/ConvertMiscOptions.h"
#include "session/ConvertRowsSelectOptions.h"
#include "session/ConvertTypeOptions.h"
#include "settings/MruList.h"
#include "session/SessionFileSetting.h"

namespace pentra {

class TConvertSessionObjectFactory;
class TSourceSetOptions;
class TDestSetOptions;
class TItemMapOptions;

// What every session kind has: its file, its section and its recent-files list.
class TTaskSession {
public:
  TTaskSession(TRegistryStore& store, const TSessionFileSetting& setting);
  virtual ~TTaskSession() = default;

  const std::string& FileName() const { return fileName_; }
  // The kind's section; "Convert" when the kind names none.
  const std::string& Section() const { return section_; }
  const std::string& Filter() const { return setting_.Filter; }
  const std::string& DefaultExt() const { return setting_.DefaultExt; }
  const TMruList& RecentFiles() const { return recentFiles_; }

protected:
  // The file becomes the session's file and goes to the front of the recent list.
  void RememberFile(const std::string& fileName);
  // The file becomes the session's file; the recent list stays as it is.
  void SetFileName(const std::string& fileName) { fileName_ = fileName; }

private:
  TSessionFileSetting setting_;
  std::string section_;
  TMruList recentFiles_;
  std::string fileName_;
};

class TConvertSession : public TTaskSession {
public:
  TConvertSession(const TConvertSessionObjectFactory& factory, const TConvertTypeOptions& type);
  ~TConvertSession() override;

  // Copies the file to file + ".bak" when it exists, then every model writes its keys
  // into the file's document, then alsoWrite (when given) its sections, and the file is
  // written once, whole and at once (a failed write raises with the file's name and leaves
  // the file as it was); then the file is the session's and goes to the recent list.
  virtual void SaveToFile(const std::string& fileName, const std::function<void(TIniFile&)>& alsoWrite = {});
  // The file is read once; every model loads and runs its after-load step; a missing type
  // key comes from the file's extension. The file becomes the session's and goes to the
  // recent list.
  virtual void LoadFromFile(const std::string& fileName);
  // A session of the same kind with the same options, working in the given context (a run
  // gets its own connection, so the window can go on showing and editing this one). The
  // copy's models run their after-load steps; the recent list is left alone. The copy is
  // taken from the options' saved form in memory: nothing is written or read.
  std::unique_ptr<TConvertSession> CopyFor(const TSessionContext& context);
  // Every model takes the program's side from the context (a model made by the factory
  // already has the factory's).
  void UseContext(const TSessionContext& context);
  // The context the session works in: the factory's, or the one UseContext gave it.
  const TSessionContext& Context() const { return context_; }
  // Every model writes its keys into the section, and the file is written once; other
  // keys of the file stay.
  void WriteOptions(const std::string& fileName);
  // Every model writes its keys into the section of the document.
  void WriteOptions(TIniFile& ini);
  bool IsSame(const TConvertSession& other) const;
  // Nothing worth saving: no file, and no target or no items.
  bool IsEmpty() const;
  // No file yet, or the file as last loaded or saved holds another session than this one.
  // Reads nothing: no file, no source read or downloaded, no database asked, the recent
  // list unchanged.
  bool IsModified() const;
  // The file name, else the description.
  std::string GetCaption() const;
  // "From : " + the source + "\r\n" + "To : " + the target.
  std::string GetDescription() const;
  std::unique_ptr<TConvertSession> CreateNew() const;

  int GetItemCount() const;
  // Points the run's item at item i of the set; refuses a log file that is the source itself.
  void ConfigOne(int index, TConvertItem& item);
  bool CanConvert() const;
  // Item i is done. The item maps of this program keep nothing per finished item: the
  // succeeded items go to the source set when the whole run ends.
  void AfterConvertOne(int index) {}
  std::string GetSourceName() const;
  std::string GetDestName() const;

  TConvertTypeOptions& TypeOptions() { return *typeOptions_; }
  const TConvertTypeOptions& TypeOptions() const { return *typeOptions_; }
  TSourceSetOptions& SourceSet() { return *sourceSet_; }
  const TSourceSetOptions& SourceSet() const { return *sourceSet_; }
  TDestSetOptions& DestSet() { return *destSet_; }
  const TDestSetOptions& DestSet() const { return *destSet_; }
  TItemMapOptions& ItemMap() { return *itemMap_; }
  TConvertRowsSelectOptions& RowsSelectOptions() { return *rowsSelect_; }
  const TConvertRowsSelectOptions& RowsSelectOptions() const { return *rowsSelect_; }
  TConvertMiscOptions& MiscOptions() { return *misc_; }
  const TConvertMiscOptions& MiscOptions() const { return *misc_; }
  // The six models in their save and load order.
  const std::vector<TDataConvertModel*>& Models() const { return models_; }

private:
  const TConvertSessionObjectFactory& factory_;
  TSessionContext context_;
  std::unique_ptr<TConvertTypeOptions> typeOptions_;
  std::unique_ptr<TSourceSetOptions> sourceSet_;
  std::unique_ptr<TDestSetOptions> destSet_;
  std::unique_ptr<TItemMapOptions> itemMap_;
  std::unique_ptr<TConvertRowsSelectOptions> rowsSelect_;
  std::unique_ptr<TConvertMiscOptions> misc_;
  // Every model loads its keys from the document; with afterLoad each runs its after-load
  // step before the next one loads.
  void ReadOptions(const TIniFile& ini, bool afterLoad);

  std::vector<TDataConvertModel*> models_;
  // The session file as last loaded or saved.
  TIniFile saved_{"", TIniDocument(), TIniFile::kLongValueLength};
};

}  // namespace pentra
