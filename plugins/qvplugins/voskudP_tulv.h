#ifndef VOSKUDP_TULV_H
#define VOSKUDP_TULV_H
// Parsers of the records of the Tulv bus component.

#include <voskuserdetails.h>

namespace TULV
{

/// Which slaves a master detected, one byte per port.
class UdParserPresence : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserPresence() {}
    virtual ~UdParserPresence() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserPresence(const UdParserPresence&);
    UdParserPresence& operator=(const UdParserPresence&);
};

/// One Tulv read or write.
class UdParserOperation : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserOperation() {}
    virtual ~UdParserOperation() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserOperation(const UdParserOperation&);
    UdParserOperation& operator=(const UdParserOperation&);
};

} // namespace TULV

#endif
