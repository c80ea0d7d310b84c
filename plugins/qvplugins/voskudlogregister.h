#ifndef VOSKUDLOGREGISTER_H
#define VOSKUDLOGREGISTER_H
// Registers and device data the host firmware captured for its targets when
// it created a log, printed target by target.

#include <cstdint>
#include <voskuserdetails.h>

namespace ERRORLOG
{

class VoskUserDetailsParserLogRegister : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserLogRegister() {}
    virtual ~VoskUserDetailsParserLogRegister() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserLogRegister(const VoskUserDetailsParserLogRegister&);
    VoskUserDetailsParserLogRegister& operator=(const VoskUserDetailsParserLogRegister&);
};

} // namespace ERRORLOG

#endif
