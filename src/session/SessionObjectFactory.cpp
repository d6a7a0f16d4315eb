/*
 * Keeps three registries that Initialize fills: session file extensions to type keys, type keys to
 * session kinds, and per role the class name for each item type. A class lookup goes by role, then
 * by folded item type. The header's NewSourceTypeObject and NewDestTypeObject turn the found name
 * into an object by RTTI and hand it the context. Set and map options are chosen through KindOf
 * from the type options. LoadSessionFromFile finds a session's type and lets a new session of that
 * type read the file.
 */
#include "session/SessionObjectFactory.h"

#include <filesystem>
#include <mutex>

#include "app/Error.h"
#include "app/RegistryStore.h"
#include "app/TextUtils.h"
#include "session/ConvertSession.h"
#include "session/DestSetOptions.h"
#include "session/FolderChoiceOptions.h"
#include "session/ItemMapOptions.h"
#include "session/SourceSetOptions.h"
#include "session/TableDestOptions.h"
#include "session/XmlSourceOptions.h"

namespace pentra {

namespace {

// Prefix of every error text raised here, so messages read
// "TConvertSessionObjectFactory.<operation> ...".
constexpr const char* kFactory = "TConvertSessionObjectFactory.";

// Roles the lookup knows even when no class is registered for them.
const char* const kSourceRoles[] = {"SourceUIPackage",          "SourceOptions",          "SourceController",
                                    "SourceSetChoiceUIPackage", "SourceSetChoiceOptions", "SourceSetChoiceController"};
const char* const kDestRoles[] = {"DestUIPackage",           "DestOptions",           "DestController",
                                  "DestSetContainUIPackage", "DestSetContainOptions", "DestSetContainController",
                                  "FileExportUIPackage",     "FileExportOptions",     "FileExportController"};

std::string LookupClass(const std::map<std::string, std::map<std::string, std::string>>& registry,
                        const std::string& operation, const std::string& side, const std::string& itemType,
                        const std::string& role) {
  const std::string what = side + "/ClassType: " + itemType + "/" + role;
  const auto classes = registry.find(role);
  // Only a role absent from the map lands here; the roles in kSourceRoles and kDestRoles are made
  // present by the constructor, so for them a missing item type gives the "Result Empty Error"
  // instead.
  if (classes == registry.end()) throw Error(kFactory + operation + " TryGetValue False Error " + what);
  // Csv and Tsv items use whatever is registered for Txt; the name is then folded like the
  // registration keys, so "XML" finds what "Xml" registered.
  const std::string lookedUp = SameText(itemType, "Csv") || SameText(itemType, "Tsv") ? "Txt" : itemType;
  const auto found = classes->second.find(FoldCase(lookedUp));
  if (found == classes->second.end() || found->second.empty()) {
    throw Error(kFactory + operation + " Result Empty Error " + what);
  }
  return found->second;
}

}  // namespace

// The models are created by name here; the wizard's packages and controllers are registered
// by the window module.
void RegisterSessionClasses() {
  // call_once keeps repeated factories, and the program entry's own call, from registering the
  // same classes twice.
  static std::once_flag once;
  std::call_once(once, [] {
    TRttiUtil::Register<TXmlSourceOptions>();
    TRttiUtil::Register<TTableDestOptions>();
    TRttiUtil::Register<TFolderChoiceOptions>();
  });
}

TConvertSessionObjectFactory::TConvertSessionObjectFactory(std::unique_ptr<TRegistryStore> store)
    : store_(std::move(store)) {
  // operator[] inserts an empty class map for each known role, so an unregistered item type in
  // these roles reports an empty result rather than an unknown role.
  for (const char* role : kSourceRoles) sourceClasses_[role];
  for (const char* role : kDestRoles) destClasses_[role];
}

TConvertSessionObjectFactory::~TConvertSessionObjectFactory() = default;

// The base constructor does not call this; TQuandorSessionObjectFactory calls it from its own
// constructor, where the virtual calls reach that class's overrides.
void TConvertSessionObjectFactory::Initialize() {
  RegisterExtensions();
  RegisterSessionKinds();
  RegisterClasses();
}

void TConvertSessionObjectFactory::RegisterExtensions() {
  // Keys keep the dot and are lowercase; IsSessionFile matches them exactly but TypeKeyOfExtension
  // ignores case, so "a.XIF" is not a session file yet ".XIF" still yields "XmlToTable".
  extensions_[".xif"] = "XmlToTable";
  extensions_[".xin"] = "XmlSetToTable";
}

void TConvertSessionObjectFactory::RegisterSessionKinds() {
  // Fields are list name, filter, default extension and section; both kinds keep their options in
  // the Load section.
  sessionKinds_["XmlToTable"] = {"SessionList", "1 To 1 Xml Import Session (*.xif)|*.xif", "xif", "Load"};
  sessionKinds_["XmlSetToTable"] = {"NTo1SessionList", "N To 1 Xml Import Session (*.xin)|*.xin", "xin", "Load"};
}

void TConvertSessionObjectFactory::RegisterClasses() {
  RegisterSourceClass("Xml", "SourceUIPackage", "XmlSourceUIPackage");
  RegisterSourceClass("Xml", "SourceOptions", "XmlSourceOptions");
  RegisterSourceClass("Xml", "SourceController", "XmlSourceController");
  RegisterDestClass("Table", "DestUIPackage", "TableDestUIPackage");
  RegisterDestClass("Table", "DestOptions", "TableDestOptions");
  RegisterDestClass("Table", "DestController", "TableDestController");
  RegisterSourceClass("Xml", "SourceSetChoiceUIPackage", "FolderChoiceUIPackage");
  RegisterSourceClass("Xml", "SourceSetChoiceOptions", "FolderChoiceOptions");
  RegisterSourceClass("Xml", "SourceSetChoiceController", "FolderChoiceController");
  // CreateByName puts "T" before the registered name, so "XmlSourceOptions" is created as the
  // class TXmlSourceOptions registered here.
  RegisterSessionClasses();
}

void TConvertSessionObjectFactory::RegisterSourceClass(const std::string& itemType, const std::string& role,
                                                       const std::string& className) {
  // The item type is folded so lookups ignore its case; registering the same type and role again
  // replaces the class name.
  sourceClasses_[role][FoldCase(itemType)] = className;
}

void TConvertSessionObjectFactory::RegisterDestClass(const std::string& itemType, const std::string& role,
                                                     const std::string& className) {
  destClasses_[role][FoldCase(itemType)] = className;
}

std::string TConvertSessionObjectFactory::GetSourceTypeClass(const std::string& itemType, const std::string& role) const {
  return LookupClass(sourceClasses_, "GetSourceTypeClass", "SourceType", itemType, role);
}

std::string TConvertSessionObjectFactory::GetDestTypeClass(const std::string& itemType, const std::string& role) const {
  return LookupClass(destClasses_, "GetDestTypeClass", "DestType", itemType, role);
}

bool TConvertSessionObjectFactory::IsSessionFile(const std::string& fileName) const {
  // The extension keeps its dot and original case; a name without an extension gives an empty
  // string, which is never registered.
  return extensions_.count(std::filesystem::path(fileName).extension().string()) > 0;
}

std::string TConvertSessionObjectFactory::TypeKeyOfExtension(const std::string& extension) const {
  // A linear scan, because the map's own lookup would compare case.
  for (const auto& [registered, typeKey] : extensions_) {
    if (SameText(registered, extension)) return typeKey;
  }
  return "";
}

TSessionFileSetting TConvertSessionObjectFactory::SessionFileSetting(const std::string& typeKey) const {
  const auto found = sessionKinds_.find(typeKey);
  return found == sessionKinds_.end() ? TSessionFileSetting{} : found->second;
}

TSessionKind TConvertSessionObjectFactory::KindOf(const TConvertTypeOptions& type, const std::string& operation) {
  // The predicates are tried in this order, so the first one that holds decides the kind.
  if (type.IsOneToOne()) return TSessionKind::OneToOne;
  if (type.IsNToOne()) return TSessionKind::NToOne;
  if (type.IsNToN()) return TSessionKind::NToN;
  throw Error(kFactory + operation + " Error ConvertTypeOptions: " + type.TypeText());
}

std::unique_ptr<TSourceSetOptions> TConvertSessionObjectFactory::NewSourceSetOptions(const TConvertTypeOptions& type) const {
  switch (KindOf(type, "NewSourceSetOptions")) {
    case TSessionKind::OneToOne:
      // One-to-one passes the full source type; the N kinds pass only its item type and name their
      // set type.
      return std::make_unique<T1ItemSourceSetOptions>(*this, type.SourceType);
    case TSessionKind::NToOne:
      return std::make_unique<TNItemSourceSetOptions>(*this, TConvertTypeOptions::ItemTypeOf(type.SourceType),
                                                      "SetTypeNTo1");
    case TSessionKind::NToN:
      return std::make_unique<TNItemSourceSetOptions>(*this, TConvertTypeOptions::ItemTypeOf(type.SourceType),
                                                      "SetTypeNToN");
  }
  return nullptr;
}

std::unique_ptr<TDestSetOptions> TConvertSessionObjectFactory::NewDestSetOptions(const TConvertTypeOptions& type) const {
  // Only N-to-N gets a set of destination items; one-to-one and N-to-one both write to a single
  // destination item. KindOf still raises first on an invalid type.
  if (KindOf(type, "NewDestSetOptions") == TSessionKind::NToN) {
    return std::make_unique<TNItemDestSetOptions>(*this, TConvertTypeOptions::ItemTypeOf(type.DestType));
  }
  return std::make_unique<T1ItemDestSetOptions>(*this, type.DestType);
}

// A set-to-set map of items is not among the session kinds this program builds.
std::unique_ptr<TItemMapOptions> TConvertSessionObjectFactory::NewItemMapOptions(const TConvertTypeOptions& type) const {
  switch (KindOf(type, "NewItemMapOptions")) {
    case TSessionKind::OneToOne:
      return std::make_unique<T1To1ItemMapOptions>();
    case TSessionKind::NToOne:
      return std::make_unique<TNTo1ItemMapOptions>();
    case TSessionKind::NToN:
      // N-to-N leaves the switch for the same error text that KindOf uses for an invalid type,
      // although KindOf accepted this one.
      break;
  }
  throw Error(std::string(kFactory) + "NewItemMapOptions Error ConvertTypeOptions: " + type.TypeText());
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::NewSession(const TConvertTypeOptions& type) const {
  return std::make_unique<TConvertSession>(*this, type);
}

std::unique_ptr<TConvertSession> TConvertSessionObjectFactory::LoadSessionFromFile(const std::string& fileName) const {
  // A missing path or a folder raises here, before the type is read.
  if (!std::filesystem::is_regular_file(fileName)) throw Error("Can not find session file: " + fileName);
  std::optional<TConvertTypeOptions> type = TConvertTypeOptions::CreateFromSessionFile(fileName);
  // The type comes from the file's contents when they give one; otherwise from its extension,
  // ignoring case.
  if (!type) {
    type = TConvertTypeOptions::CreateFromTypeKey(
        TypeKeyOfExtension(std::filesystem::path(fileName).extension().string()));
  }
  std::unique_ptr<TConvertSession> session = NewSession(*type);
  // The session is built with this factory and the type, then fills itself from the file.
  session->LoadFromFile(fileName);
  return session;
}

bool TConvertSessionObjectFactory::IsFileItemType(const std::string& itemType) {
  // Compared exactly, so "xml" is not a file item type, unlike the class lookups, which ignore
  // case.
  for (const char* type : {"Txt", "Csv", "Tsv", "Ini", "Excel", "Xml", "Json", "Rdf"}) {
    if (itemType == type) return true;
  }
  return false;
}

TQuandorSessionObjectFactory::TQuandorSessionObjectFactory(std::unique_ptr<TRegistryStore> store)
    : TConvertSessionObjectFactory(std::move(store)) {
  Initialize();
}

}  // namespace pentra
