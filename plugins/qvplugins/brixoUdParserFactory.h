#ifndef BRIXOUDPARSERFACTORY_H
#define BRIXOUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace BRIXO
{

/// Parsers of the user-data records of component BRIXO_COMP_ID.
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

} // namespace BRIXO

#endif
