/*
 * Enciphers and deciphers stored passwords with DES in ECB mode, OpenSSL's padding off, under an
 * eight-character key taken from an MD5 hex digest. TCryptoContext fetches both algorithms once
 * from a library context of its own. DeriveKey turns the key text into the key, Encrypt pads to
 * whole blocks and writes hex, and Decrypt reads hex and strips the zero padding. The key text is
 * cached for the process behind a mutex and read from config.ini on first use, unless
 * SetCipherKeyText stored one earlier.
 */
#include "db/PasswordCipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>
#include <mutex>
#include <optional>

#include "app/Error.h"
#include "app/FileUtils.h"
#include "app/IniFile.h"

namespace pentra {

namespace {

// DES lives in OpenSSL 3's "legacy" provider; it is loaded into a library context of our
// own, so the process's default context stays as it is.
class TCryptoContext {
public:
  static const TCryptoContext& Instance() {
    // A function-local static is built once even when several threads call; if the constructor
    // throws, the next call tries again.
    static const TCryptoContext context;
    return context;
  }
  const EVP_CIPHER* Des() const { return des_.get(); }
  const EVP_MD* Md5() const { return md5_.get(); }

private:
  // Members are built in declaration order, so the context exists before the providers and fetches
  // use it, and freed in reverse, so cipher and digest go before their providers. The default
  // provider is loaded because MD5 comes from it, and a context with an explicitly loaded provider
  // does not load it by itself.
  TCryptoContext()
      : context_(OSSL_LIB_CTX_new(), &OSSL_LIB_CTX_free),
        legacy_(OSSL_PROVIDER_load(context_.get(), "legacy"), &OSSL_PROVIDER_unload),
        default_(OSSL_PROVIDER_load(context_.get(), "default"), &OSSL_PROVIDER_unload),
        des_(EVP_CIPHER_fetch(context_.get(), "DES-ECB", nullptr), &EVP_CIPHER_free),
        md5_(EVP_MD_fetch(context_.get(), "MD5", nullptr), &EVP_MD_free) {
    if (!des_ || !md5_) throw Error("The password cipher needs OpenSSL's legacy provider (DES).");
  }

  std::unique_ptr<OSSL_LIB_CTX, decltype(&OSSL_LIB_CTX_free)> context_;
  std::unique_ptr<OSSL_PROVIDER, decltype(&OSSL_PROVIDER_unload)> legacy_;
  std::unique_ptr<OSSL_PROVIDER, decltype(&OSSL_PROVIDER_unload)> default_;
  std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> des_;
  std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md5_;
};

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kBlock = 8;

// Two digits per byte, high nibble first: the byte 0x3C gives "3C".
std::string UpperHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte >> 4];
    hex += kHexDigits[byte & 0x0F];
  }
  return hex;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string HexBytes(std::string_view hex) {
  const Error notHex("Error: not a Hex String");
  // Only whole eight-byte blocks are accepted: 16 digits give one block, while 15 or 18 are
  // refused; the empty text passes and gives no bytes.
  if (hex.size() % (2 * kBlock) != 0) throw notHex;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) throw notHex;
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

// UTF-16LE code units of UTF-8 text (characters above U+FFFF as surrogate pairs).
std::string Utf16Le(std::string_view utf8, size_t& units) {
  std::string out;
  units = 0;
  auto put = [&](unsigned unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
    ++units;
  };
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The lead byte keeps 5, 4 or 3 payload bits for lengths 2, 3 or 4, and each continuation byte
    // adds six: C3 A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9, written as E9 00.
    unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    i += length;
    // For U+1F600, subtracting 0x10000 leaves 0xF600; its upper ten bits give 0xD83D and its lower
    // ten give 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      put(0xD800 | (code >> 10));
      put(0xDC00 | (code & 0x3FF));
    } else {
      put(code);
    }
  }
  return out;
}

