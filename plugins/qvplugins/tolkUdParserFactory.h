/*
 * Fills the Tolk parser factory in its constructor with three parser classes, each tied to one
 * subtype ID: TOLK_UDT_HWP_RCVALUE, TOLK_UDT_HWP_FFDC and TOLK_UDT_HWP_ISTEP_ERROR.
 */
#ifndef TOLKUDPARSERFACTORY_H
#define TOLKUDPARSERFACTORY_H

#include <gorm2PlatUdParserHwp.h>
#include <hwpistepud.h>
#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace Gorm2
{

/// Parsers of the user-data records of component TOLK_COMP_ID.
class TolkUserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    TolkUserDetailsParserFactory()
    {
        registerParser<QvfwPlatUserDetailsParserHwpRcValue>(TOLK_UDT_HWP_RCVALUE);
        registerParser<QvfwPlatUserDetailsParserHwpFfdc>(TOLK_UDT_HWP_FFDC);
        registerParser<ISTEP_ERROR::HwpUserDetailsParserIstep>(TOLK_UDT_HWP_ISTEP_ERROR);
    }

  private:
    // Private and undefined, so the factory cannot be copied.
    TolkUserDetailsParserFactory(const TolkUserDetailsParserFactory&);
    TolkUserDetailsParserFactory& operator=(const TolkUserDetailsParserFactory&);
};

} // namespace Gorm2

#endif
