#ifndef HWPISTEPUD_H
#define HWPISTEPUD_H
// Parser of the error of a failed initial-program-load step: the ID of the
// error log that holds it and its reason code.

#include <voskuserdetails.h>

namespace ISTEP_ERROR
{

class HwpUserDetailsParserIstep : public ERRORLOG::VoskUserDetailsParser
{
  public:
    HwpUserDetailsParserIstep() {}
    virtual ~HwpUserDetailsParserIstep() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    HwpUserDetailsParserIstep(const HwpUserDetailsParserIstep&);
    HwpUserDetailsParserIstep& operator=(const HwpUserDetailsParserIstep&);
};

} // namespace ISTEP_ERROR

#endif
