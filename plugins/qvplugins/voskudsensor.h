#ifndef VOSKUDSENSOR_H
#define VOSKUDSENSOR_H
// The faulty sensor of a part (FRU), as the error-log component records it.

#include <cstdint>
#include <voskuserdetails.h>

namespace ERRORLOG
{

class VoskUserDetailsParserSensor : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserSensor() {}
    virtual ~VoskUserDetailsParserSensor() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserSensor(const VoskUserDetailsParserSensor&);
    VoskUserDetailsParserSensor& operator=(const VoskUserDetailsParserSensor&);
};

} // namespace ERRORLOG

#endif
