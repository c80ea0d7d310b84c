#ifndef VOSKUDPARSERFACTORY_H
#define VOSKUDPARSERFACTORY_H
// Factory base that maps a subsection type to the parser class registered for
// it. Each component derives its own factory and registers its parsers in the
// factory's constructor.

#include <map>
#include <voskuserdetails.h>

namespace ERRORLOG
{

class VoskUserDetailsParserFactory
{
  public:
    VoskUserDetailsParserFactory() {}
    ~VoskUserDetailsParserFactory() {}

    /// Makes T the parser of the subsection type; a later registration of the
    /// same type replaces an earlier one.
    template <typename T>
    void registerParser(vosksubsec_t i_subSection)
    {
        iv_createObjectMap[i_subSection] = &createParserObject<T>;
    }

    /// A new parser for the subsection type (owned by the caller), or null.
    VoskUserDetailsParser* createParser(vosksubsec_t i_subSection)
    {
        auto l_it = iv_createObjectMap.find(i_subSection);
        return l_it == iv_createObjectMap.end() ? nullptr : l_it->second();
    }

  private:
    typedef VoskUserDetailsParser* (*createParserFunc_t)();

    template <typename T>
    static VoskUserDetailsParser* createParserObject()
    {
        return new T();
    }

    VoskUserDetailsParserFactory(const VoskUserDetailsParserFactory&);
    VoskUserDetailsParserFactory& operator=(const VoskUserDetailsParserFactory&);

    std::map<vosksubsec_t, createParserFunc_t> iv_createObjectMap;
};

/// The data callback shared by the host-firmware components: builds the
/// component's factory, lets the parser registered for the subsection type
/// print the data, and reports whether such a parser exists.
template <typename Factory>
bool voskUdParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    Factory l_factory;
    VoskUserDetailsParser* l_parser = l_factory.createParser(i_sst);
    if (!l_parser)
        return false;
    l_parser->parse(i_ver, i_parser, i_buffer, i_buflen);
    delete l_parser;
    return true;
}

} // namespace ERRORLOG

#endif
