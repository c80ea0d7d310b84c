#ifndef VOSKUDP_VPD_H
#define VOSKUDP_VPD_H
// Parsers of the records of the VPD component.

#include <voskuserdetails.h>

namespace VPD
{

/// One VPD read or write.
class UdParserVpdParms : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserVpdParms() {}
    virtual ~UdParserVpdParms() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserVpdParms(const UdParserVpdParms&);
    UdParserVpdParms& operator=(const UdParserVpdParms&);
};

/// The VPD configuration of a target.
class UdParserConfigParms : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserConfigParms() {}
    virtual ~UdParserConfigParms() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserConfigParms(const UdParserConfigParms&);
    UdParserConfigParms& operator=(const UdParserConfigParms&);
};

} // namespace VPD

#endif
