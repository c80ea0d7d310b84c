/*
 * Registers the parsers of the two BRIXO_COMP_ID user-data record types, one parser class per
 * record type, when the factory is constructed.
 */
#ifndef BRIXOUDPARSERFACTORY_H
#define BRIXOUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <voskudP_brixo.h>
#include <voskudP_cache.h>

namespace BRIXO
{

/// Parsers of the user-data records of component BRIXO_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UdParserPib>(BRIXO_UDT_PIB);
        registerParser<SECUREBOOT::GRIVOK_SECURITY::UdParserGrivokCacheMismatch>(BRIXO_UDT_GRIVOK_CACHE_MISMATCH);
    }

  private:
    // Copying is blocked: these are private and left undefined.
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace BRIXO

#endif
