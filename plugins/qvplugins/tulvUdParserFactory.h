/*
 * Fills the Tulv parser factory in its constructor with the presence and operation parsers of
 * voskudP_tulv.h, one per subtype ID.
 */
#ifndef TULVUDPARSERFACTORY_H
#define TULVUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <voskudP_tulv.h>

namespace TULV
{

/// Parsers of the user-data records of component TULV_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UdParserPresence>(TULV_UDT_PRESENCE);
        registerParser<UdParserOperation>(TULV_UDT_OPERATION);
    }

  private:
    // Private and undefined, so the factory cannot be copied.
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace TULV

#endif
