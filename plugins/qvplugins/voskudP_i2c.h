#ifndef VOSKUDP_I2C_H
#define VOSKUDP_I2C_H
// Parsers of the device-operation parameters logged by the EEPROM and I2C
// components.

#include <voskuserdetails.h>

namespace EEPROM
{

/// The parameters of an EEPROM access; section versions above 1 add the chip
/// count.
class UdParserEepromParms : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserEepromParms() {}
    virtual ~UdParserEepromParms() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserEepromParms(const UdParserEepromParms&);
    UdParserEepromParms& operator=(const UdParserEepromParms&);
};

} // namespace EEPROM

namespace I2C
{

/// The parameters of an I2C access.
class UdParserI2CParms : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserI2CParms() {}
    virtual ~UdParserI2CParms() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserI2CParms(const UdParserI2CParms&);
    UdParserI2CParms& operator=(const UdParserI2CParms&);
};

} // namespace I2C

#endif
