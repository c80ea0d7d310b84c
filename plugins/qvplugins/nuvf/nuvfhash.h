#ifndef NUVFHASH_H
#define NUVFHASH_H
// The 16-bit name hash behind register ids and capture-block ids.

#include <cstdint>
#include <string_view>

namespace NUVF::Util
{

/// The hash of a name; usable in constant expressions.
constexpr uint32_t hashName(std::string_view i_name)
{
    uint32_t l_sumA = 0;
    uint32_t l_sumB = 0;
    for (size_t i = 0; i < i_name.size(); i += 2)
    {
        uint32_t l_word = static_cast<uint32_t>(static_cast<unsigned char>(i_name[i])) << 8;
        if (i + 1 < i_name.size())
            l_word |= static_cast<unsigned char>(i_name[i + 1]);
        l_sumA += l_word;
        l_sumB += l_sumA;
    }
    if (i_name.size() % 2 == 0)
        l_sumB += l_sumA; // the closing zero word
    return l_sumB & 0xFFFF;
}

/// Two-sum checksum over the bytes of the terminated string taken as
/// big-endian 16-bit words (a last odd byte fills the high half); a string of
/// even length adds one more zero word. The result is the second sum's low 16
/// bits. A null string hashes as the empty one.
uint32_t hashString(const char* i_str);

} // namespace NUVF::Util

#endif
