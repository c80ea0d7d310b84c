#ifndef VOSKUDP_BRIXO_H
#define VOSKUDP_BRIXO_H
// Parser of the PIB error code of a failed Brixo register access.

#include <voskuserdetails.h>

namespace BRIXO
{

/// The PIB error code, by number and name.
class UdParserPib : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserPib() {}
    virtual ~UdParserPib() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserPib(const UdParserPib&);
    UdParserPib& operator=(const UdParserPib&);
};

} // namespace BRIXO

#endif
