#ifndef UTILBUFREADER_H
#define UTILBUFREADER_H
// Bounded big-endian reader over (pointer, length).
//
// Every decoder of user data reads through one of these, so that no byte
// beyond the given length is ever touched, whatever a count or a length inside
// the data says. A read that does not fit returns zero (or null), leaves the
// position where it was and sets a sticky failure flag; callers test the flag
// once where it matters, typically to dump the bytes that remain.

#include <cstdint>
#include <cstring>
#include <string>

class UtilBufReader
{
  public:
    UtilBufReader(const void* i_data, uint32_t i_len)
        : iv_data(static_cast<const uint8_t*>(i_data)), iv_len(i_data ? i_len : 0), iv_pos(0), iv_fail(false)
    {
    }

    uint32_t size() const { return iv_len; }
    uint32_t pos() const { return iv_pos; }
    uint32_t remaining() const { return iv_len - iv_pos; }
    /// True when n more bytes can be read.
    bool has(uint32_t n) const { return n <= remaining(); }
    /// True once a read did not fit.
    bool failed() const { return iv_fail; }
    bool atEnd() const { return iv_pos == iv_len; }

    /// Pointer to the current position (valid for remaining() bytes).
    const uint8_t* cur() const { return iv_data + iv_pos; }

    uint8_t u8() { return static_cast<uint8_t>(take(1)); }
    uint16_t u16() { return static_cast<uint16_t>(take(2)); }
    uint32_t u32() { return static_cast<uint32_t>(take(4)); }
    uint64_t u64() { return take(8); }
    /// Unsigned big-endian value of 1 to 8 bytes.
    uint64_t uN(uint32_t n) { return (n >= 1 && n <= 8) ? take(n) : (iv_fail = true, 0); }

    /// The next n bytes, or null (and nothing consumed) when fewer remain.
    const uint8_t* bytes(uint32_t n)
    {
        if (!has(n))
        {
            iv_fail = true;
            return nullptr;
        }
        const uint8_t* l_p = cur();
        iv_pos += n;
        return l_p;
    }

    /// Skips n bytes, or fails without moving when fewer remain.
    bool skip(uint32_t n) { return bytes(n) != nullptr; }

    /// Moves to the end of the data (after printing what remains, say).
    void skipToEnd() { iv_pos = iv_len; }

    /// A text of at most i_max bytes: up to the first NUL (which is consumed)
    /// or the end of the data, whichever comes first.
    std::string cstr(uint32_t i_max = UINT32_MAX)
    {
        uint32_t l_lim = remaining() < i_max ? remaining() : i_max;
        const void* l_nul = memchr(cur(), 0, l_lim);
        uint32_t l_n = l_nul ? static_cast<uint32_t>(static_cast<const uint8_t*>(l_nul) - cur()) : l_lim;
        std::string l_s(reinterpret_cast<const char*>(cur()), l_n);
        iv_pos += l_n + (l_nul ? 1 : 0);
        return l_s;
    }

    /// A fixed field of n bytes as text, ending early at a NUL; fails without
    /// moving when fewer than n bytes remain.
    bool field(uint32_t n, std::string& o_text)
    {
        const uint8_t* l_p = bytes(n);
        if (!l_p)
            return false;
        const void* l_nul = memchr(l_p, 0, n);
        o_text.assign(reinterpret_cast<const char*>(l_p),
                      l_nul ? static_cast<const uint8_t*>(l_nul) - l_p : n);
        return true;
    }

  private:
    uint64_t take(uint32_t n)
    {
        if (!has(n))
        {
            iv_fail = true;
            return 0;
        }
        uint64_t l_v = 0;
        for (uint32_t i = 0; i < n; ++i)
            l_v = (l_v << 8) | iv_data[iv_pos + i];
        iv_pos += n;
        return l_v;
    }

    const uint8_t* iv_data;
    uint32_t       iv_len;
    uint32_t       iv_pos;
    bool           iv_fail;
};

#endif