std::string RunDes(std::string_view key, std::string_view input, bool encrypt) {
  const TCryptoContext& crypto = TCryptoContext::Instance();
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          &EVP_CIPHER_CTX_free);
  // Padding is off, so the output is no longer than the input; the extra block is the room
  // EVP_CipherUpdate asks for beyond it.
  std::string output(input.size() + kBlock, '\0');
  int written = 0;
  int finalWritten = 0;
  const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
  auto* out = reinterpret_cast<unsigned char*>(output.data());
  const bool ok =
      context && EVP_CipherInit_ex2(context.get(), crypto.Des(), keyBytes, nullptr, encrypt ? 1 : 0, nullptr) &&
      EVP_CIPHER_CTX_set_padding(context.get(), 0) &&
      EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) &&
      EVP_CipherFinal_ex(context.get(), out + written, &finalWritten);
  if (!ok) throw Error("The password cipher failed.");
  output.resize(static_cast<size_t>(written + finalWritten));
  return output;
}

std::mutex& KeyLock() {
  static std::mutex lock;
  return lock;
}

std::optional<std::string>& KeyText() {
  static std::optional<std::string> text;
  return text;
}

}  // namespace

TPasswordCipher::TPasswordCipher(std::string_view keyText) : key_(DeriveKey(keyText)) {}

std::string TPasswordCipher::DeriveKey(std::string_view keyText) {
  size_t units = 0;
  const std::string utf16 = Utf16Le(keyText, units);
  // Only the first units bytes are hashed, which is half the UTF-16LE text: "abc" becomes 61 00 62
  // 00 63 00, and 61 00 62 is hashed.
  const std::string_view hashed = std::string_view(utf16).substr(0, units);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (!EVP_Digest(hashed.data(), hashed.size(), digest, &digestLength, TCryptoContext::Instance().Md5(), nullptr))
    throw Error("The password cipher failed.");
  const std::string hex = UpperHex(std::string_view(reinterpret_cast<const char*>(digest), digestLength));
  // The key is made of the first eight hex characters themselves, not the digest bytes.
  return hex.substr(0, kBlock);
}

std::string TPasswordCipher::Encrypt(std::string_view password) const {
  // Decrypt strips every trailing NUL as padding, so such a password would not come back whole.
  if (!password.empty() && password.back() == '\0') throw Error("Error: the last char is NULL char.");
  std::string padded(password);
  // Rounds up to whole blocks: 5 bytes become 8, 8 stay 8, and 9 become 16; the hex result is
  // twice that long.
  padded.resize((padded.size() + kBlock - 1) / kBlock * kBlock, '\0');
  if (padded.empty()) return "";
  return UpperHex(RunDes(key_, padded, true));
}

std::string TPasswordCipher::Decrypt(std::string_view hexText) const {
  const std::string bytes = HexBytes(hexText);
  if (bytes.empty()) return "";
  std::string plain = RunDes(key_, bytes, false);
  while (!plain.empty() && plain.back() == '\0') plain.pop_back();
  return plain;
}

std::string CipherKeyText() {
  std::lock_guard guard(KeyLock());
  std::optional<std::string>& text = KeyText();
  // Only the first call reads the config file; later calls, and calls after SetCipherKeyText,
  // return the cached text.
  if (!text) {
    const TIniFile config(ApplicationDataFolder() + "/config.ini");
    text = config.ReadString("Security", "CipherKey", TPasswordCipher::kDefaultKeyText);
    // An empty setting falls back to the default; a text given to SetCipherKeyText is used as it
    // is, the empty one included.
    if (text->empty()) text = std::string(TPasswordCipher::kDefaultKeyText);
  }
  return *text;
}

void SetCipherKeyText(std::string keyText) {
  std::lock_guard guard(KeyLock());
  KeyText() = std::move(keyText);
}

// Each call builds a cipher, so the MD5 key derivation runs again.
std::string EncryptPassword(std::string_view password) { return TPasswordCipher(CipherKeyText()).Encrypt(password); }

std::string DecryptPassword(std::string_view hexText) { return TPasswordCipher(CipherKeyText()).Decrypt(hexText); }

}  // namespace pentra
