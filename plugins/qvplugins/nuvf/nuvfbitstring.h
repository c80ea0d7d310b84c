#ifndef NUVFBITSTRING_H
#define NUVFBITSTRING_H
// A view of a run of bits over 32-bit words, bit 0 being the most significant
// bit of the first word, with field access, copies, fills, masks,
// comparisons, shifts and bit counts; and the same over words it owns.
//
// Packed diagnostics records are read through a buffer made from their bytes
// (BitStringBuffer::fromBytes): bit i is then bit 7 - (i mod 8) of byte i / 8.
//
// Every operation stays within the string: a field that is not wholly inside
// it (or whose end would wrap around) reads as 0 and is not written, a field
// wider than 32 bits reads as 0, and no word beyond the ones the string covers
// is touched.

#include <cstdint>

namespace NUVF::KESTLE
{

typedef uint32_t CPU_WORD;
constexpr uint32_t CPU_WORD_BIT_LEN = 32;
constexpr CPU_WORD CPU_WORD_MASK    = 0xFFFFFFFF;

class BitStringBuffer;

class BitString
{
  public:
    /// A view of i_bitLen bits over the words at i_bufAddr, starting
    /// i_offset bits into the first word; nothing is copied.
    BitString(uint32_t i_bitLen, CPU_WORD* i_bufAddr, uint32_t i_offset = 0)
        : iv_bitLen(i_bitLen), iv_bufAddr(i_bufAddr), iv_offset(i_offset)
    {
    }
    virtual ~BitString() = default;

    uint32_t getBitLen() const { return iv_bitLen; }
    CPU_WORD* getBufAddr() const { return iv_bufAddr; }
    void setBitLen(uint32_t i_bitLen) { iv_bitLen = i_bitLen; }
    void setBufAddr(CPU_WORD* i_bufAddr) { iv_bufAddr = i_bufAddr; }

    /// Number of words that i_bitLen bits starting i_offset bits into a word occupy.
    static uint32_t getNumCpuWords(uint32_t i_bitLen, uint32_t i_offset = 0)
    {
        return static_cast<uint32_t>((uint64_t(i_bitLen) + i_offset + CPU_WORD_BIT_LEN - 1) / CPU_WORD_BIT_LEN);
    }

    /// The word that holds bit i_pos (null when it lies beyond the string's
    /// words), and in o_relPos the bit's distance from that word's most
    /// significant bit.
    CPU_WORD* getRelativePosition(uint32_t& o_relPos, uint32_t i_pos) const;

    /// The field of i_len (0 to 32) bits at i_pos, left-justified.
    CPU_WORD getField(uint32_t i_pos, uint32_t i_len) const;
    /// The field of i_len (0 to 32) bits at i_pos as a right-justified number.
    CPU_WORD getFieldJustify(uint32_t i_pos, uint32_t i_len) const;
    /// Writes the i_len most significant bits of i_value into the field.
    void setField(uint32_t i_pos, uint32_t i_len, CPU_WORD i_value);
    bool isBitSet(uint32_t i_pos) const { return getField(i_pos, 1) != 0; }

    /// Fills i_len bits from i_pos with repetitions of the low i_patLen (1 to
    /// 32) bits of i_pattern; the last repetition is cut to the bits left.
    void setPattern(uint32_t i_pos, uint32_t i_len, CPU_WORD i_pattern, uint32_t i_patLen);
    void setPattern(CPU_WORD i_pattern, uint32_t i_patLen) { setPattern(0, iv_bitLen, i_pattern, i_patLen); }
    void setPattern(CPU_WORD i_pattern) { setPattern(i_pattern, CPU_WORD_BIT_LEN); }
    void clearAll() { setPattern(0); }

    /// Copies min(i_len, length - i_dstPos) bits of i_src from i_srcPos to
    /// i_dstPos; overlapping parts of one buffer are copied exactly.
    void setString(const BitString& i_src, uint32_t i_srcPos, uint32_t i_len, uint32_t i_dstPos = 0);
    void setString(const BitString& i_src) { setString(i_src, 0, i_src.getBitLen(), 0); }
    /// Clears the bits set in i_mask, over the shorter of the two lengths.
    void maskString(const BitString& i_mask);

    bool isEqual(const BitString& i_other) const;
    bool isZero() const;
    /// Number of set bits among i_pos to i_pos + i_len - 1.
    uint32_t getSetCount(uint32_t i_pos, uint32_t i_len) const;

    BitStringBuffer operator~() const;
    BitStringBuffer operator&(const BitString& i_other) const;
    BitStringBuffer operator|(const BitString& i_other) const;
    BitStringBuffer operator>>(uint32_t i_shift) const;
    BitStringBuffer operator<<(uint32_t i_shift) const;

  protected:
    /// True when the field lies wholly inside the string.
    bool contains(uint32_t i_pos, uint32_t i_len) const
    {
        return iv_bufAddr && i_pos <= iv_bitLen && i_len <= iv_bitLen - i_pos;
    }

  private:
    uint32_t  iv_bitLen;
    CPU_WORD* iv_bufAddr;
    uint32_t  iv_offset;
};

/// A bit string over words of its own, zero at creation.
class BitStringBuffer : public BitString
{
  public:
    explicit BitStringBuffer(uint32_t i_bitLen);
    BitStringBuffer(const BitString& i_src);
    BitStringBuffer(const BitStringBuffer& i_src);
    ~BitStringBuffer() override;

    BitStringBuffer& operator=(const BitString& i_src);
    BitStringBuffer& operator=(const BitStringBuffer& i_src);

    /// Replaces the owned words by zeroed ones for the current length.
    void initBuffer();

    /// The bits of a record of i_len bytes: 8 x i_len bits, bit 0 the most
    /// significant bit of the first byte.
    static BitStringBuffer fromBytes(const void* i_data, uint32_t i_len);

  private:
    void assign(const BitString& i_src);
};

} // namespace NUVF::KESTLE

#endif
