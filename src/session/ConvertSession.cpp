/*
 * Builds a convert session from the factory's models and saves and loads them through one
 * in-memory document of the session file. The constructor lists the six models in models_, and
 * that order drives every write, read, context change and comparison. saved_ holds the document as
 * last loaded or saved: IsModified rebuilds a fresh session from it and compares that session with
 * the live one. CopyFor writes this session into a document that starts empty and reads it into a
 * new session with another context. ConfigOne prepares one item of a run and passes the output
 * file names, with the run's input files, to RefuseOutputOverInput.
 */
#include "session/ConvertSession.h"

#include <filesystem>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/Log.h"
#include "session/DestSetOptions.h"
#include "session/FileSourceOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SessionInputs.h"
#include "session/SessionObjectFactory.h"
#include "session/SourceSetOptions.h"

namespace pentra {

namespace fs = std::filesystem;

// An empty section in the setting gives "Convert". The recent list is opened on the store under
// the setting's list name.
TTaskSession::TTaskSession(TRegistryStore& store, const TSessionFileSetting& setting)
    : setting_(setting),
      section_(setting.Section.empty() ? "Convert" : setting.Section),
      recentFiles_(store, setting.ListName) {}

void TTaskSession::RememberFile(const std::string& fileName) {
  fileName_ = fileName;
  recentFiles_.Add(fileName);
}

// The pointers in models_ point into the unique_ptrs above it. Because models_ is declared after
// them, they already exist when it is built, and reordering the declarations would break this. The
// list order (type, source set, destination set, item map, rows select, misc) is the save and load
// order.
TConvertSession::TConvertSession(const TConvertSessionObjectFactory& factory, const TConvertTypeOptions& type)
    : TTaskSession(factory.RegistryStore(), factory.SessionFileSetting(type.ConvertType)),
      factory_(factory),
      context_(factory.Context()),
      typeOptions_(std::make_unique<TConvertTypeOptions>(type)),
      sourceSet_(factory.NewSourceSetOptions(type)),
      destSet_(factory.NewDestSetOptions(type)),
      itemMap_(factory.NewItemMapOptions(type)),
      rowsSelect_(std::make_unique<TConvertRowsSelectOptions>()),
      misc_(std::make_unique<TConvertMiscOptions>()),
      models_{typeOptions_.get(), sourceSet_.get(), destSet_.get(), itemMap_.get(), rowsSelect_.get(), misc_.get()} {
  // The item map is handed both sets only after all three exist.
  itemMap_->SetSourceSet(sourceSet_.get());
  itemMap_->SetDestSet(destSet_.get());
}

TConvertSession::~TConvertSession() = default;

// The backup uses the error_code overloads, so neither the existence check nor the copy throws.
// The backup is taken before the document is read, so it holds the file as it was before this
// save.
void TConvertSession::SaveToFile(const std::string& fileName, const std::function<void(TIniFile&)>& alsoWrite) {
  std::error_code ignored;  // a failed backup does not stop the save
  if (fs::exists(fileName, ignored)) {
    fs::copy_file(fileName, fileName + ".bak", fs::copy_options::overwrite_existing, ignored);
  }
  // The document is read from the existing file, so sections and keys the models do not write are
  // carried into the new file.
  TIniFile ini = TDataConvertModel::OpenSession(fileName);
  WriteOptions(ini);
  if (alsoWrite) alsoWrite(ini);
  ini.UpdateFile();
  // saved_ and the file name change only after UpdateFile returns. A write that raises leaves both
  // as they were.
  saved_ = std::move(ini);
  RememberFile(fileName);
}

// Unlike SaveToFile, this leaves saved_, the file name and the recent list alone. IsModified
// therefore still compares against the last load or save.
void TConvertSession::WriteOptions(const std::string& fileName) {
  TIniFile ini = TDataConvertModel::OpenSession(fileName);
  WriteOptions(ini);
  ini.UpdateFile();
}

void TConvertSession::WriteOptions(TIniFile& ini) {
  for (TDataConvertModel* model : models_) model->SaveToIni(ini, Section());
}

void TConvertSession::LoadFromFile(const std::string& fileName) {
  RememberFile(fileName);
  // The document kept here is the baseline that IsModified later rebuilds a session from.
  saved_ = TDataConvertModel::OpenSession(fileName);
  ReadOptions(saved_, true);
}

// Each model runs its after-load step before the next model loads, so a later model's load sees
// the earlier models already settled. The fallback type key comes from the extension including its
// dot: for "job.abc" the factory is asked about ".abc".
void TConvertSession::ReadOptions(const TIniFile& ini, bool afterLoad) {
  for (TDataConvertModel* model : models_) {
    model->LoadFromIni(ini, Section());
    if (afterLoad) model->AfterLoad();
  }
  if (typeOptions_->ConvertType.empty()) {
    typeOptions_->ConvertType = factory_.TypeKeyOfExtension(fs::path(ini.Path()).extension().string());
  }
}

void TConvertSession::UseContext(const TSessionContext& context) {
  context_ = context;
  for (TDataConvertModel* model : models_) model->UseContext(context);
}

// The document is named after this session's file but starts from an empty TIniDocument, so
// nothing is read from disk. The copy's file name is set without RememberFile, and it shares
// saved_ so that its IsModified compares against the same baseline.
std::unique_ptr<TConvertSession> TConvertSession::CopyFor(const TSessionContext& context) {
  // The saved form is the session's value: the copy reads what this one writes.
  TIniFile value(FileName(), TIniDocument(), TIniFile::kLongValueLength);
  WriteOptions(value);
  std::unique_ptr<TConvertSession> copy = factory_.NewSession(*typeOptions_);
  copy->UseContext(context);
  copy->ReadOptions(value, true);
  copy->SetFileName(FileName());
  copy->saved_ = saved_;
  return copy;
}

// Models are compared by position, which relies on both sessions building models_ in the same
// order.
bool TConvertSession::IsSame(const TConvertSession& other) const {
  if (models_.size() != other.models_.size()) return false;
  for (size_t i = 0; i < models_.size(); ++i) {
    if (!models_[i]->IsSame(*other.models_[i])) return false;
  }
  return true;
}

// Any file name makes the session non-empty. Without one, it is empty when the destination
// describes no target or the item map has no items.
bool TConvertSession::IsEmpty() const {
  if (!FileName().empty()) return false;
  return destSet_->DescribeTarget().empty() || itemMap_->ItemCount() == 0;
}

// The baseline session is built from Copy(), so empty source or destination types are filled from
// the key. It works in a read-only copy of the factory's context and reads saved_ without
// after-load steps. For example, after a load and a change of the destination table, the baseline
// keeps the old table, IsSame fails and the session counts as modified.
bool TConvertSession::IsModified() const {
  if (FileName().empty()) return true;
  const std::unique_ptr<TConvertSession> saved = factory_.NewSession(typeOptions_->Copy());
  TSessionContext readOnly = factory_.Context();
  readOnly.readOnly = true;
  saved->UseContext(readOnly);
  saved->ReadOptions(saved_, false);
  return !IsSame(*saved);
}

std::string TConvertSession::GetCaption() const { return FileName().empty() ? GetDescription() : FileName(); }

std::string TConvertSession::GetDescription() const {
  return "From : " + sourceSet_->DescribeSource() + "\r\n" + "To : " + destSet_->DescribeTarget();
}

std::unique_ptr<TConvertSession> TConvertSession::CreateNew() const { return factory_.NewSession(*typeOptions_); }

int TConvertSession::GetItemCount() const { return itemMap_->ItemCount(); }

void TConvertSession::ConfigOne(int index, TConvertItem& item) {
  // The item is selected first, so the source and destination options read below belong to item
  // index.
  itemMap_->SelectItem(index);
  for (TDataConvertModel* model : models_) TLog::Global().Debug(model->Describe());
  TSourceOptions& source = sourceSet_->SourceOptions();
  // The last argument is true whenever the set holds more than one item, for example 3.
  item.Configure(*typeOptions_, source, destSet_->DestOptions(), *rowsSelect_, *misc_, GetItemCount() > 1);
  // Nothing the run writes may be a file it reads.
  const TDestOptions& dest = destSet_->DestOptions();
  std::vector<TRunInput> inputs = {{"Session File", FileName()}, {"Database File", dest.TargetFileName()}};
  // Only a file-based source adds its path, and it goes in front of the other inputs. Any other
  // kind of source has no path to check.
  if (dynamic_cast<const TFileSourceOptions*>(&source)) inputs.insert(inputs.begin(), {"Source Data File", source.GetSourcePath()});
  RefuseOutputOverInput("Log File", misc_->LogFile, inputs);
  RefuseOutputOverInput("SQL File", dest.ScriptFileName(), inputs);
}

// Delegates to the destination, whose base answer is true.
bool TConvertSession::CanConvert() const { return destSet_->DestOptions().WritesRows(); }

std::string TConvertSession::GetSourceName() const { return sourceSet_->SourceOptions().GetSourceFileName(); }

std::string TConvertSession::GetDestName() const { return destSet_->DestOptions().TargetName(); }

}  // namespace pentra
