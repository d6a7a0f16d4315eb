/*
 * Maps encoding names to Windows code page numbers, and code page numbers or system names to
 * shared decoders. kCodepageTable is searched by name regardless of ASCII case. CodePageDecoder
 * takes a built-in table first and otherwise the system converter under the name IconvName gives;
 * SystemDecoder hands a converter name to the system converter directly. Both keep each decoder
 * they build in a map for the program's life, under a lock, and hand out plain pointers into it.
 */
#include "xml/CodePages.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "xml/BuiltInCodePages.h"

namespace pentra {

namespace {

// Names may share a number (ASMO-449+ and BCON V4 are both 709), and a name may appear twice, as
// iso-2022-jp does.
constexpr TCodepageInfo kCodepageTable[] = {
    {"IBM037", 37},
    {"IBM437", 437},
    {"IBM500", 500},
    {"ASMO-708", 708},
    {"ASMO-449+", 709},
    {"BCON V4", 709},
    {"Arabic", 710},
    {"DOS-720", 720},
    {"ibm737", 737},
    {"ibm775", 775},
    {"ibm850", 850},
    {"ibm852", 852},
    {"IBM855", 855},
    {"ibm857", 857},
    {"IBM00858", 858},
    {"IBM860", 860},
    {"ibm861", 861},
    {"DOS-862", 862},
    {"IBM863", 863},
    {"IBM864", 864},
    {"IBM865", 865},
    {"cp866", 866},
    {"ibm869", 869},
    {"IBM870", 870},
    {"windows-874", 874},
    {"cp875", 875},
    {"shift_jis", 932},
    {"gb2312", 936},
    {"ks_c_5601-1987", 949},
    {"big5", 950},
    {"IBM1026", 1026},
    {"IBM01047", 1047},
    {"IBM01140", 1140},
    {"IBM01141", 1141},
    {"IBM01142", 1142},
    {"IBM01143", 1143},
    {"IBM01144", 1144},
    {"IBM01145", 1145},
    {"IBM01146", 1146},
    {"IBM01147", 1147},
    {"IBM01148", 1148},
    {"IBM01149", 1149},
    {"utf-16", 1200},
    {"unicodeFFFE", 1201},
    {"windows-1250", 1250},
    {"windows-1251", 1251},
    {"windows-1252", 1252},
    {"windows-1253", 1253},
    {"windows-1254", 1254},
    {"windows-1255", 1255},
    {"windows-1256", 1256},
    {"windows-1257", 1257},
    {"windows-1258", 1258},
    {"Johab", 1361},
    {"macintosh", 10000},
    {"x-mac-japanese", 10001},
    {"x-mac-chinesetrad", 10002},
    {"x-mac-korean", 10003},
    {"x-mac-arabic", 10004},
    {"x-mac-hebrew", 10005},
    {"x-mac-greek", 10006},
    {"x-mac-cyrillic", 10007},
    {"x-mac-chinesesimp", 10008},
    {"x-mac-romanian", 10010},
    {"x-mac-ukrainian", 10017},
    {"x-mac-thai", 10021},
    {"x-mac-ce", 10029},
    {"x-mac-icelandic", 10079},
    {"x-mac-turkish", 10081},
    {"x-mac-croatian", 10082},
    {"utf-32", 12000},
    {"utf-32BE", 12001},
    {"x-Chinese_CNS", 20000},
    {"x-cp20001", 20001},
    {"x_Chinese-Eten", 20002},
    {"x-cp20003", 20003},
    {"x-cp20004", 20004},
    {"x-cp20005", 20005},
    {"x-IA5", 20105},
    {"x-IA5-German", 20106},
    {"x-IA5-Swedish", 20107},
    {"x-IA5-Norwegian", 20108},
    {"us-ascii", 20127},
    {"x-cp20261", 20261},
    {"x-cp20269", 20269},
    {"IBM273", 20273},
    {"IBM277", 20277},
    {"IBM278", 20278},
    {"IBM280", 20280},
    {"IBM284", 20284},
    {"IBM285", 20285},
    {"IBM290", 20290},
    {"IBM297", 20297},
    {"IBM420", 20420},
    {"IBM423", 20423},
    {"IBM424", 20424},
    {"x-EBCDIC-KoreanExtended", 20833},
    {"IBM-Thai", 20838},
    {"koi8-r", 20866},
    {"IBM871", 20871},
    {"IBM880", 20880},
    {"IBM905", 20905},
    {"IBM00924", 20924},
    {"EUC-JP", 20932},
    {"x-cp20936", 20936},
    {"x-cp20949", 20949},
    {"cp1025", 21025},
    {"koi8-u", 21866},
    {"iso-8859-1", 28591},
    {"iso-8859-2", 28592},
    {"iso-8859-3", 28593},
    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},
    {"iso-8859-6", 28596},
    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},
    {"iso-8859-9", 28599},
    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},
    {"x-Europa", 29001},
    {"iso-8859-8-i", 38598},
    {"iso-2022-jp", 50220},
    {"csISO2022JP", 50221},
    {"iso-2022-jp", 50222},
    {"iso-2022-kr", 50225},
    {"x-cp50227", 50227},
    {"euc-jp", 51932},
    {"EUC-CN", 51936},
    {"euc-kr", 51949},
    {"hz-gb-2312", 52936},
    {"GB18030", 54936},
    {"x-iscii-de", 57002},
    {"x-iscii-be", 57003},
    {"x-iscii-ta", 57004},
    {"x-iscii-te", 57005},
    {"x-iscii-as", 57006},
    {"x-iscii-or", 57007},
    {"x-iscii-ka", 57008},
    {"x-iscii-ma", 57009},
    {"x-iscii-gu", 57010},
    {"x-iscii-pa", 57011},
    {"utf-7", 65000},
    {"utf-8", 65001},
};

