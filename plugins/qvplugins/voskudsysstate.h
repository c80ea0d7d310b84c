#ifndef VOSKUDSYSSTATE_H
#define VOSKUDSYSSTATE_H
// The boot step the system was in when the log was created.

#include <cstdint>
#include <voskuserdetails.h>

namespace ERRORLOG
{

class VoskUserDetailsParserSysState : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserSysState() {}
    virtual ~VoskUserDetailsParserSysState() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserSysState(const VoskUserDetailsParserSysState&);
    VoskUserDetailsParserSysState& operator=(const VoskUserDetailsParserSysState&);
};

} // namespace ERRORLOG

#endif
