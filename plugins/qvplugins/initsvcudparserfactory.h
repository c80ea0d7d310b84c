#ifndef INITSVCUDPARSERFACTORY_H
#define INITSVCUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace INITSERVICE
{

/// Parsers of the user-data records of component INITSVC_COMP_ID.
class InitSvcUserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    InitSvcUserDetailsParserFactory()
    {
    }

  private:
    InitSvcUserDetailsParserFactory(const InitSvcUserDetailsParserFactory&);
    InitSvcUserDetailsParserFactory& operator=(const InitSvcUserDetailsParserFactory&);
};

} // namespace INITSERVICE

#endif
