/*
 * Declares the runtime component's parser factory, whose constructor registers one parser class
 * per runtime subsection type. Its copy members are private and undefined, so the factory cannot
 * be copied.
 */
#ifndef RUNTIMEUDPARSERFACTORY_H
#define RUNTIMEUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <voskudP_velm.h>

namespace RUNTIME
{

/// Parsers of the user-data records of component RUNTIME_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UdParserNaca>(RUNTIME_UDT_NACA);
        registerParser<UdParserSpira>(RUNTIME_UDT_SPIRA);
        registerParser<UdParserTuple>(RUNTIME_UDT_TUPLE);
    }

  private:
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace RUNTIME

#endif
