#ifndef VPDUDPARSERFACTORY_H
#define VPDUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace VPD
{

/// Parsers of the user-data records of component VPD_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
    }

  private:
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace VPD

#endif
