/*
 * Keeps a process-wide, mutex-guarded map from qualified class names to creator functions, and
 * builds objects through it. It also holds the naming rules that turn class names and provider
 * names into those keys.
 */
#include "app/RttiUtil.h"

#include <map>
#include <mutex>

#include "app/Log.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

struct Registry {
  std::mutex lock;
  // std::less<> lets lookups take a string_view without building a std::string.
  std::map<std::string, TRttiUtil::TCreator, std::less<>> creators;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void TRttiUtil::RegisterCreator(const std::string& qualifiedName, TCreator creator) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  // A second registration under the same name replaces the first.
  registry.creators[qualifiedName] = std::move(creator);
}

bool TRttiUtil::IsRegistered(std::string_view qualifiedName) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.lock);
  return registry.creators.find(qualifiedName) != registry.creators.end();
}

std::unique_ptr<TObject> TRttiUtil::Create(std::string_view qualifiedName, TObject* owner) {
  TCreator creator;
  {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    if (const auto found = registry.creators.find(qualifiedName); found != registry.creators.end())
      creator = found->second;
  }
  // An empty creator is treated the same as a missing name.
  if (!creator) {
    const std::string message = "Can not find class type: " + std::string(qualifiedName);
    TLog::Global().Error(message);
    throw Error(message);
  }
  // The creator runs after the lock is released, so a constructor that itself creates or registers
  // classes does not block on it.
  return creator(owner);
}

std::string TRttiUtil::UnitQualifiedName(std::string_view className) {
  // Only a leading "T" is dropped: "TSqliteWriter" gives "USqliteWriter.TSqliteWriter", and "Foo"
  // gives "UFoo.Foo".
  const std::string_view bare = className.starts_with('T') ? className.substr(1) : className;
  return Concat("U", bare, ".", className);
}

std::string TRttiUtil::ProviderPrefix(std::string_view providerName) {
  static constexpr std::pair<std::string_view, std::string_view> kPrefixes[] = {
      {"postgres", "Postgres"}, {"sql server", "MsSql"}, {"mysql", "Mysql"}, {"sqlite", "Sqlite"}, {"dbf", "DBF"},
  };
  // The first entry whose text occurs in the name, ignoring case, wins; "Xml" matches none and
  // stays "Xml".
  for (const auto& [part, prefix] : kPrefixes)
    if (ContainsText(providerName, part)) return std::string(prefix);
  return std::string(providerName);
}

std::string TRttiUtil::QualifiedClassName(std::string_view providerName, std::string_view suffix) {
  const std::string name = ProviderPrefix(providerName) + std::string(suffix);
  return "U" + name + ".T" + name;
}

}  // namespace pentra
