#ifndef GORM2PLATUDPARSERHWP_H
#define GORM2PLATUDPARSERHWP_H
// Parsers of the return code and of the failure data of a failed hardware
// procedure; both hand the data to their decoder unchanged.

#include <voskuserdetails.h>

namespace Gorm2
{

/// The return code of a failed hardware procedure: its name and description.
class QvfwPlatUserDetailsParserHwpRcValue : public ERRORLOG::VoskUserDetailsParser
{
  public:
    QvfwPlatUserDetailsParserHwpRcValue() {}
    virtual ~QvfwPlatUserDetailsParserHwpRcValue() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    QvfwPlatUserDetailsParserHwpRcValue(const QvfwPlatUserDetailsParserHwpRcValue&);
    QvfwPlatUserDetailsParserHwpRcValue& operator=(const QvfwPlatUserDetailsParserHwpRcValue&);
};

/// The failure data a hardware procedure captured.
class QvfwPlatUserDetailsParserHwpFfdc : public ERRORLOG::VoskUserDetailsParser
{
  public:
    QvfwPlatUserDetailsParserHwpFfdc() {}
    virtual ~QvfwPlatUserDetailsParserHwpFfdc() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    QvfwPlatUserDetailsParserHwpFfdc(const QvfwPlatUserDetailsParserHwpFfdc&);
    QvfwPlatUserDetailsParserHwpFfdc& operator=(const QvfwPlatUserDetailsParserHwpFfdc&);
};

} // namespace Gorm2

#endif
