// The bit string of the diagnostics plug-in: field access over words and
// over records of bytes, fills, copies, whole-string operations, and fields
// that do not lie inside the string.

#include <gtest/gtest.h>

#include <cstdint>
#include <nuvf/nuvfbitstring.h>
#include <vector>

using NUVF::KESTLE::BitString;
using NUVF::KESTLE::BitStringBuffer;
using NUVF::KESTLE::CPU_WORD;

namespace
{

// The bits of a string as '0' and '1'.
std::string bits(const BitString& i_bs)
{
    std::string l_s;
    for (uint32_t i = 0; i < i_bs.getBitLen(); ++i)
        l_s += i_bs.isBitSet(i) ? '1' : '0';
    return l_s;
}

// A buffer holding the given bits.
BitStringBuffer fromBits(const std::string& i_bits)
{
    BitStringBuffer l_bs(static_cast<uint32_t>(i_bits.size()));
    for (size_t i = 0; i < i_bits.size(); ++i)
        l_bs.setField(static_cast<uint32_t>(i), 1, i_bits[i] == '1' ? 0x80000000 : 0);
    return l_bs;
}

} // namespace

TEST(NuvfBitString, FieldsOfARecordOfBytes)
{
    const uint8_t l_eight[] = {0x00, 0x00, 0x00, 0x03, 0xC0, 0x00, 0x00, 0x00};
    BitStringBuffer l_bs = BitStringBuffer::fromBytes(l_eight, sizeof(l_eight));
    EXPECT_EQ(l_bs.getBitLen(), 64u);
    EXPECT_EQ(l_bs.getFieldJustify(30, 4), 0xFu);
    EXPECT_EQ(l_bs.getField(30, 4), 0xF0000000u);
    EXPECT_EQ(l_bs.getFieldJustify(28, 4), 3u);
    EXPECT_EQ(l_bs.getFieldJustify(0, 32), 3u);
    EXPECT_EQ(l_bs.getFieldJustify(32, 32), 0xC0000000u);
    EXPECT_EQ(l_bs.getField(5, 0), 0u);
    EXPECT_EQ(l_bs.getFieldJustify(5, 0), 0u);

    const uint8_t l_three[] = {0x12, 0x34, 0x56};
    BitStringBuffer l_odd = BitStringBuffer::fromBytes(l_three, sizeof(l_three));
    EXPECT_EQ(l_odd.getBitLen(), 24u);
    EXPECT_EQ(l_odd.getFieldJustify(0, 4), 1u);
    EXPECT_EQ(l_odd.getFieldJustify(4, 8), 0x23u);
    EXPECT_EQ(l_odd.getFieldJustify(20, 4), 6u);
    EXPECT_EQ(l_odd.getFieldJustify(0, 24), 0x123456u);

    EXPECT_EQ(BitStringBuffer::fromBytes(nullptr, 5).getBitLen(), 0u);
}

TEST(NuvfBitString, ViewWithAnOffsetAndTheWordsItNames)
{
    CPU_WORD l_words[3] = {0x0000000F, 0xF0000000, 0xFFFFFFFF};
    BitString l_view(40, l_words, 28); // bits 28 of word 0 to 3 of word 2
    EXPECT_EQ(BitString::getNumCpuWords(40, 28), 3u);
    EXPECT_EQ(BitString::getNumCpuWords(0, 0), 0u);
    EXPECT_EQ(BitString::getNumCpuWords(33, 0), 2u);
    uint32_t l_rel = 99;
    EXPECT_EQ(l_view.getRelativePosition(l_rel, 0), &l_words[0]);
    EXPECT_EQ(l_rel, 28u);
    EXPECT_EQ(l_view.getRelativePosition(l_rel, 4), &l_words[1]);
    EXPECT_EQ(l_rel, 0u);
    EXPECT_EQ(l_view.getFieldJustify(0, 8), 0xFFu);
    EXPECT_EQ(l_view.getFieldJustify(36, 4), 0xFu);
    EXPECT_EQ(l_view.getFieldJustify(8, 28), 0u);
}

