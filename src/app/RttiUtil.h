#pragma once
// Creation of classes by qualified name ("USqliteWriter.TSqliteWriter"). Classes that vary
// by database kind or session kind register here when their module's registration runs;
// the program entry runs every module's registration before anything is created.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "app/ClassName.h"
#include "app/Error.h"
#include "app/Object.h"

namespace pentra {

class TRttiUtil {
public:
  // Builds an object; owner is the owning object for classes constructed with one.
  using TCreator = std::function<std::unique_ptr<TObject>(TObject* owner)>;

  // Registers T under "U" + name without its "T" + "." + name, e.g. "UXmlSourceOptions.TXmlSourceOptions".
  template <typename T>
  static void Register() {
    static_assert(std::is_base_of_v<TObject, T>);
    RegisterCreator(UnitQualifiedName(ClassNameOf(typeid(T))), [](TObject* owner) -> std::unique_ptr<TObject> {
      if constexpr (std::is_constructible_v<T, TObject*>)
        return std::make_unique<T>(owner);
      else
        return std::make_unique<T>();
    });
  }
  static void RegisterCreator(const std::string& qualifiedName, TCreator creator);
  static bool IsRegistered(std::string_view qualifiedName);

  // Creates the class registered under the name; "Can not find class type: " + name when
  // there is none (also logged at error level).
  static std::unique_ptr<TObject> Create(std::string_view qualifiedName, TObject* owner = nullptr);

  // Creates and checks the class: "Cast Error: " + name + " to " + wanted class + ", Real
  // type: " + created class when the object is not a T.
  template <typename T>
  static std::unique_ptr<T> CreateAs(std::string_view qualifiedName, TObject* owner = nullptr) {
    std::unique_ptr<TObject> object = Create(qualifiedName, owner);
    if (auto* wanted = dynamic_cast<T*>(object.get())) {
      object.release();
      return std::unique_ptr<T>(wanted);
    }
    throw Error("Cast Error: " + std::string(qualifiedName) + " to " + ClassNameOf(typeid(T)) +
                ", Real type: " + ClassNameOf(*object));
  }

  // "TSqliteWriter" -> "USqliteWriter.TSqliteWriter".
  static std::string UnitQualifiedName(std::string_view className);
  // The qualified name of a database kind's class: the prefix from the provider name
  // ("postgres", "sql server", "mysql", "sqlite", "dbf", else the name itself) and the
  // role suffix, e.g. ("SQLite", "Writer") -> "USqliteWriter.TSqliteWriter".
  static std::string QualifiedClassName(std::string_view providerName, std::string_view suffix);
  static std::string ProviderPrefix(std::string_view providerName);
};

}  // namespace pentra
