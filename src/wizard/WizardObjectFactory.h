#pragma once
// The wizard's side of the session object factory: the packages and controllers of every
// part and the class of every page, chosen by the session's kind and item types. The
// classes of the window module and of the source and destination pages are created by
// the names they registered under; a part whose class is not registered gets the empty
// package and the role's base controller, which does nothing, so a wizard still builds
// with the pages the program has.
#include <memory>
#include <string>

#include "app/RttiUtil.h"
#include "session/ConvertTypeOptions.h"
#include "wizard/ConvertUIPackage.h"
#include "wizard/PartControllers.h"

namespace pentra {

class TConvertSessionObjectFactory;
class TSourceSetController;
class TDestSetController;

class TWizardObjectFactory {
public:
  explicit TWizardObjectFactory(const TConvertSessionObjectFactory& sessions) : sessions_(sessions) {}

  const TConvertSessionObjectFactory& Sessions() const { return sessions_; }

  // The class name of a wizard page (item type, dialog role); raises
  // "Error ItemType/DlgType: " + item type + "/" + role for any other pair.
  static std::string WizardDialogClass(const std::string& itemType, const std::string& role);

  // Every part's package: source area, destination area, item map, field map, preview,
  // rows selection, run, miscellaneous.
  std::unique_ptr<TConvertUIPackage> NewConvertUIPackage(const TConvertTypeOptions& type) const;

  std::unique_ptr<TSourceSetController> NewSourceSetController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TDestSetController> NewDestSetController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TItemMapController> NewItemMapController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TFieldMapController> NewFieldMapController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TPreviewController> NewPreviewController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TDataConvertController> NewRowsSelectController() const;
  std::unique_ptr<TSessionExecuteController> NewExecuteController(const TConvertTypeOptions& type) const;
  std::unique_ptr<TDataConvertController> NewMiscController() const;

  // The controller registered for an item type and role, when its class is registered.
  template <typename T>
  std::unique_ptr<T> NewSourceTypeController(const std::string& itemType, const std::string& role) const {
    return CreateRegistered<T>(SourceClassName(itemType, role));
  }
  template <typename T>
  std::unique_ptr<T> NewDestTypeController(const std::string& itemType, const std::string& role) const {
    return CreateRegistered<T>(DestClassName(itemType, role));
  }

  // The object of the class registered under "U" + name + ".T" + name; null, with a note in
  // the debug log, when the program has no such class.
  template <typename T>
  static std::unique_ptr<T> CreateRegistered(const std::string& className) {
    if (className.empty() || !IsRegisteredClass(className)) return nullptr;
    return TRttiUtil::CreateAs<T>(TRttiUtil::UnitQualifiedName("T" + className));
  }
  static bool IsRegisteredClass(const std::string& className);

private:
  // The registered class name, or empty when the registry has none for the pair.
  std::string SourceClassName(const std::string& itemType, const std::string& role) const;
  std::string DestClassName(const std::string& itemType, const std::string& role) const;
  // The package of the class, else the empty part package.
  static std::unique_ptr<TUIPackage> NewPackage(const std::string& className);

  const TConvertSessionObjectFactory& sessions_;
};

}  // namespace pentra
