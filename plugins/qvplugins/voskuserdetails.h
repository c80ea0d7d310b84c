#ifndef VOSKUSERDETAILS_H
#define VOSKUSERDETAILS_H
// Abstract user-details parser: one object knows one record layout and prints
// it through the formatter. Parsers hold no data and cannot be copied.

#include <cstdint>
#include <voskusrparser.h>

namespace ERRORLOG
{

/// The big-endian 64-bit value stored at i_pUint64 (any alignment), in host
/// order. The caller guarantees the 8 bytes.
inline uint64_t NTH_UINT64(const void* i_pUint64)
{
    const uint8_t* l_p = static_cast<const uint8_t*>(i_pUint64);
    uint64_t l_value = 0;
    for (int i = 0; i < 8; ++i)
        l_value = (l_value << 8) | l_p[i];
    return l_value;
}

class VoskUserDetailsParser
{
  public:
    VoskUserDetailsParser() {}
    virtual ~VoskUserDetailsParser() {}

    /// Prints the record held in the i_buflen bytes at i_pBuffer; reads no
    /// byte beyond them.
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const = 0;

  private:
    VoskUserDetailsParser(const VoskUserDetailsParser&);
    VoskUserDetailsParser& operator=(const VoskUserDetailsParser&);
};

} // namespace ERRORLOG

#endif
