#pragma once
// The compressed forms a source file may come in, known by their first bytes, and a decoder
// for each that unpacks the compressed bytes a piece at a time.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pentra {

enum class TCompression { None, Gzip, Zstd, Xz, Bzip2 };

// The most bytes CompressionOf looks at.
constexpr size_t kCompressionMagicBytes = 10;

// The form whose signature the head starts with; None for any other bytes (plain text).
TCompression CompressionOf(std::string_view head);
// "gzip", "zstd", "xz", "bzip2"; "plain" for None.
const char* CompressionName(TCompression compression);

// One form's decoder. The compressed data is a sequence of members (gzip members, zstd
// frames, xz streams, bzip2 streams), each ending on its own.
class TDecompressor {
public:
  struct TStep {
    size_t used = 0;           // bytes of the input consumed
    size_t made = 0;           // bytes written to the output
    bool memberEnded = false;  // the member ended with the input used
    std::string damage;        // the library's word for data it cannot unpack; empty when none
  };

  static std::unique_ptr<TDecompressor> For(TCompression compression);
  virtual ~TDecompressor() = default;

  // Unpacks from the input into the output as far as either allows.
  virtual TStep Step(const char* in, size_t inBytes, char* out, size_t outBytes) = 0;
  // Starts over for the next member.
  virtual void Restart() = 0;
};

}  // namespace pentra
