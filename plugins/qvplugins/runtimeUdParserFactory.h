#ifndef RUNTIMEUDPARSERFACTORY_H
#define RUNTIMEUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace RUNTIME
{

/// Parsers of the user-data records of component RUNTIME_COMP_ID.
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

} // namespace RUNTIME

#endif
