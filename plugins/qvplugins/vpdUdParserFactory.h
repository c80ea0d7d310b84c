/*
 * Factory of the VPD component: the constructor registers its two parsers so that
 * voskUdParse<UserDetailsParserFactory> can map a VPD subsection type to a new parser. Any other
 * type yields no parser.
 */
#ifndef VPDUDPARSERFACTORY_H
#define VPDUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <voskudP_vpd.h>

namespace VPD
{

/// Parsers of the user-data records of component VPD_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UdParserVpdParms>(VPD_UDT_PARAMETERS);
        registerParser<UdParserConfigParms>(VPD_UDT_CONFIG_PARMS);
    }

  private:
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace VPD

#endif
