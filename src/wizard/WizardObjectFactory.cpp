/*
 * Creates the wizard's packages and controllers from the session's kind and types. Source and
 * destination classes are looked up in the session object factory by item type and role, while the
 * other parts use fixed names. Each object is created through the RTTI registry, and only when its
 * class is registered. OrBase replaces an absent object with a default-constructed base of the
 * role's type, and the Null controllers fill parts a kind does not use. N To N options raise Error
 * for the package, the source set and the destination set. A failed registry lookup becomes an
 * empty name, which CreateRegistered turns into null.
 */
#include "wizard/WizardObjectFactory.h"

#include "app/Log.h"
#include "app/TextUtils.h"
#include "session/SessionObjectFactory.h"
#include "wizard/SetControllers.h"

namespace pentra {

namespace {

// T must convert to Base. For example, when GridPreviewController is not registered,
// CreateRegistered returns null and a plain TPreviewController comes back instead.
template <typename T, typename Base>
std::unique_ptr<Base> OrBase(std::unique_ptr<T> object) {
  if (object) return object;
  return std::make_unique<Base>();
}

}  // namespace

bool TWizardObjectFactory::IsRegisteredClass(const std::string& className) {
  // A "T" prefix is added to the name before lookup, so "FieldMapUIPackage" is looked up as
  // TFieldMapUIPackage.
  if (TRttiUtil::IsRegistered(TRttiUtil::UnitQualifiedName("T" + className))) return true;
  // An unregistered class is only noted in the debug log; the caller gets false.
  TLog::Global().Debug("T" + className + " is not part of this program");
  return false;
}

// Roles are compared exactly and item types without regard to case, and the tests run in this
// order. Summary and Convert accept any item type. Convert picks OutputAllDlg for any type
// containing "Set", such as "XmlSet" or "TableSet", and OutputDlg for "Table"; that "Set" test is
// case-sensitive.
std::string TWizardObjectFactory::WizardDialogClass(const std::string& itemType, const std::string& role) {
  if (role == "Url" && SameText(itemType, "Xml")) return "OpenUrlDlg";
  if (role == "Source" && SameText(itemType, "Xml")) return "OpenXmlDlg";
  if (role == "SourceFirst" && SameText(itemType, "XmlSet")) return "OpenXmlDlg";
  if (role == "SourceSet" && SameText(itemType, "XmlSet")) return "OpenFolderDlg";
  if (role == "Dest" && SameText(itemType, "Table")) return "SetTableDlg";
  if (role == "Summary") return SameText(itemType, "Table") ? "PreviewSummaryDlg" : "SimpleSummaryDlg";
  if (role == "Convert") return itemType.find("Set") != std::string::npos ? "OutputAllDlg" : "OutputDlg";
  // Any pair not matched above throws.
  throw Error("Error ItemType/DlgType: " + itemType + "/" + role);
}

std::string TWizardObjectFactory::SourceClassName(const std::string& itemType, const std::string& role) const {
  try {
    // The registry's Error is swallowed, so the caller receives an empty name and, through
    // CreateRegistered, a null object.
    return sessions_.GetSourceTypeClass(itemType, role);
  } catch (const Error&) {
    return "";
  }
}

std::string TWizardObjectFactory::DestClassName(const std::string& itemType, const std::string& role) const {
  try {
    return sessions_.GetDestTypeClass(itemType, role);
  } catch (const Error&) {
    return "";
  }
}

std::unique_ptr<TUIPackage> TWizardObjectFactory::NewPackage(const std::string& className) {
  return OrBase<TUIPackage, TUIPackage>(CreateRegistered<TUIPackage>(className));
}

std::unique_ptr<TConvertUIPackage> TWizardObjectFactory::NewConvertUIPackage(const TConvertTypeOptions& type) const {
  const TSessionKind kind = TConvertSessionObjectFactory::KindOf(type, "NewSourceAreaUIPackage");
  if (kind == TSessionKind::NToN) throw Error("TConvertSessionObjectFactory.NewSourceAreaUIPackage Error ConvertTypeOptions: " + type.TypeText());
  auto package = std::make_unique<TConvertUIPackage>();
  // A 1 To 1 kind gets a single source package. Other kinds wrap a choice package and a source
  // package for the item type taken from SourceType.
  if (kind == TSessionKind::OneToOne) {
    package->SourceArea = NewPackage(SourceClassName(type.SourceType, "SourceUIPackage"));
  } else {
    const std::string itemType = TConvertTypeOptions::ItemTypeOf(type.SourceType);
    auto area = std::make_unique<TNItemSourceSetUIPackage>();
    area->Choice = NewPackage(SourceClassName(itemType, "SourceSetChoiceUIPackage"));
    area->Source = NewPackage(SourceClassName(itemType, "SourceUIPackage"));
    package->SourceArea = std::move(area);
  }
  package->DestArea = NewPackage(DestClassName(type.DestType, "DestUIPackage"));
  package->ItemMap = std::make_unique<TPartUIPackage>();
  package->FieldMap = NewPackage("FieldMapUIPackage");
  package->Preview = type.DestType == "Table" ? NewPackage("GridPreviewUIPackage") : std::make_unique<TPartUIPackage>();
  package->RowsSelect = NewPackage("ConvertRowsSelectUIPackage");
  package->Run = NewPackage(kind == TSessionKind::OneToOne ? "ConvertExecuteUIPackage" : "NItemConvertExecuteUIPackage");
  package->Misc = NewPackage("ConvertMiscUIPackage");
  // The item map package is always the empty part package, and the preview package is empty for
  // any destination other than "Table".
  return package;
}

std::unique_ptr<TSourceSetController> TWizardObjectFactory::NewSourceSetController(const TConvertTypeOptions& type) const {
  // NToN leaves the switch and reaches the throw below, as does any value the switch does not
  // list.
  switch (TConvertSessionObjectFactory::KindOf(type, "NewSourceSetController")) {
    case TSessionKind::OneToOne:
      return std::make_unique<T1ItemSourceSetController>(*this, type.SourceType);
    case TSessionKind::NToOne:
      // An N To 1 source set works on the item type and registers under the role "SetTypeNTo1".
      return std::make_unique<TNItemSourceSetController>(*this, TConvertTypeOptions::ItemTypeOf(type.SourceType), "SetTypeNTo1");
    case TSessionKind::NToN:
      break;
  }
  throw Error("TConvertSessionObjectFactory.NewSourceSetController Error ConvertTypeOptions: " + type.TypeText());
}

std::unique_ptr<TDestSetController> TWizardObjectFactory::NewDestSetController(const TConvertTypeOptions& type) const {
  // Only NToN is rejected; 1 To 1 and N To 1 both get the single-item destination controller.
  if (TConvertSessionObjectFactory::KindOf(type, "NewDestSetController") == TSessionKind::NToN)
    throw Error("TConvertSessionObjectFactory.NewDestSetController Error ConvertTypeOptions: " + type.TypeText());
  return std::make_unique<T1ItemDestSetController>(*this, type.DestType);
}

std::unique_ptr<TItemMapController> TWizardObjectFactory::NewItemMapController(const TConvertTypeOptions& type) const {
  // Other kinds get null, which Build skips. Supported kinds get the Null item map controller.
  if (!type.IsOneToOne() && !type.IsNToOne()) return nullptr;
  return std::make_unique<TNullItemMapController>();
}

std::unique_ptr<TFieldMapController> TWizardObjectFactory::NewFieldMapController(const TConvertTypeOptions& type) const {
  // Destination types are compared exactly. "Table" gets the registered field map or its base, the
  // two set types get the Null controller, and anything else throws.
  if (type.DestType == "Table")
    return OrBase<TFieldMapController, TFieldMapController>(CreateRegistered<TFieldMapController>("TableFieldMapController"));
  if (type.DestType == "TableSet" || type.DestType == "MongoCollectionSet") return std::make_unique<TNullFieldMapController>();
  throw Error("TConvertSessionObjectFactory.NewFieldMapController Error ConvertTypeOptions: " + type.TypeText());
}

std::unique_ptr<TPreviewController> TWizardObjectFactory::NewPreviewController(const TConvertTypeOptions& type) const {
  // A destination other than "Table" gets the Null preview controller, matching its empty preview
  // package.
  if (type.DestType != "Table") return std::make_unique<TNullPreviewController>();
  return OrBase<TPreviewController, TPreviewController>(CreateRegistered<TPreviewController>("GridPreviewController"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewRowsSelectController() const {
  return OrBase<TDataConvertController, TDataConvertController>(
      CreateRegistered<TDataConvertController>("ConvertRowsSelectController"));
}

std::unique_ptr<TSessionExecuteController> TWizardObjectFactory::NewExecuteController(const TConvertTypeOptions& type) const {
  // Any kind other than OneToOne is given the N-item execute controller.
  const bool one = TConvertSessionObjectFactory::KindOf(type, "NewExcuteController") == TSessionKind::OneToOne;
  return OrBase<TSessionExecuteController, TSessionExecuteController>(CreateRegistered<TSessionExecuteController>(
      one ? "ConvertSessionExecuteController" : "NItemConvertSessionExecuteController"));
}

std::unique_ptr<TDataConvertController> TWizardObjectFactory::NewMiscController() const {
  return OrBase<TDataConvertController, TDataConvertController>(CreateRegistered<TDataConvertController>("ConvertMiscController"));
}

}  // namespace pentra
