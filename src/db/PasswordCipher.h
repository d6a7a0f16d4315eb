#pragma once
// The reversible cipher of stored passwords: DES in ECB mode under a key made from the MD5
// digest of a fixed key text, written as upper-case hexadecimal digits.
#include <string>
#include <string_view>

namespace pentra {

class TPasswordCipher {
public:
  static constexpr std::string_view kDefaultKeyText = "Qz7#k";

  explicit TPasswordCipher(std::string_view keyText);

  // The password's UTF-8 bytes padded with NUL to a multiple of eight, enciphered block by
  // block, two hex digits per byte. An empty password gives an empty text. A password
  // ending with a NUL character is refused ("Error: the last char is NULL char.").
  std::string Encrypt(std::string_view password) const;
  // The reverse; trailing NUL characters are removed. A text that is not pairs of hex
  // digits making whole blocks raises "Error: not a Hex String".
  std::string Decrypt(std::string_view hexText) const;

  // The DES key: the first eight of the 32 upper-case hex digits of the MD5 digest of the
  // first n bytes of the key text's UTF-16LE form, n being its length in characters.
  static std::string DeriveKey(std::string_view keyText);

private:
  std::string key_;  // eight bytes
};

// The process's cipher key text: the setting CipherKey of section [Security] in the
// program's config.ini, or the built-in default. Read once; SetCipherKeyText replaces it.
std::string CipherKeyText();
void SetCipherKeyText(std::string keyText);
// Enciphers and deciphers with the process's key text.
std::string EncryptPassword(std::string_view password);
std::string DecryptPassword(std::string_view hexText);

}  // namespace pentra