// The system converter's name for each Windows code page it converts as the page's table
// does (the built-in pages aside).
const char* IconvName(int codePage) {
  // Several pages share one converter name, such as 20932 and 51932 with EUC-JP; each number still
  // gets its own cached decoder.
  static const std::map<int, const char*> kNames = {
      {37, "IBM037"}, {437, "IBM437"}, {500, "IBM500"}, {708, "ASMO-708"}, {737, "CP737"},
      {775, "CP775"}, {850, "IBM850"}, {852, "IBM852"}, {855, "IBM855"}, {857, "IBM857"},
      {858, "IBM858"}, {860, "IBM860"}, {861, "IBM861"}, {862, "IBM862"}, {863, "IBM863"},
      {864, "IBM864"}, {865, "IBM865"}, {866, "IBM866"}, {869, "IBM869"}, {870, "IBM870"},
      {874, "WINDOWS-874"}, {932, "WINDOWS-31J"}, {936, "CP936"}, {949, "CP949"}, {950, "CP950"},
      {1047, "IBM1047"}, {1140, "IBM1140"}, {1141, "IBM1141"}, {1142, "IBM1142"}, {1143, "IBM1143"},
      {1144, "IBM1144"}, {1145, "IBM1145"}, {1146, "IBM1146"}, {1147, "IBM1147"}, {1148, "IBM1148"},
      {1149, "IBM1149"}, {1250, "WINDOWS-1250"}, {1251, "WINDOWS-1251"}, {1252, "WINDOWS-1252"},
      {1253, "WINDOWS-1253"}, {1254, "WINDOWS-1254"}, {1255, "WINDOWS-1255"},
      {1256, "WINDOWS-1256"}, {1257, "WINDOWS-1257"}, {1258, "WINDOWS-1258"}, {1361, "JOHAB"},
      {10017, "MACUKRAINIAN"}, {10029, "MAC-CENTRALEUROPE"}, {20000, "EUC-TW"},
      {20106, "ISO646-DE"}, {20107, "ISO646-SE"}, {20108, "ISO646-NO"}, {20127, "US-ASCII"},
      {20261, "T.61"}, {20269, "ISO_6937"}, {20273, "IBM273"}, {20277, "IBM277"}, {20278, "IBM278"},
      {20280, "IBM280"}, {20284, "IBM284"}, {20285, "IBM285"}, {20290, "IBM290"}, {20297, "IBM297"},
      {20420, "IBM420"}, {20423, "IBM423"}, {20424, "IBM424"}, {20866, "KOI8-R"}, {20871, "IBM871"},
      {20880, "IBM880"}, {20905, "IBM905"}, {20932, "EUC-JP"}, {20936, "GB2312"}, {20949, "EUC-KR"},
      {21025, "CP1025"}, {21866, "KOI8-U"}, {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"},
      {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"}, {28596, "ISO-8859-6"},
      {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"}, {28603, "ISO-8859-13"},
      {28605, "ISO-8859-15"}, {38598, "ISO-8859-8"}, {50220, "ISO-2022-JP"}, {50221, "ISO-2022-JP"},
      {50222, "ISO-2022-JP"}, {50225, "ISO-2022-KR"}, {50227, "ISO-2022-CN"}, {51932, "EUC-JP"},
      {51936, "GB2312"}, {51949, "EUC-KR"}, {54936, "GB18030"}, {65000, "UTF-7"},
  };
  auto it = kNames.find(codePage);
  return it == kNames.end() ? nullptr : it->second;
}

// Every decoder built so far, kept for the life of the program, so that each is built once.
template <class Key, class Build>
const TCodePageDecoder* Cached(std::map<Key, std::unique_ptr<TCodePageDecoder>>& decoders, const Key& key,
                               Build build) {
  // Each instantiation has its own lock, and the build runs under it, so two threads asking for
  // the same key build it once.
  static std::mutex lock;
  std::lock_guard<std::mutex> guard(lock);
  auto found = decoders.find(key);
  if (found != decoders.end()) return found->second.get();
  std::unique_ptr<TCodePageDecoder> built = build();
  // A failed build is not cached: nullptr is returned, and the next call tries again. Entries are
  // never erased, so the pointers handed out stay valid.
  return built ? decoders.emplace(key, std::move(built)).first->second.get() : nullptr;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Different lengths never match; otherwise "UTF-8" equals "utf-8".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x != y && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

}  // namespace

// A view of the static table, valid for the program's life.
std::span<const TCodepageInfo> CodepageTable() {
  return {kCodepageTable, std::size(kCodepageTable)};
}

const TCodepageInfo* FindCodepage(std::span<const TCodepageInfo> rows, std::string_view name) {
  // The first matching row wins: iso-2022-jp gives 50220, never 50222.
  for (const TCodepageInfo& row : rows)
    if (EqualsIgnoringAsciiCase(row.name, name)) return &row;
  return nullptr;
}

int CodePageOfEncoding(std::string_view name) {
  const TCodepageInfo* row = FindCodepage(CodepageTable(), name);
  // An unknown name, the empty name included, counts as UTF-8.
  return row ? row->codePage : kCodePageUtf8;
}

const TCodePageDecoder* CodePageDecoder(int codePage) {
  static std::map<int, std::unique_ptr<TCodePageDecoder>> decoders;
  return Cached(decoders, codePage, [codePage]() -> std::unique_ptr<TCodePageDecoder> {
    // A built-in table takes precedence over the system converter for the same page.
    if (const TUpperHalf* upper = BuiltInUpperHalf(codePage)) return std::make_unique<TCodePageDecoder>(*upper);
    const char* name = IconvName(codePage);
    // A page with neither, such as 720, gives nullptr each time it is asked for.
    return name ? TCodePageDecoder::OfSystemConverter(name) : nullptr;
  });
}

const TCodePageDecoder* SystemDecoder(std::string_view name) {
  // A name with a slash would hand the converter options ("//IGNORE") rather than a name.
  if (name.empty() || name.find('/') != std::string_view::npos) return nullptr;
  std::string key(name);
  // Upper-casing makes "utf-16" and "UTF-16" share one decoder, and the converter receives the
  // upper-case name.
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static std::map<std::string, std::unique_ptr<TCodePageDecoder>> decoders;
  return Cached(decoders, key, [&key] { return TCodePageDecoder::OfSystemConverter(key); });
}

}  // namespace pentra
