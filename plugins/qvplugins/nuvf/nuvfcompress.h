#ifndef NUVFCOMPRESS_H
#define NUVFCOMPRESS_H
// Decompression of compressed capture records (section version 2 and later).
//
// The stream is a sequence of groups: a flag byte, then up to eight items, one
// per flag bit from the most significant: 0 a literal byte, 1 a two-byte
// token naming a run of earlier output (offset from the oldest byte of a
// 1024-byte window, and length).

#include <cstddef>
#include <cstdint>

namespace NUVF::KESTLE
{

/// Size of the buffer a capture record is decompressed into.
constexpr size_t CaptureDataSize = 2048;

class NuvfCompressBuffer
{
  public:
    /// Shortest run a token stands for.
    static constexpr size_t COMPRESSION_BREAKEVEN = 3;
    /// Bytes of output a token's offset can reach back over.
    static constexpr size_t WINDOW_SIZE = 1024;

    /// A back-reference: 10 bits of offset, 6 bits of length less 3.
    class CompressedToken
    {
      public:
        /// Copies the token's two bytes from i_buf.
        void read(const uint8_t* i_buf)
        {
            token[0] = i_buf[0];
            token[1] = i_buf[1];
        }
        size_t size() const { return minSize(); }
        static size_t minSize() { return 2; }
        /// Source position (window start plus offset) and length of the run.
        void uncompress(size_t i_windowStart, size_t& o_pos, size_t& o_size) const
        {
            uint32_t l_value = (static_cast<uint32_t>(token[0]) << 8) | token[1];
            o_pos = i_windowStart + (l_value >> 6);
            o_size = COMPRESSION_BREAKEVEN + (l_value & 0x3F);
        }

        uint8_t token[2] = {0, 0};
    };

    /// Decompresses i_size bytes at i_buf into o_buf, whose capacity is o_size
    /// on entry; o_size is then the number of bytes produced. Nothing outside
    /// either buffer is read or written: a run that reaches beyond the output
    /// buffer or past what has been produced reads as 0, a run that does not
    /// fit is cut at the capacity, and a token cut short by the end of the
    /// input ends decoding.
    static void uncompressBuffer(const uint8_t* i_buf, size_t i_size, uint8_t* o_buf, size_t& o_size);
};

} // namespace NUVF::KESTLE

#endif
