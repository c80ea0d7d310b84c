#ifndef VOSKUSERDETAILS_H
#define VOSKUSERDETAILS_H
// Abstract user-details parser: one object knows one record layout and prints
// it through the formatter. Parsers hold no data and cannot be copied.

#include <cstdint>
#include <voskusrparser.h>

namespace ERRORLOG
{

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
