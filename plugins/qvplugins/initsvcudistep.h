#ifndef INITSVCUDISTEP_H
#define INITSVCUDISTEP_H
// Parser of the boot step (istep) record of the initialisation service.

#include <voskuserdetails.h>

namespace INITSERVICE
{

/// The istep in progress: step, sub-step and the step's name.
class InitSvcUserDetailsParserIstep : public ERRORLOG::VoskUserDetailsParser
{
  public:
    InitSvcUserDetailsParserIstep() {}
    virtual ~InitSvcUserDetailsParserIstep() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    InitSvcUserDetailsParserIstep(const InitSvcUserDetailsParserIstep&);
    InitSvcUserDetailsParserIstep& operator=(const InitSvcUserDetailsParserIstep&);
};

} // namespace INITSERVICE

#endif