TEST(NuvfBitString, FieldWrites)
{
    std::vector<uint8_t> l_zero(8, 0);
    BitStringBuffer l_bs = BitStringBuffer::fromBytes(l_zero.data(), 8);
    l_bs.setField(30, 4, 0xA0000000); // 1010 over the word boundary
    EXPECT_EQ(l_bs.getBufAddr()[0], 0x00000002u);
    EXPECT_EQ(l_bs.getBufAddr()[1], 0x80000000u);
    // Only the field changes, also when it is written with ones around it.
    l_bs.setPattern(0xFFFFFFFF);
    l_bs.setField(4, 8, 0x00FFFFFF);
    EXPECT_EQ(l_bs.getBufAddr()[0], 0xF00FFFFFu);
    EXPECT_EQ(l_bs.getBufAddr()[1], 0xFFFFFFFFu);
    l_bs.setField(0, 32, 0x12345678);
    EXPECT_EQ(l_bs.getFieldJustify(0, 32), 0x12345678u);
    EXPECT_EQ(l_bs.getBufAddr()[1], 0xFFFFFFFFu) << "a field ending at a word's end leaves the next word alone";
}

TEST(NuvfBitString, FieldsOutsideTheStringDoNothing)
{
    CPU_WORD l_words[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xA5A5A5A5};
    BitString l_bs(64, l_words); // the third word lies outside the string
    const struct
    {
        uint32_t pos;
        uint32_t len;
    } l_cases[] = {
        {60, 8}, {64, 1}, {0xFFFFFFF0, 32}, {0xFFFFFFFF, 2}, {2, 0xFFFFFFFF}, {100, 4},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(std::to_string(c.pos) + "," + std::to_string(c.len));
        EXPECT_EQ(l_bs.getField(c.pos, c.len), 0u);
        EXPECT_EQ(l_bs.getFieldJustify(c.pos, c.len), 0u);
        l_bs.setField(c.pos, c.len, 0);
        l_bs.setPattern(c.pos, c.len, 0, 1);
        EXPECT_EQ(l_bs.getSetCount(c.pos, c.len), 0u);
    }
    // A field wider than 32 bits reads as 0 and is not written.
    EXPECT_EQ(l_bs.getField(0, 33), 0u);
    EXPECT_EQ(l_bs.getFieldJustify(0, 33), 0u);
    l_bs.setField(0, 33, 0);
    EXPECT_EQ(l_words[0], 0xFFFFFFFFu);
    EXPECT_EQ(l_words[1], 0xFFFFFFFFu);
    EXPECT_EQ(l_words[2], 0xA5A5A5A5u);
    // The whole string still reads.
    EXPECT_EQ(l_bs.getFieldJustify(32, 32), 0xFFFFFFFFu);
    EXPECT_EQ(l_bs.getSetCount(0, 64), 64u);
    // A pattern length of 0 or above 32 is refused.
    l_bs.setPattern(0, 64, 0, 0);
    l_bs.setPattern(0, 64, 0, 33);
    EXPECT_EQ(l_bs.getSetCount(0, 64), 64u);
    // A view over nothing reads nothing.
    BitString l_none(64, nullptr);
    EXPECT_EQ(l_none.getField(0, 8), 0u);
    l_none.setField(0, 8, 0xFF000000);
    EXPECT_TRUE(l_none.isZero());
}

TEST(NuvfBitString, PatternFills)
{
    BitStringBuffer l_bs(10);
    l_bs.setPattern(0, 10, 5, 3);
    EXPECT_EQ(bits(l_bs), "1011011011");
    BitStringBuffer l_long(70);
    l_long.setPattern(0xF0F0F0F0);
    EXPECT_EQ(l_long.getFieldJustify(32, 32), 0xF0F0F0F0u);
    EXPECT_EQ(l_long.getFieldJustify(64, 6), 0x3Cu);
    l_long.setPattern(3, 5, 0, 1);
    EXPECT_EQ(l_long.getFieldJustify(0, 8), 0xE0u);
    l_long.clearAll();
    EXPECT_TRUE(l_long.isZero());
}

