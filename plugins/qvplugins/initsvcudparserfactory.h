/*
 * Factory for INITSVC_COMP_ID user data; its constructor registers the istep record parser under
 * INIT_SVC_UDT_ISTEP.
 */
#ifndef INITSVCUDPARSERFACTORY_H
#define INITSVCUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <initsvcudistep.h>

namespace INITSERVICE
{

/// Parsers of the user-data records of component INITSVC_COMP_ID.
class InitSvcUserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    InitSvcUserDetailsParserFactory()
    {
        registerParser<InitSvcUserDetailsParserIstep>(INIT_SVC_UDT_ISTEP);
    }

  private:
    // Private and undefined, so the factory cannot be copied or assigned.
    InitSvcUserDetailsParserFactory(const InitSvcUserDetailsParserFactory&);
    InitSvcUserDetailsParserFactory& operator=(const InitSvcUserDetailsParserFactory&);
};

} // namespace INITSERVICE

#endif
