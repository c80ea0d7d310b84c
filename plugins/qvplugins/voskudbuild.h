#ifndef VOSKUDBUILD_H
#define VOSKUDBUILD_H
// Build date, time and tag of the host firmware image.

#include <cstdint>
#include <voskuserdetails.h>

namespace ERRORLOG
{

class VoskUserDetailsParserBuild : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserBuild() {}
    virtual ~VoskUserDetailsParserBuild() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserBuild(const VoskUserDetailsParserBuild&);
    VoskUserDetailsParserBuild& operator=(const VoskUserDetailsParserBuild&);
};

} // namespace ERRORLOG

#endif
