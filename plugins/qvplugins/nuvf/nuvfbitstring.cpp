/*
 * Bit strings over arrays of CPU words, numbered from the most significant bit of the first word
 * and shifted by an optional bit offset. getField and setField read or write up to one word's
 * width of bits at any position, spilling into the next word when a field crosses a boundary, and
 * every other operation walks the string in word-width chunks through them. BitStringBuffer owns
 * zero-filled words allocated with new[] and frees them on destruction, reassignment or
 * initBuffer, while a plain BitString works on words it is pointed at.
 */
#include <nuvf/nuvfbitstring.h>

#include <functional>
#include <utilbufreader.h>

namespace NUVF::KESTLE
{

namespace
{

/// The top i_len bits set (i_len 0 to 32).
CPU_WORD topMask(uint32_t i_len)
{
    // Zero and full widths are special-cased because shifting a word by its full width is
    // undefined; for 4 the result is 0xF0000000.
    return i_len == 0 ? 0 : i_len >= CPU_WORD_BIT_LEN ? CPU_WORD_MASK : ~(CPU_WORD_MASK >> i_len);
}

CPU_WORD shiftLeft(CPU_WORD i_value, uint32_t i_shift)
{
    // Shifts by the word width or more give 0 instead of undefined behaviour; shiftRight below
    // does the same.
    return i_shift >= CPU_WORD_BIT_LEN ? 0 : i_value << i_shift;
}

CPU_WORD shiftRight(CPU_WORD i_value, uint32_t i_shift)
{
    return i_shift >= CPU_WORD_BIT_LEN ? 0 : i_value >> i_shift;
}

uint32_t chunkLen(uint32_t i_len, uint32_t i_at)
{
    // Bits left from i_at, capped at one word: 70 bits at 64 gives 6.
    return i_len - i_at < CPU_WORD_BIT_LEN ? i_len - i_at : CPU_WORD_BIT_LEN;
}

uint32_t popCount(CPU_WORD i_value)
{
    uint32_t l_count = 0;
    // Each pass clears the lowest set bit.
    for (; i_value; i_value &= i_value - 1)
        ++l_count;
    return l_count;
}

} // namespace

// Offset and split into word and bit-in-word in 64 bits so large positions do not wrap; o_relPos
// is set even when null is returned for a missing buffer or a word past the string's words.
CPU_WORD* BitString::getRelativePosition(uint32_t& o_relPos, uint32_t i_pos) const
{
    uint64_t l_bit = uint64_t(i_pos) + iv_offset;
    o_relPos = static_cast<uint32_t>(l_bit % CPU_WORD_BIT_LEN);
    uint64_t l_word = l_bit / CPU_WORD_BIT_LEN;
    if (!iv_bufAddr || l_word >= getNumCpuWords(iv_bitLen, iv_offset))
        return nullptr;
    return iv_bufAddr + l_word;
}

// Returns the field left-justified, and 0 for an empty, too wide or out-of-range request; at bit
// 28 with length 8, this word's low 4 bits become the top 4 of the result and the next word's top
// 4 follow.
CPU_WORD BitString::getField(uint32_t i_pos, uint32_t i_len) const
{
    if (i_len == 0 || i_len > CPU_WORD_BIT_LEN || !contains(i_pos, i_len))
        return 0;
    uint32_t l_rel = 0;
    const CPU_WORD* l_word = getRelativePosition(l_rel, i_pos);
    if (!l_word)
        return 0;
    if (l_rel + i_len <= CPU_WORD_BIT_LEN)
        return shiftLeft(*l_word, l_rel) & topMask(i_len);
    // The field crosses into the next word, which the string then covers.
    uint32_t l_first = CPU_WORD_BIT_LEN - l_rel;
    return (shiftLeft(*l_word, l_rel) & topMask(l_first)) | shiftRight(l_word[1] & topMask(i_len - l_first), l_first);
}

CPU_WORD BitString::getFieldJustify(uint32_t i_pos, uint32_t i_len) const
{
    if (i_len == 0)
        return 0;
    // Moves the field to the low bits: length 4 shifts right by 28.
    return shiftRight(getField(i_pos, i_len), CPU_WORD_BIT_LEN - i_len);
}

// Writes the top i_len bits of i_value; the bits around the field in each touched word are kept by
// masking.
void BitString::setField(uint32_t i_pos, uint32_t i_len, CPU_WORD i_value)
{
    if (i_len == 0 || i_len > CPU_WORD_BIT_LEN || !contains(i_pos, i_len))
        return;
    uint32_t l_rel = 0;
    CPU_WORD* l_word = getRelativePosition(l_rel, i_pos);
    if (!l_word)
        return;
    CPU_WORD l_mask = topMask(i_len);
    CPU_WORD l_value = i_value & l_mask;
    *l_word = (*l_word & ~shiftRight(l_mask, l_rel)) | shiftRight(l_value, l_rel);
    if (l_rel + i_len > CPU_WORD_BIT_LEN)
    {
        uint32_t l_first = CPU_WORD_BIT_LEN - l_rel;
        // A field crossing the boundary puts its remaining low bits at the top of the next word.
        l_word[1] = (l_word[1] & ~shiftLeft(l_mask, l_first)) | shiftLeft(l_value, l_first);
    }
}

// Repeats the low i_patLen bits of i_pattern across i_len bits, cutting the last copy short:
// pattern 0b10 of length 2 over 5 bits writes 10101.
void BitString::setPattern(uint32_t i_pos, uint32_t i_len, CPU_WORD i_pattern, uint32_t i_patLen)
{
    if (i_patLen == 0 || i_patLen > CPU_WORD_BIT_LEN || !contains(i_pos, i_len))
        return;
    CPU_WORD l_pattern = shiftLeft(i_pattern, CPU_WORD_BIT_LEN - i_patLen); // left-justified
    for (uint32_t l_at = 0; l_at < i_len; l_at += i_patLen)
    {
        uint32_t l_k = i_len - l_at < i_patLen ? i_len - l_at : i_patLen;
        setField(i_pos + l_at, l_k, l_pattern);
    }
}

void BitString::setString(const BitString& i_src, uint32_t i_srcPos, uint32_t i_len, uint32_t i_dstPos)
{
    if (i_dstPos > iv_bitLen)
        return;
    // The copy is clipped to the room left in this string after i_dstPos.
    uint32_t l_n = i_len < iv_bitLen - i_dstPos ? i_len : iv_bitLen - i_dstPos;
    if (l_n == 0)
        return;
    uint32_t l_srcRel = 0;
    uint32_t l_dstRel = 0;
    const CPU_WORD* l_srcWord = i_src.getRelativePosition(l_srcRel, i_srcPos);
    const CPU_WORD* l_dstWord = getRelativePosition(l_dstRel, i_dstPos);
    if (l_srcWord == l_dstWord && l_srcRel == l_dstRel)
        return;
    std::less<const CPU_WORD*> l_before;
    // Like memmove, the copy runs front to back when the destination starts before the source and
    // back to front otherwise, so overlapping source bits are read before they are overwritten;
    // std::less orders pointers even into different arrays.
    bool l_forward = l_before(l_dstWord, l_srcWord) || (l_dstWord == l_srcWord && l_dstRel < l_srcRel);
    if (l_forward)
    {
        for (uint32_t l_at = 0; l_at < l_n; l_at += CPU_WORD_BIT_LEN)
        {
            uint32_t l_k = chunkLen(l_n, l_at);
            setField(i_dstPos + l_at, l_k, i_src.getField(i_srcPos + l_at, l_k));
        }
        return;
    }
    // Starts at the last chunk, for 70 bits at 64, then 32 and 0; the break at 0 keeps the
    // unsigned counter from wrapping.
    for (uint32_t l_at = (l_n - 1) / CPU_WORD_BIT_LEN * CPU_WORD_BIT_LEN;; l_at -= CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(l_n, l_at);
        setField(i_dstPos + l_at, l_k, i_src.getField(i_srcPos + l_at, l_k));
        if (l_at == 0)
            break;
    }
}

// Clears every bit that is set in i_mask, over the shorter of the two lengths.
void BitString::maskString(const BitString& i_mask)
{
    uint32_t l_len = iv_bitLen < i_mask.getBitLen() ? iv_bitLen : i_mask.getBitLen();
    for (uint32_t l_at = 0; l_at < l_len; l_at += CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(l_len, l_at);
        setField(l_at, l_k, getField(l_at, l_k) & ~i_mask.getField(l_at, l_k));
    }
}

// Compares bit values only, so strings with different offsets can still be equal.
bool BitString::isEqual(const BitString& i_other) const
{
    if (iv_bitLen != i_other.getBitLen())
        return false;
    for (uint32_t l_at = 0; l_at < iv_bitLen; l_at += CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(iv_bitLen, l_at);
        if (getField(l_at, l_k) != i_other.getField(l_at, l_k))
            return false;
    }
    return true;
}

bool BitString::isZero() const
{
    for (uint32_t l_at = 0; l_at < iv_bitLen; l_at += CPU_WORD_BIT_LEN)
        if (getField(l_at, chunkLen(iv_bitLen, l_at)) != 0)
            return false;
    return true;
}

// A range not inside the string counts as 0.
uint32_t BitString::getSetCount(uint32_t i_pos, uint32_t i_len) const
{
    if (!contains(i_pos, i_len))
        return 0;
    uint32_t l_count = 0;
    for (uint32_t l_at = 0; l_at < i_len; l_at += CPU_WORD_BIT_LEN)
        l_count += popCount(getField(i_pos + l_at, chunkLen(i_len, l_at)));
    return l_count;
}

BitStringBuffer BitString::operator~() const
{
    BitStringBuffer l_result(iv_bitLen);
    for (uint32_t l_at = 0; l_at < iv_bitLen; l_at += CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(iv_bitLen, l_at);
        l_result.setField(l_at, l_k, ~getField(l_at, l_k));
    }
    return l_result;
}

// The result is as long as the shorter operand; the same holds for operator|.
BitStringBuffer BitString::operator&(const BitString& i_other) const
{
    uint32_t l_len = iv_bitLen < i_other.getBitLen() ? iv_bitLen : i_other.getBitLen();
    BitStringBuffer l_result(l_len);
    for (uint32_t l_at = 0; l_at < l_len; l_at += CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(l_len, l_at);
        l_result.setField(l_at, l_k, getField(l_at, l_k) & i_other.getField(l_at, l_k));
    }
    return l_result;
}

BitStringBuffer BitString::operator|(const BitString& i_other) const
{
    uint32_t l_len = iv_bitLen < i_other.getBitLen() ? iv_bitLen : i_other.getBitLen();
    BitStringBuffer l_result(l_len);
    for (uint32_t l_at = 0; l_at < l_len; l_at += CPU_WORD_BIT_LEN)
    {
        uint32_t l_k = chunkLen(l_len, l_at);
        l_result.setField(l_at, l_k, getField(l_at, l_k) | i_other.getField(l_at, l_k));
    }
    return l_result;
}

// Moves bits toward higher positions: a view of the result starting i_shift bits in receives the
// leading bits, and the first i_shift bits stay zero; a shift of the whole length or more gives
// all zeros.
BitStringBuffer BitString::operator>>(uint32_t i_shift) const
{
    BitStringBuffer l_result(iv_bitLen);
    if (i_shift < iv_bitLen)
    {
        BitString l_view(iv_bitLen - i_shift, l_result.getBufAddr(), i_shift);
        l_view.setString(*this, 0, iv_bitLen - i_shift, 0);
    }
    return l_result;
}

// Bits from i_shift on move to the front; the vacated tail stays zero.
BitStringBuffer BitString::operator<<(uint32_t i_shift) const
{
    BitStringBuffer l_result(iv_bitLen);
    if (i_shift < iv_bitLen)
        l_result.setString(*this, i_shift, iv_bitLen - i_shift, 0);
    return l_result;
}

// The trailing () zero-fills the new words.
BitStringBuffer::BitStringBuffer(uint32_t i_bitLen)
    : BitString(i_bitLen, new CPU_WORD[getNumCpuWords(i_bitLen, 0)](), 0)
{
}

BitStringBuffer::BitStringBuffer(const BitString& i_src) : BitStringBuffer(i_src.getBitLen())
{
    setString(i_src);
}

BitStringBuffer::BitStringBuffer(const BitStringBuffer& i_src) : BitStringBuffer(i_src.getBitLen())
{
    setString(i_src);
}

BitStringBuffer::~BitStringBuffer()
{
    delete[] getBufAddr();
}

void BitStringBuffer::assign(const BitString& i_src)
{
    if (&i_src == this)
        return;
    // The source may lie over this buffer's own words: copy it into the new
    // words before the old ones are freed.
    uint32_t l_len = i_src.getBitLen();
    BitString l_fresh(l_len, new CPU_WORD[getNumCpuWords(l_len, 0)](), 0);
    l_fresh.setString(i_src);
    delete[] getBufAddr();
    setBufAddr(l_fresh.getBufAddr());
    setBitLen(l_len);
}

BitStringBuffer& BitStringBuffer::operator=(const BitString& i_src)
{
    assign(i_src);
    return *this;
}

BitStringBuffer& BitStringBuffer::operator=(const BitStringBuffer& i_src)
{
    assign(i_src);
    return *this;
}

// Drops the contents and replaces them with zeroed words of the same length.
void BitStringBuffer::initBuffer()
{
    delete[] getBufAddr();
    setBufAddr(new CPU_WORD[getNumCpuWords(getBitLen(), 0)]());
}

// Packs bytes four to a word, first byte highest: 12 34 56 78 becomes 0x12345678.
BitStringBuffer BitStringBuffer::fromBytes(const void* i_data, uint32_t i_len)
{
    UtilBufReader l_reader(i_data, i_len);
    // Bounded so that the length in bits fits 32 bits.
    uint32_t l_bytes = l_reader.size() < UINT32_MAX / 8 ? l_reader.size() : UINT32_MAX / 8;
    BitStringBuffer l_result(l_bytes * 8);
    CPU_WORD* l_words = l_result.getBufAddr();
    for (uint32_t i = 0; i < l_bytes; ++i)
        l_words[i / 4] |= static_cast<CPU_WORD>(l_reader.u8()) << (24 - 8 * (i % 4));
    return l_result;
}

} // namespace NUVF::KESTLE