TEST(NuvfBitString, CopiesWithinOneBufferAreExact)
{
    // 40 bits moved by 8 in either direction within one 64-bit buffer.
    const std::string l_src = "1100101011110000101100111000111101011001" "101011110000111101010101";
    for (int l_dir : {+1, -1})
    {
        SCOPED_TRACE(l_dir);
        BitStringBuffer l_bs = fromBits(l_src);
        uint32_t l_from = l_dir > 0 ? 4 : 12;
        uint32_t l_to = l_dir > 0 ? 12 : 4;
        l_bs.setString(l_bs, l_from, 40, l_to);
        std::string l_want = l_src;
        l_want.replace(l_to, 40, l_src.substr(l_from, 40));
        EXPECT_EQ(bits(l_bs), l_want);
    }
    // A copy is cut at the destination's end.
    BitStringBuffer l_dst(10);
    BitStringBuffer l_ones(64);
    l_ones.setPattern(0xFFFFFFFF);
    l_dst.setString(l_ones, 0, 64, 6);
    EXPECT_EQ(bits(l_dst), "0000001111");
    l_dst.setString(l_ones, 0, 64, 11);
    EXPECT_EQ(bits(l_dst), "0000001111");
}

TEST(NuvfBitString, WholeStringOperations)
{
    BitStringBuffer a = fromBits("1100110011001100110011001100110011001100");                          // 40
    BitStringBuffer b = fromBits("1010101010101010101010101010101010101010111111111111111111111111"); // 64
    BitStringBuffer l_and = a & b;
    EXPECT_EQ(l_and.getBitLen(), 40u);
    EXPECT_EQ(bits(l_and), "1000100010001000100010001000100010001000");
    EXPECT_EQ(bits(a | b), "1110111011101110111011101110111011101110");
    EXPECT_EQ(bits(~a), "0011001100110011001100110011001100110011");
    EXPECT_EQ(bits(a >> 0), bits(a));
    EXPECT_EQ(bits(a << 0), bits(a));
    EXPECT_EQ(bits(a >> 3), "0001100110011001100110011001100110011001");
    EXPECT_EQ(bits(a << 3), "0110011001100110011001100110011001100000");
    EXPECT_EQ(bits(a >> 37), "0000000000000000000000000000000000000110");
    EXPECT_TRUE((a >> 40).isZero());
    EXPECT_TRUE((a << 41).isZero());
    EXPECT_EQ((a << 41).getBitLen(), 40u);

    BitStringBuffer l_masked(a);
    l_masked.maskString(b);
    EXPECT_EQ(bits(l_masked), "0100010001000100010001000100010001000100");
    EXPECT_EQ(a.getSetCount(0, 40), 20u);
    EXPECT_EQ(a.getSetCount(1, 3), 1u);

    // Equal bits but different lengths are not equal.
    BitStringBuffer l_prefix = fromBits("1010101010101010101010101010101010101010");
    EXPECT_FALSE(l_prefix.isEqual(b));
    EXPECT_TRUE(l_prefix.isEqual(fromBits("1010101010101010101010101010101010101010")));
    EXPECT_FALSE(l_prefix.isZero());
}

TEST(NuvfBitString, BuffersOwnTheirWords)
{
    BitStringBuffer a = fromBits("110011");
    BitStringBuffer b(a);
    EXPECT_NE(a.getBufAddr(), b.getBufAddr());
    b.setField(0, 1, 0);
    EXPECT_EQ(bits(a), "110011");
    EXPECT_EQ(bits(b), "010011");

    BitStringBuffer c(100);
    c = a;
    EXPECT_EQ(c.getBitLen(), 6u);
    EXPECT_EQ(bits(c), "110011");
    c = c; // assigning a buffer to itself changes nothing
    EXPECT_EQ(bits(c), "110011");
    // A view over the buffer's own words, assigned to it, is read before the
    // words are freed.
    BitString l_view(4, c.getBufAddr(), 2);
    c = l_view;
    EXPECT_EQ(c.getBitLen(), 4u);
    EXPECT_EQ(bits(c), "0011");
    c.setPattern(0xF);
    c.initBuffer();
    EXPECT_TRUE(c.isZero());
    EXPECT_EQ(c.getBitLen(), 4u);
}
